#pragma once

#include <QDateTime>
#include <QString>

// When the alternative speed limits are in force by themselves: on some days of the week, from
// one time of day to another (past midnight into the next day when it ends earlier than it
// starts; the day is the one it starts on).
struct SpeedSchedule {
    bool enabled = false;
    // Bit 0 is Monday … bit 6 Sunday.
    int days = 0x7f;
    int fromMinutes = 8 * 60;
    int toMinutes = 18 * 60;

    friend bool operator==(const SpeedSchedule&, const SpeedSchedule&) = default;
};

// Whether `local` falls inside the schedule (false when it is off, names no day, or starts and
// ends at the same minute).
bool scheduleCovers(const SpeedSchedule& schedule, const QDateTime& local);

// Why the limits in force are the ones they are, for the limits sheet: "Alternative limits, until
// 18:00 (schedule).", "Alternative limits, switched on by hand.", "Normal limits."
QString limitsInForceText(bool alternative, const SpeedSchedule& schedule, const QDateTime& local);
