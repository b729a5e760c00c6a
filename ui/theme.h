#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Colours, text scale and the digit font of every view, following the application's palette and
// font: when the desktop switches to a dark palette or a larger font, bindings follow.
//
// `secondary` is the window text mixed 70 % over the window colour, not the palette's placeholder
// colour, which is unreadable in dark palettes. `control` (55 %) draws what shows a control (box
// borders, scroll bar handles) at 3:1 or more; `disabled` (35 %) is for what cannot be used now,
// plainly dimmer than both. `accentFill` is the accent as the ground of a prominent button or a
// ticked box, darkened or lightened where need be so that `onAccent` on it reads at 4.5:1;
// `accentText` is the accent as text on the window (links), likewise at 4.5:1. The
// four hues come in a light and a dark variant chosen by `isDark`, each readable as text on that
// kind of window. `toolTipBase` and `toolTipText` are the desktop's tool tip colours, which the
// system palette QML sees leaves out (without them a dark desktop got pale yellow tool tips).
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor accent READ accent NOTIFY paletteChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY paletteChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY paletteChanged)
    // An example in an empty field: the text colour half over the field's ground, plainly lighter
    // than what is typed and than `secondary` (the palette's own placeholder colour is black at
    // half strength, unreadable on dark grounds).
    Q_PROPERTY(QColor placeholder READ placeholder NOTIFY paletteChanged)
    Q_PROPERTY(QColor control READ control NOTIFY paletteChanged)
    Q_PROPERTY(QColor disabled READ disabled NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentFill READ accentFill NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentText READ accentText NOTIFY paletteChanged)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY paletteChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY paletteChanged)
    Q_PROPERTY(QColor teal READ teal NOTIFY paletteChanged)
    Q_PROPERTY(QColor orange READ orange NOTIFY paletteChanged)
    Q_PROPERTY(QColor red READ red NOTIFY paletteChanged)
    Q_PROPERTY(QColor blue READ blue NOTIFY paletteChanged)
    Q_PROPERTY(QColor toolTipBase READ toolTipBase NOTIFY paletteChanged)
    Q_PROPERTY(QColor toolTipText READ toolTipText NOTIFY paletteChanged)
    Q_PROPERTY(QVariantMap roles READ roles NOTIFY paletteChanged)
    Q_PROPERTY(qreal fontScale READ fontScale NOTIFY fontChanged)
    Q_PROPERTY(QString numericFamily READ numericFamily NOTIFY fontChanged)

public:
    explicit Theme(QObject* parent = nullptr);

    QColor accent() const { return m_accent; }
    QColor primary() const { return m_primary; }
    QColor secondary() const { return m_secondary; }
    QColor placeholder() const { return m_placeholder; }
    QColor control() const { return m_control; }
    QColor disabled() const { return m_disabled; }
    QColor accentFill() const { return m_accentFill; }
    QColor accentText() const { return m_accentText; }
    QColor onAccent() const { return m_onAccent; }
    bool isDark() const { return m_isDark; }
    QColor toolTipBase() const { return m_toolTipBase; }
    QColor toolTipText() const { return m_toolTipText; }
    QColor teal() const;
    QColor orange() const;
    QColor red() const;
    QColor blue() const;
    qreal fontScale() const { return m_fontScale; }
    QString numericFamily() const { return m_numericFamily; }

    // The colour roles by the names the model gives them ("accent", "primary", "secondary",
    // "teal", "orange", "red", "blue"), so that a binding on `roles[name]` follows the palette.
    QVariantMap roles() const;

signals:
    void paletteChanged();
    void fontChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readPalette();
    void readFont();

    QColor m_accent;
    QColor m_primary;
    QColor m_secondary;
    QColor m_placeholder;
    QColor m_control;
    QColor m_disabled;
    QColor m_accentFill;
    QColor m_accentText;
    QColor m_onAccent;
    bool m_isDark = false;
    QColor m_toolTipBase;
    QColor m_toolTipText;
    qreal m_fontScale = 1;
    QString m_numericFamily;
};
