/*
 * Checks the tracker and peer wording of the detail sections by comparing pure text functions with
 * tables of expected strings, including missing values, out-of-range fractions and NaN.
 */
#include "model/views/detail_shelf/detail_section_texts.h"

#include <gtest/gtest.h>

#include <QList>

#include <limits>
#include <tuple>

TEST(DetailSectionTextsTest, trackerStatusInWords)
{
    const QList<std::tuple<QString, QString, QString>> cases = {
        {"working", "", "Working"},
        {"updating", "", "Updating"},
        {"not contacted", "", "Not contacted"},
        {"error", "tracker is down for maintenance", "Error: tracker is down for maintenance"},
        {"error", "", "Error"},
        // A message with a status that is no error is not shown as one.
        {"working", "stale", "Working"},
    };
    for (const auto& [status, message, text] : cases) {
        SCOPED_TRACE((status + " / " + message).toStdString());
        EXPECT_EQ(trackerStatusText(status, message), text);
    }
}

TEST(DetailSectionTextsTest, announceCountsAndProgress)
{
    // A count or time of -1 is shown as a dash, while 0 is a real value with its own text.
    EXPECT_EQ(nextAnnounceText(-1), "—");
    EXPECT_EQ(nextAnnounceText(0), "Now");
    EXPECT_EQ(nextAnnounceText(300), "In 5 min");
    EXPECT_EQ(trackerCountText(-1), "—");
    EXPECT_EQ(trackerCountText(0), "0");

    // Percentages are rounded down, so 0.999 stays at 99%, yet 0.29 must give 29% although 0.29 *
    // 100 falls just short of 29 in binary floating point. Values outside 0 to 1 are clamped.
    const QList<std::pair<double, QString>> progress = {
        {0, "0%"}, {0.999, "99%"}, {1, "100%"}, {0.5, "50%"}, {0.29, "29%"}, {-0.2, "0%"}, {1.5, "100%"},
        {std::numeric_limits<double>::quiet_NaN(), "0%"},
    };
    for (const auto& [value, text] : progress) {
        SCOPED_TRACE(value);
        EXPECT_EQ(peerProgressText(value), text);
    }
}
