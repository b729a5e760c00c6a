/*
 * Reads the alternative rates and their schedule from the settings once, then keeps them in memory
 * and sends changes through the writer. Setters ignore a value that is already set. Those of the
 * schedule end in scheduleChanged(), and the timer calls evaluate(), which compares the schedule's
 * present coverage with m_covered and switches the pair only where the two differ.
 */
#include "model/store/alternative_speeds.h"

#include "platform/preference_writer.h"
#include "platform/preferences.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString kGroup = QStringLiteral("altSpeed/");

// A missing, non-numeric or out-of-range value gives the fallback and is not clamped: a stored
// "from" of 1440 is above 1439, so the default stays.
int intFrom(const QSettings& settings, const char* key, int fallback, int minimum, int maximum)
{
    bool ok = false;
    const int value = settings.value(kGroup + QLatin1String(key)).toInt(&ok);
    return ok && value >= minimum && value <= maximum ? value : fallback;
}

} // namespace

AlternativeSpeeds::AlternativeSpeeds(QSettings& settings, PreferenceWriter& writer, QObject* parent)
    : AbstractAlternativeSpeeds(parent)
    , m_writer(writer)
{
    m_enabled = settings.value(kGroup + QStringLiteral("enabled"), false).toBool();
    m_download = intFrom(settings, "download", m_download, 0, maximumKilobytes);
    m_upload = intFrom(settings, "upload", m_upload, 0, maximumKilobytes);
    m_schedule.enabled = settings.value(kGroup + QStringLiteral("scheduled"), false).toBool();
    m_schedule.days = intFrom(settings, "days", m_schedule.days, 0, 0x7f);
    m_schedule.fromMinutes = intFrom(settings, "from", m_schedule.fromMinutes, 0, 24 * 60 - 1);
    m_schedule.toMinutes = intFrom(settings, "to", m_schedule.toMinutes, 0, 24 * 60 - 1);
    // Only a starting point, nothing is switched: a start within the range keeps the stored on or
    // off state until the next edge.
    m_covered = scheduleCovers(m_schedule, now());
    m_timer.setInterval(20'000);
    connect(&m_timer, &QTimer::timeout, this, &AlternativeSpeeds::evaluate);
    m_timer.start();
}

void AlternativeSpeeds::write(const char* key, const QVariant& value)
{
    m_writer.write(kGroup + QLatin1String(key), value);
}

void AlternativeSpeeds::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    write("enabled", enabled);
    emit changed();
}

void AlternativeSpeeds::setDownloadKilobytes(int rate)
{
    // Clamped before the comparison, so setting -5 at a rate of 0 changes nothing, and what is
    // written stays within the range the constructor accepts.
    rate = std::clamp(rate, 0, maximumKilobytes);
    if (m_download == rate)
        return;
    m_download = rate;
    write("download", rate);
    emit changed();
}

void AlternativeSpeeds::setUploadKilobytes(int rate)
{
    rate = std::clamp(rate, 0, maximumKilobytes);
    if (m_upload == rate)
        return;
    m_upload = rate;
    write("upload", rate);
    emit changed();
}

void AlternativeSpeeds::setScheduled(bool scheduled)
{
    if (m_schedule.enabled == scheduled)
        return;
    m_schedule.enabled = scheduled;
    write("scheduled", scheduled);
    scheduleChanged();
}

void AlternativeSpeeds::setDays(int days)
{
    // Only the low seven bits are kept, as the constructor accepts no others: 0xff becomes 0x7f.
    days &= 0x7f;
    if (m_schedule.days == days)
        return;
    m_schedule.days = days;
    write("days", days);
    scheduleChanged();
}

void AlternativeSpeeds::setFromMinutes(int minutes)
{
    minutes = std::clamp(minutes, 0, 24 * 60 - 1);
    if (m_schedule.fromMinutes == minutes)
        return;
    m_schedule.fromMinutes = minutes;
    write("from", minutes);
    scheduleChanged();
}

void AlternativeSpeeds::setToMinutes(int minutes)
{
    minutes = std::clamp(minutes, 0, 24 * 60 - 1);
    if (m_schedule.toMinutes == minutes)
        return;
    m_schedule.toMinutes = minutes;
    write("to", minutes);
    scheduleChanged();
}

void AlternativeSpeeds::scheduleChanged()
{
    // A schedule just set up that covers now takes effect at once, like one whose time arrives;
    // one that does not leaves the pair in force as it is.
    m_covered = false;
    // evaluate() is silent when the new schedule does not cover now, so the edit itself is
    // announced here.
    emit changed();
    evaluate();
}

QString AlternativeSpeeds::reason() const
{
    return limitsInForceText(m_enabled, m_schedule, now());
}

SpeedLimits AlternativeSpeeds::limits() const
{
    SpeedLimits limits;
    // A rate of 0 gives a disabled limit whose value is still 1, never 0.
    limits.download = SpeedLimit{m_download > 0, double(std::max(m_download, 1)), SpeedUnit::kilobytes};
    limits.upload = SpeedLimit{m_upload > 0, double(std::max(m_upload, 1)), SpeedUnit::kilobytes};
    return limits;
}

void AlternativeSpeeds::evaluate()
{
    const bool covered = scheduleCovers(m_schedule, now());
    if (covered == m_covered)
        return;
    m_covered = covered;
    // The schedule's edges switch; between them the user's click holds.
    if (m_enabled != covered) {
        m_enabled = covered;
        write("enabled", covered);
    }
    // Emitted even if m_enabled already matched, as reason() is worked out from the current time
    // too.
    emit changed();
}
