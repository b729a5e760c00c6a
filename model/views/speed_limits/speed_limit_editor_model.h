#pragma once

#include "model/speed_limits.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// The editor of one global limit (download or upload): the switch, the number field, the unit
// choice and the caption. It keeps its own copy of the limit and asks its owner to apply the pair
// (commitRequested) after every valid edit; a text that is not a valid limit is kept on screen but
// never applied.
class SpeedLimitEditorModel : public QObject {
    Q_OBJECT

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(QString switchName READ switchName CONSTANT)
    Q_PROPERTY(QString fieldName READ fieldName CONSTANT)
    Q_PROPERTY(QString unitName READ unitName CONSTANT)
    Q_PROPERTY(QStringList unitTexts READ unitTexts CONSTANT)

    Q_PROPERTY(bool limitEnabled READ limitEnabled NOTIFY editorChanged)
    Q_PROPERTY(int unitIndex READ unitIndex NOTIFY editorChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY editorChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY editorChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY editorChanged)
    Q_PROPERTY(bool captionIsError READ captionIsError NOTIFY editorChanged)

public:
    enum class Direction { download, upload };

    explicit SpeedLimitEditorModel(Direction direction, QObject* parent = nullptr);

    QString title() const;
    QString symbol() const;
    // Accessibility names: "Limit download speed", "Download speed limit", "Download speed unit".
    QString switchName() const;
    QString fieldName() const;
    QString unitName() const;
    QStringList unitTexts() const;

    const SpeedLimit& limit() const { return m_limit; }
    bool limitEnabled() const { return m_limit.enabled; }
    // The unit's position in unitTexts.
    int unitIndex() const;
    const QString& valueText() const { return m_valueText; }
    bool valid() const { return m_valid; }
    // "Maximum 5 MB/s" or "Unlimited"; the validation text while an enabled limit's text is invalid.
    QString caption() const;
    bool captionIsError() const;

    // The user edited the number field.
    Q_INVOKABLE void editText(const QString& text);
    // The user turned the switch.
    Q_INVOKABLE void turnSwitch(bool on);
    // The user chose a unit (its position in unitTexts): the value is rescaled to the same rate.
    Q_INVOKABLE void chooseUnit(int index);
    // The owner's copy of the limit changed from outside (the store's limits were replaced, or the
    // limits were disabled). A change of `enabled` alone leaves the text alone.
    void setLimit(const SpeedLimit& limit);
    // Shows `limit` as a freshly opened editor does: its value in the field, marked valid.
    void reset(const SpeedLimit& limit);

signals:
    void editorChanged();
    // The limit was edited to a valid state: the owner applies the pair.
    void commitRequested();

private:
    Direction m_direction;
    SpeedLimit m_limit;
    QString m_valueText;
    bool m_valid = true;
};

// The field's text of a value: C "%.8g" (up to 8 significant digits, a point, no grouping).
QString speedLimitValueText(double value);

// Reads the field's text: spaces and tabs trimmed at both ends, every "," read as ".", then the
// whole rest parsed as a number (an optional "+" or "-", digits with a point, an exponent, or
// "inf"/"nan"). None when any of it is left over. The user's locale plays no part.
std::optional<double> parseSpeedLimitText(const QString& text);

// The number read from a text is a limit in `unit`: finite, above 0, and between 1 and
// SpeedLimit::maximumBytesPerSecond bytes per second.
bool isValidLimitNumber(double value, SpeedUnit unit);
