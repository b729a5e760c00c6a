/*
 * Checks which moments a weekly speed schedule covers, and which sentence describes the limits in
 * force.
 */
#include "model/alternative_speed_schedule.h"

#include <gtest/gtest.h>

namespace {

// 2027-01-04 is a Monday.
QDateTime at(int day, int hour, int minute)
{
    // Day 0 is the Monday, so 4 is Friday and 5 is Saturday.
    return QDateTime(QDate(2027, 1, 4).addDays(day), QTime(hour, minute));
}

} // namespace

TEST(AlternativeSpeedSchedule, coversItsDaysAndHoursAlsoPastMidnight)
{
    // The lowest bit is Monday, so this mask is Monday to Friday; the bounds are minutes after
    // midnight, 480 to 540.
    const SpeedSchedule weekdayMornings{true, 0b0011111, 8 * 60, 9 * 60};
    // An end before the start runs into the next morning, which belongs to the day the window
    // began. Saturday 05:59 is covered through Friday's bit, while Friday 05:00 would need
    // Thursday's.
    const SpeedSchedule fridayNights{true, 0b0010000, 22 * 60, 6 * 60};
    struct Case {
        const char* what;
        SpeedSchedule schedule;
        QDateTime when;
        bool covered;
    };
    const Case cases[] = {
        {"Monday 07:59, a minute early", weekdayMornings, at(0, 7, 59), false},
        {"Monday 08:00, the first minute", weekdayMornings, at(0, 8, 0), true},
        {"Monday 08:59", weekdayMornings, at(0, 8, 59), true},
        {"Monday 09:00, the end is outside", weekdayMornings, at(0, 9, 0), false},
        {"Saturday 08:30, not a listed day", weekdayMornings, at(5, 8, 30), false},
        {"Friday 23:00", fridayNights, at(4, 23, 0), true},
        {"Saturday 05:59, the morning after", fridayNights, at(5, 5, 59), true},
        {"Saturday 06:00", fridayNights, at(5, 6, 0), false},
        {"Friday 05:00, the morning after Thursday", fridayNights, at(4, 5, 0), false},
        {"switched off", SpeedSchedule{false, 0x7f, 0, 23 * 60}, at(0, 12, 0), false},
        {"starting and ending together", SpeedSchedule{true, 0x7f, 600, 600}, at(0, 10, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scheduleCovers(c.schedule, c.when), c.covered);
    }
}

TEST(AlternativeSpeedSchedule, saysWhichPairIsInForceAndWhy)
{
    const SpeedSchedule mornings{true, 0x7f, 8 * 60, 9 * 60};
    // The flag decides first: 08:30 is inside the window, yet the normal limits are reported.
    EXPECT_EQ(limitsInForceText(false, mornings, at(0, 8, 30)), "Normal limits in force.");
    EXPECT_EQ(limitsInForceText(true, mornings, at(0, 10, 0)), "Alternative limits in force, switched on by hand.");
    // Only the start is compared, which leaves the form of the end time open.
    EXPECT_TRUE(limitsInForceText(true, mornings, at(0, 8, 30)).startsWith("Alternative limits in force until "));
}
