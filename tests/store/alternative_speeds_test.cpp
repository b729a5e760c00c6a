// The alternative speed limits through the store: the schedule switches the pair the engine is
// told at its edges (the test drives the clock), a click holds between them, and all is kept.
#include "model/store/alternative_speeds.h"
#include "tests/store/store_fixture.h"

#include <gtest/gtest.h>

using namespace kelvor::test;

TEST_F(StoreTest, theScheduleSwitchesTheLimitsAtItsTimeAndAClickHoldsBetween)
{
    QDateTime now(QDate(2027, 1, 4), QTime(7, 59)); // a Monday
    {
        auto store = makeStore();
        AlternativeSpeeds* speeds = store->alternativeSpeeds();
        speeds->setClockForTesting([&now] { return now; });
        ASSERT_TRUE(startStore(*store));
        const SpeedLimits normal = store->limitsInForce();
        speeds->setDownloadKilobytes(100);
        speeds->setUploadKilobytes(20);
        speeds->setFromMinutes(8 * 60);
        speeds->setToMinutes(9 * 60);
        speeds->setDays(0b0000001);
        speeds->setScheduled(true);
        EXPECT_FALSE(speeds->enabled()) << "a minute before the range";
        EXPECT_EQ(store->limitsInForce(), normal);

        now = now.addSecs(60);
        speeds->evaluate();
        EXPECT_TRUE(speeds->enabled());
        EXPECT_EQ(store->limitsInForce().download.bytesPerSecond(), 100'000);
        EXPECT_EQ(store->limitsInForce().upload.bytesPerSecond(), 20'000);
        EXPECT_TRUE(speeds->reason().startsWith("Alternative limits in force until "));

        // Switched off by hand inside the range: it stays off until the range's next edge.
        speeds->setEnabled(false);
        now = now.addSecs(30 * 60);
        speeds->evaluate();
        EXPECT_FALSE(speeds->enabled());
        EXPECT_EQ(store->limitsInForce(), normal);
        speeds->setEnabled(true);
        now = QDateTime(QDate(2027, 1, 4), QTime(9, 0));
        speeds->evaluate();
        EXPECT_FALSE(speeds->enabled()) << "the end of the range";
        EXPECT_EQ(speeds->reason(), "Normal limits in force.");
        ASSERT_TRUE(finish(store->stop()));
    }
    auto store = makeStore();
    EXPECT_TRUE(store->alternativeSpeeds()->scheduled());
    EXPECT_EQ(store->alternativeSpeeds()->downloadKilobytes(), 100);
    EXPECT_EQ(store->alternativeSpeeds()->days(), 1);
    EXPECT_EQ(store->alternativeSpeeds()->fromMinutes(), 8 * 60);
}
