/*
 * Works out whether a local time falls in the weekly schedule for the alternative speed limits,
 * and words the reason for the limits in force. The text asks scheduleCovers itself, so limits
 * that are on outside the scheduled hours read as switched on by hand.
 */
#include "model/alternative_speed_schedule.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

bool dayListed(const SpeedSchedule& schedule, const QDate& date)
{
    // dayOfWeek() gives 1 for Monday to 7 for Sunday, hence bits 0 to 6.
    return (schedule.days >> (date.dayOfWeek() - 1)) & 1;
}

} // namespace

bool scheduleCovers(const SpeedSchedule& schedule, const QDateTime& local)
{
    if (!schedule.enabled || schedule.fromMinutes == schedule.toMinutes)
        return false;
    const QTime time = local.time();
    const int minute = time.hour() * 60 + time.minute();
    const QDate today = local.date();
    // The end minute is excluded: 480 to 1080 ends with 17:59. With 22:00 to 6:00 on Fridays
    // alone, Saturday 5:00 still counts, as the day before is listed.
    if (schedule.fromMinutes < schedule.toMinutes)
        return dayListed(schedule, today) && minute >= schedule.fromMinutes && minute < schedule.toMinutes;
    // Past midnight: this evening's part, or the morning after a listed day.
    return (dayListed(schedule, today) && minute >= schedule.fromMinutes)
        || (dayListed(schedule, today.addDays(-1)) && minute < schedule.toMinutes);
}

QString limitsInForceText(bool alternative, const SpeedSchedule& schedule, const QDateTime& local)
{
    if (!alternative)
        return QCoreApplication::translate("SpeedLimits", "Normal limits in force.");
    if (scheduleCovers(schedule, local)) {
        const QTime end(schedule.toMinutes / 60, schedule.toMinutes % 60);
        return QCoreApplication::translate("SpeedLimits", "Alternative limits in force until %1, as scheduled.")
            .arg(QLocale().toString(end, QLocale::ShortFormat));
    }
    return QCoreApplication::translate("SpeedLimits", "Alternative limits in force, switched on by hand.");
}
