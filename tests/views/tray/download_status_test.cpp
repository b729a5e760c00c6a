/*
 * Pins down the functions that pick the downloading transfers out of a list and word their count,
 * rate and progress. The tests build snapshots through one helper and pass an explicit locale
 * wherever a text depends on one. They first cover which transfers count and how their rates add
 * up, then the texts for a whole group, and last the texts for a single transfer. The tables
 * concentrate on rounding edges and on input outside the normal range.
 */
#include "model/views/tray/download_status.h"

#include "tests/model/model_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A fixed locale keeps the expected decimal points and digits independent of the machine that runs
// the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

TorrentSnapshot transfer(const QString& id, TorrentState state, qint64 rate = 0)
{
    TorrentSnapshot t;
    t.id = id;
    t.name = "Name " + id;
    t.state = state;
    t.downloadRate = rate;
    return t;
}

// Comparing ids as a list checks the order as well as the selection.
QStringList idsOf(const QList<TorrentSnapshot>& torrents)
{
    QStringList ids;
    for (const TorrentSnapshot& t : torrents)
        ids.append(t.id);
    return ids;
}

}   // namespace

TEST(DownloadStatusTest, downloadingMeansDataOrMetadataInListOrder)
{
    using S = TorrentState;
    // Transfers a and c carry rates although neither is downloading, so a filter that let them
    // through would also spoil the sum below.
    const QList<TorrentSnapshot> torrents = {
        transfer("a", S::seeding, 10), transfer("b", S::metadata, 0), transfer("c", S::paused, 7),
        transfer("d", S::downloading, 1'000'000), transfer("e", S::checking), transfer("f", S::queued),
        transfer("g", S::error), transfer("h", S::downloading, 200'000),
    };
    const QList<TorrentSnapshot> downloading = downloadingTransfers(torrents);
    EXPECT_EQ(idsOf(downloading), (QStringList{"b", "d", "h"}));
    // 0 from b, 1,000,000 from d and 200,000 from h.
    EXPECT_EQ(summedDownloadRate(downloading), 1'200'000) << "a seeding transfer's rate is not counted";
    EXPECT_TRUE(downloadingTransfers({transfer("x", S::paused), transfer("y", S::seeding)}).isEmpty());
}

TEST(DownloadStatusTest, itemTexts)
{
    struct Case {
        qsizetype count;
        qint64 rate;
        QString countText;
        QString tooltip;
        QString accessible;
        QString header;
    };
    // Units step by 1,000 and kilobytes show no decimals, so 45,600 reads as 46 KB/s. A count of 1
    // takes the singular "download", while the header's "downloading" stays the same for every
    // count.
    const QList<Case> cases = {
        {1, 1'200'000, "1 download", "Kelvor · 1 download · 1.2 MB/s", "Kelvor, 1 download, 1.2 MB/s", "1 downloading"},
        {2, 0, "2 downloads", "Kelvor · 2 downloads · 0 B/s", "Kelvor, 2 downloads, 0 B/s", "2 downloading"},
        {12, 45'600, "12 downloads", "Kelvor · 12 downloads · 46 KB/s", "Kelvor, 12 downloads, 46 KB/s",
         "12 downloading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tooltip.toStdString());
        EXPECT_EQ(downloadCountText(c.count), c.countText);
        EXPECT_EQ(downloadStatusTooltip(c.count, c.rate, english), c.tooltip);
        EXPECT_EQ(downloadStatusAccessibleText(c.count, c.rate, english), c.accessible);
        EXPECT_EQ(downloadingCountText(c.count), c.header);
    }
}

// The icon has room for four characters; a fifth would be cut off or squeezed unreadable.
TEST(DownloadStatusTest, compactRateFitsTheIcon)
{
    // The pairs sit on either side of each change of form. 9,949 is 9.949K and rounds to 9.9K, but
    // 9,950 would round to the five characters "10.0K", so the decimal is dropped. 999,500 would
    // round to "1000K", so it moves up a unit to 1.0M. Negative rates read as 0.
    const QList<std::pair<qint64, QString>> cases = {
        {-3, "0"},
        {0, "0"},
        {999, "999"},
        {1'000, "1.0K"},
        {1'249, "1.2K"},
        {1'250, "1.3K"},
        {9'949, "9.9K"},
        {9'950, "10K"},
        {120'000, "120K"},
        {999'499, "999K"},
        {999'500, "1.0M"},
        {1'200'000, "1.2M"},
        {9'950'000, "10M"},
        {9'949'999, "9.9M"},
        {999'999'999, "1.0G"},
        {2'100'000'000, "2.1G"},
        {987'600'000'000, "988G"},
        {std::numeric_limits<qint64>::max(), "9.2E"},
    };
    for (const auto& [rate, text] : cases) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(compactRateText(rate), text);
        EXPECT_LE(compactRateText(rate).size(), 4);
    }
}

TEST(DownloadStatusTest, summaryRowTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double progress;
        double clamped;
        QString percent;
    };
    // Finite values are clamped to 0 to 1, but positive infinity gives 0 rather than 1, as NaN
    // does. The percentage is rounded, so 0.996 already reads 100%.
    const QList<Case> cases = {
        {0.424, 0.424, "42%"}, {0.996, 0.996, "100%"}, {-0.5, 0, "0%"}, {1.7, 1, "100%"},
        {nan, 0, "0%"},       {infinity, 0, "0%"},     {-infinity, 0, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        TorrentSnapshot t = transfer("a", TorrentState::downloading);
        t.progress = c.progress;
        EXPECT_EQ(summaryProgress(t), c.clamped);
        EXPECT_EQ(summaryPercentText(t, english), c.percent);
    }

    TorrentSnapshot downloading = transfer("a", TorrentState::downloading, 2'500'000);
    // 3,660 seconds are one hour (3,600) and one minute (60).
    downloading.etaSeconds = 3'660;
    EXPECT_FALSE(summaryFindsMetadata(downloading));
    EXPECT_EQ(summaryRateText(downloading, english), "2.5 MB/s");
    EXPECT_EQ(summaryRemainingText(downloading), "1 hr 1 min left");
    downloading.etaSeconds = 0;
    EXPECT_EQ(summaryRemainingText(downloading), "0 sec left");
    // A negative time gives no text at all, unlike 0, which is still a time to show.
    downloading.etaSeconds = -1;
    EXPECT_EQ(summaryRemainingText(downloading), "");
    EXPECT_EQ(summaryPauseName(downloading), "Pause Name a");
    EXPECT_EQ(summaryPauseHelp(), "Pause download");

    EXPECT_TRUE(summaryFindsMetadata(transfer("m", TorrentState::metadata)));
    EXPECT_EQ(findingMetadataText(), "Finding metadata…");
}
