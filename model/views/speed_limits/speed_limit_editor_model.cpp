/*
 * Turns what a user types, switches or picks for one speed limit into a limit value, and keeps the
 * typed text apart from it. Edits flow through editText(), turnSwitch() and chooseUnit(), which
 * emit editorChanged() before any commitRequested(), so bindings are current when the owner reads
 * limit(). Values from the owner arrive through setLimit() and reset(), which never request a
 * commit, so the two sides cannot echo each other. The free functions at the end convert between
 * text and number and hold the validity check.
 */
#include "model/views/speed_limits/speed_limit_editor_model.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>

// m_valueText reads m_limit, so m_limit must stay declared before it in the class.
SpeedLimitEditorModel::SpeedLimitEditorModel(Direction direction, QObject* parent)
    : QObject(parent)
    , m_direction(direction)
    , m_valueText(speedLimitValueText(m_limit.value))
{
}

QString SpeedLimitEditorModel::title() const
{
    return m_direction == Direction::download ? QCoreApplication::translate("SpeedLimits", "Download")
                                              : QCoreApplication::translate("SpeedLimits", "Upload");
}

QString SpeedLimitEditorModel::symbol() const
{
    return m_direction == Direction::download ? QStringLiteral("arrow.down") : QStringLiteral("arrow.up");
}

QString SpeedLimitEditorModel::switchName() const
{
    return m_direction == Direction::download ? QCoreApplication::translate("SpeedLimits", "Limit download speed")
                                              : QCoreApplication::translate("SpeedLimits", "Limit upload speed");
}

QString SpeedLimitEditorModel::fieldName() const
{
    return m_direction == Direction::download ? QCoreApplication::translate("SpeedLimits", "Download speed limit")
                                              : QCoreApplication::translate("SpeedLimits", "Upload speed limit");
}

QString SpeedLimitEditorModel::unitName() const
{
    return m_direction == Direction::download ? QCoreApplication::translate("SpeedLimits", "Download speed unit")
                                              : QCoreApplication::translate("SpeedLimits", "Upload speed unit");
}

QStringList SpeedLimitEditorModel::unitTexts() const
{
    return {speedUnitRawValue(SpeedUnit::kilobytes), speedUnitRawValue(SpeedUnit::megabytes)};
}

// The positions must match unitTexts() and the mapping in chooseUnit().
int SpeedLimitEditorModel::unitIndex() const
{
    return m_limit.unit == SpeedUnit::megabytes ? 1 : 0;
}

QString SpeedLimitEditorModel::caption() const
{
    if (captionIsError())
        return QCoreApplication::translate("SpeedLimits", "Enter a limit between 1 B/s and 2,147 MB/s.");
    if (!m_limit.enabled)
        return QCoreApplication::translate("SpeedLimits", "Unlimited");
    return QCoreApplication::translate("SpeedLimits", "Maximum %1").arg(m_limit.limitText());
}

// With the switch off, a bad text is no error: the caption then reads "Unlimited".
bool SpeedLimitEditorModel::captionIsError() const
{
    return m_limit.enabled && !m_valid;
}

void SpeedLimitEditorModel::editText(const QString& text)
{
    m_valueText = text;
    const std::optional<double> number = parseSpeedLimitText(text);
    // Validity depends on the unit as well as the number. On failure m_limit keeps its last value,
    // which turnSwitch() and chooseUnit() later put back in the field.
    if (!number || !isValidLimitNumber(*number, m_limit.unit)) {
        m_valid = false;
        emit editorChanged();
        return;
    }
    m_valid = true;
    m_limit.value = *number;
    emit editorChanged();
    emit commitRequested();
}

void SpeedLimitEditorModel::turnSwitch(bool on)
{
    if (on == m_limit.enabled)
        return;
    m_limit.enabled = on;
    // With "abc" left in the field, switching on shows the kept value again; switching off leaves
    // the text alone.
    if (on && !m_valid) {
        m_valueText = speedLimitValueText(m_limit.value);
        // The kept value is the last valid one, unless the limit came invalid from outside.
        m_valid = m_limit.isValid();
    }
    emit editorChanged();
    emit commitRequested();
}

void SpeedLimitEditorModel::chooseUnit(int index)
{
    if (index < 0 || index > 1)
        return;
    m_limit.setUnit(index == 1 ? SpeedUnit::megabytes : SpeedUnit::kilobytes);
    m_valueText = speedLimitValueText(m_limit.value);
    // Rescaling keeps the rate, so a valid limit stays valid. A limit that came invalid from
    // outside stays invalid and is not applied: the store would refuse the pair.
    m_valid = m_limit.isValid();
    emit editorChanged();
    if (m_valid)
        emit commitRequested();
}

void SpeedLimitEditorModel::setLimit(const SpeedLimit& limit)
{
    if (limit == m_limit)
        return;
    const bool numberChanged = limit.value != m_limit.value || limit.unit != m_limit.unit;
    m_limit = limit;
    if (numberChanged) {
        // Compares numbers, not texts, so a field reading "5,0" is not rewritten when 5 arrives.
        // Unreadable text gives an empty optional, which equals no number, and is replaced.
        if (parseSpeedLimitText(m_valueText) != limit.value)
            m_valueText = speedLimitValueText(limit.value);
        m_valid = limit.isValid();
    }
    emit editorChanged();
}

// There is no early return for an equal limit, as in setLimit(): the field may still hold rejected
// text that must go.
void SpeedLimitEditorModel::reset(const SpeedLimit& limit)
{
    m_limit = limit;
    m_valueText = speedLimitValueText(limit.value);
    m_valid = true;
    emit editorChanged();
}

QString speedLimitValueText(double value)
{
    // Large values come out with an exponent, 100000000 as "1e+08", which parseSpeedLimitText()
    // reads back.
    return QString::asprintf("%.8g", value);
}

std::optional<double> parseSpeedLimitText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    QByteArray number = text.mid(begin, end - begin).toUtf8();
    // "1,5" becomes 1.5 and "1,000" becomes 1, while "1,234.5" becomes "1.234.5" and fails at the
    // second point.
    number.replace(',', '.');
    // from_chars takes no leading "+" and never looks at the C locale, unlike strtod.
    const char* first = number.constBegin();
    const char* last = number.constEnd();
    if (first != last && *first == '+') {
        ++first;
        // from_chars accepts a minus itself, so without this check "+-5" would read as -5.
        if (first != last && *first == '-')
            return std::nullopt;
    }
    if (first == last)
        return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
    // Stopping early means leftover text, as in "5 MB"; an out-of-range number such as "1e999"
    // sets the error.
    if (error != std::errc() || stop != last)
        return std::nullopt;
    // Negative, infinite and NaN results still pass here; isValidLimitNumber() turns them down.
    return value;
}

bool isValidLimitNumber(double value, SpeedUnit unit)
{
    return SpeedLimit{true, value, unit}.isValid();
}
