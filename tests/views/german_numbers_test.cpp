// Every kind of number the views show, rendered as a German desktop sees them: decimals with a
// comma, never a point (German groups thousands with a point, so the values stay below 1,000).
#include "model/formatting.h"
#include "model/status_bar_texts.h"
#include "model/torrent_snapshot.h"
#include "model/transfer_presenter.h"
#include "model/views/detail_shelf/detail_section_texts.h"
#include "model/views/detail_shelf/detail_shelf_texts.h"
#include "model/views/main_window/main_window_texts.h"
#include "model/views/tray/download_status.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Swaps the process-wide default locale for the length of a scope. Without the restore in the
// destructor, later tests in the same process that format with the default locale would get German
// separators.
class GermanLocale {
public:
    // Members are initialised before this body runs, so m_saved, a default-constructed QLocale,
    // captures the default that was in force before setDefault replaces it.
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

TorrentSnapshot transfer(TorrentState state, double progress)
{
    TorrentSnapshot torrent;
    torrent.id = QStringLiteral("a").repeated(40);
    torrent.name = QStringLiteral("Sintel");
    torrent.state = state;
    torrent.totalBytes = 2'700'000;
    // The cast drops any fraction: progress 0.425 gives about 1,147,500 bytes, and progress 1 the
    // full 2,700,000.
    torrent.completedBytes = qint64(2'700'000 * progress);
    torrent.progress = progress;
    torrent.downloadRate = state == TorrentState::downloading ? 1'500'000 : 0;
    torrent.uploadRate = 2'500'000;
    torrent.uploadedBytes = 6'300'000;
    torrent.downloadedBytes = 2'700'000;
    // Matches the byte counts above, 6,300,000 / 2,700,000 = 2.333…, and leaves two decimals to
    // show.
    torrent.ratio = 2.33;
    torrent.peers = 3;
    torrent.etaSeconds = state == TorrentState::downloading ? 95 : -1;
    torrent.files = {{0, QStringLiteral("Sintel.mkv"), 2'700'000, torrent.completedBytes, true}};
    return torrent;
}

}   // namespace

TEST(GermanNumbersTest, noTextShowsADecimalPoint)
{
    // Must stand before the list below, whose texts are formatted as it is initialised.
    const GermanLocale german;
    const TorrentSnapshot downloading = transfer(TorrentState::downloading, 0.425);
    const TorrentSnapshot seeding = transfer(TorrentState::seeding, 1);
    SpeedLimits limits;
    limits.download = {true, 1.5, SpeedUnit::megabytes};
    limits.upload = {true, 750, SpeedUnit::kilobytes};
    const kelvor::engine::SeedingGoal goal{kelvor::engine::SeedingGoal::Kind::ratio, 1.5, 0};

    // The removal message is made of sentences that end in full stops, so only the part between
    // its parentheses is kept. The first section call takes what follows the first "(", the second
    // cuts at the next ")", which leaves just the size to check.
    const QList<std::pair<const char*, QString>> texts = {
        {"size", byteText(2'700'000)},
        {"rate", rateText(1'500'000)},
        {"row percent", percentText(downloading)},
        {"row progress", progressText(downloading)},
        {"row detail", detailText(downloading)},
        {"row seeding", progressText(seeding)},
        {"row seeding detail", detailText(seeding)},
        {"shelf ratio", shelfRatioText(seeding)},
        {"shelf uploaded", shelfUploadedText(seeding)},
        {"peer progress", peerProgressText(0.425)},
        {"seeding goal", seedingGoalText(goal)},
        {"time left", etaText(4'000)},
        {"limits", limitSummary(limits)},
        {"download rate name", downloadRateAccessibleName(1'500'000)},
        {"tray icon rate", compactRateText(1'200'000)},
        {"tray tooltip", downloadStatusTooltip(2, 1'500'000)},
        {"summary percent", summaryPercentText(downloading)},
        {"summary rate", summaryRateText(downloading)},
        {"removal", removalMessage(QStringLiteral("Sintel"), 2, 2'700'000).section(u'(', 1).section(u')', 0, 0)},
    };
    for (const auto& [kind, text] : texts) {
        SCOPED_TRACE(kind);
        // An empty text holds no point either and would pass the next check unnoticed.
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(u'.')) << text.toStdString();
    }
    // Exact values, because a text that dropped its decimals altogether would also satisfy the
    // loop above.
    EXPECT_EQ(shelfRatioText(seeding), "2,33");
    EXPECT_EQ(byteText(2'700'000), "2,7 MB");
    EXPECT_EQ(compactRateText(1'200'000), "1,2M");
}

// A transfer that uploaded without ever downloading (a torrent the user made and seeds) has no
// finite ratio; until it uploads anything its ratio is plainly 0.
TEST(GermanNumbersTest, aRatioWithNothingDownloadedIsInfinite)
{
    // The helper leaves 6,300,000 uploaded bytes in place. With the stored ratio at 0 throughout,
    // the switch from "∞" to "0.00" can only come from the byte counts.
    TorrentSnapshot made = transfer(TorrentState::seeding, 1);
    made.downloadedBytes = 0;
    made.ratio = 0;
    EXPECT_EQ(shelfRatioText(made), "∞");
    EXPECT_EQ(progressText(made, QLocale(QLocale::English)), "2.7 MB · Ratio ∞");
    made.uploadedBytes = 0;
    // Formatted with the default locale, so this expects one that writes a decimal point.
    EXPECT_EQ(shelfRatioText(made), "0.00");
}
