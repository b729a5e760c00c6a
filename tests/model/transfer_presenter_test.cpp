/*
 * Checks what a transfer's row displays: the file symbol, percentage, tint, pause button and two
 * lines of text, each derived from a snapshot by a free function. The tables start from
 * transfer(), a 6 GB transfer of one file, and change only what a case is about. Visible numbers
 * are formatted with a locale passed in by the test, while the percentage for accessibility takes
 * none. Row texts build on the same status and activity wording that the snapshot's own tests pin.
 */
#include "model/transfer_presenter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

// Keeps the completed bytes and the single file in step with progress: 0.25 of 6'000'000'000 is
// 1'500'000'000, which gives the "1.5 GB of 6 GB" below. A test that changes totalBytes or files
// afterwards has to change the related fields itself, as nothing is recomputed.
TorrentSnapshot transfer(TorrentState state, double progress = 0.5)
{
    TorrentSnapshot t;
    t.id = QStringLiteral("aa");
    t.name = QStringLiteral("ubuntu-24.04.iso");
    t.state = state;
    t.progress = progress;
    t.totalBytes = 6'000'000'000;
    t.completedBytes = static_cast<qint64>(6'000'000'000 * progress);
    t.files = {TorrentFile{0, t.name, t.totalBytes, t.completedBytes, true}};
    return t;
}

// Only the number of files matters to the symbol: these names have no extension, yet "Film.MKV"
// with one such file is still a film, because the transfer's name decides.
QList<TorrentFile> files(int count)
{
    QList<TorrentFile> list;
    for (int i = 0; i < count; ++i)
        list.append(TorrentFile{i, QStringLiteral("f%1").arg(i), 1, 0, true});
    return list;
}

}   // namespace

TEST(TransferPresenterTest, fileTypeSymbolFollowsFileCountThenLastExtension)
{
    struct Case { QString name; int fileCount; QString symbol; };
    // More than one file means a folder, even when the name ends in ".mkv". Otherwise the last
    // extension decides, whatever its case: "archive.tar.gz" goes by "gz". No extension, an empty
    // one and one without a symbol of its own all fall back to "doc".
    const QList<Case> cases = {
        {"Some Album", 3, "folder"},
        {"movie.mkv", 3, "folder"},
        {"Film.MKV", 1, "film"},
        {"clip.webm", 0, "film"},   // no metadata yet: judged by the name
        {"README", 1, "doc"},
        {"archive.tar.gz", 1, "doc.zipper"},
        {"disk.Img", 1, "opticaldisc"},
        {"song.flac", 1, "music.note"},
        {"dir.iso/notes", 1, "doc"},   // only the last path component's extension counts
        {"trailing.", 1, "doc"},
        {"x.pdf", 1, "doc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TorrentSnapshot t = transfer(TorrentState::downloading);
        t.name = c.name;
        t.files = files(c.fileCount);
        EXPECT_EQ(fileTypeSymbol(t), c.symbol);
    }
}

TEST(TransferPresenterTest, progressClampsAndPercentsRoundDifferently)
{
    struct Case { double progress; double clamped; bool shown; QString percent; QString accessible; };
    // The visible percentage rounds and the accessible one cuts off: 0.996 is drawn as "100%" but
    // read out as "99 percent", so completion is not announced early. The percentage is hidden
    // only once the clamped progress reaches 1, which is why 0.996 still shows it. Values outside
    // 0 to 1 are clamped first, and NaN counts as 0.
    const QList<Case> cases = {
        {0.423, 0.423, true, "42%", "42 percent"},
        {0.996, 0.996, true, "100%", "99 percent"},
        {0.0, 0.0, true, "0%", "0 percent"},
        {1.0, 1.0, false, "100%", "100 percent"},
        {1.7, 1.0, false, "100%", "100 percent"},
        {-0.2, 0.0, true, "0%", "0 percent"},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, true, "0%", "0 percent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        const TorrentSnapshot t = transfer(TorrentState::downloading, c.progress);
        EXPECT_DOUBLE_EQ(clampedProgress(t), c.clamped);
        EXPECT_EQ(showsPercent(t), c.shown);
        EXPECT_EQ(percentText(t, english), c.percent);
        EXPECT_EQ(accessiblePercentText(t), c.accessible);
    }
}

TEST(TransferPresenterTest, tintAndPauseButtonFollowState)
{
    struct Case { TorrentState state; ProgressTint tint; QString symbol; QString label; };
    // Tint and button follow different rules. Only seeding and paused have a tint of their own, so
    // a failed transfer keeps the accent colour; yet it offers "Resume" just like a paused one,
    // since neither is running.
    const QList<Case> cases = {
        {TorrentState::downloading, ProgressTint::accent, "pause", "Pause ubuntu-24.04.iso"},
        {TorrentState::seeding, ProgressTint::teal, "pause", "Pause ubuntu-24.04.iso"},
        {TorrentState::paused, ProgressTint::secondary, "play", "Resume ubuntu-24.04.iso"},
        {TorrentState::checking, ProgressTint::accent, "pause", "Pause ubuntu-24.04.iso"},
        {TorrentState::metadata, ProgressTint::accent, "pause", "Pause ubuntu-24.04.iso"},
        {TorrentState::queued, ProgressTint::accent, "pause", "Pause ubuntu-24.04.iso"},
        {TorrentState::error, ProgressTint::accent, "play", "Resume ubuntu-24.04.iso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(torrentStateRawValue(c.state).toStdString());
        const TorrentSnapshot t = transfer(c.state);
        EXPECT_EQ(progressTint(c.state), c.tint);
        EXPECT_EQ(pauseButtonSymbol(t), c.symbol);
        EXPECT_EQ(pauseButtonLabel(t), c.label);
    }
    EXPECT_EQ(progressTintName(ProgressTint::teal), "teal");
}

TEST(TransferPresenterTest, rowTextsPerState)
{
    // The tag serves only to name the row in a failure, as many rows share the same texts.
    struct Case {
        const char* tag;
        TorrentSnapshot torrent;
        QString progress;
        QString detail;
    };
    // Takes the snapshot by value, so the change is made to a copy, and returns it, so that a
    // table row can be written as one expression. The second parameter is auto because each lambda
    // has a type of its own.
    auto with = [](TorrentSnapshot t, auto change) { change(t); return t; };
    const QList<Case> cases = {
        {"downloading with estimate",
         with(transfer(TorrentState::downloading, 0.25), [](auto& t) { t.downloadRate = 2'500'000; t.etaSeconds = 61; }),
         "1.5 GB of 6 GB", "2.5 MB/s · 1 min left"},
        {"downloading without estimate, one peer",
         with(transfer(TorrentState::downloading, 0.25), [](auto& t) { t.downloadRate = 999; t.peers = 1; }),
         "1.5 GB of 6 GB", "999 B/s · 1 peers"},
        {"seeding complete",
         with(transfer(TorrentState::seeding, 1), [](auto& t) { t.ratio = 1.5; t.uploadPeers = 2; t.uploadRate = 350'000; }),
         "6 GB · Ratio 1.50", "Seeding · Uploading to 2 peers · ↑ 350 KB/s"},
        {"paused at 30 %", transfer(TorrentState::paused, 0.3), "1.8 GB of 6 GB", "Paused"},
        {"paused complete", transfer(TorrentState::paused, 1), "6 GB · Download complete", "Paused"},
        {"downloading under its own limits",
         with(transfer(TorrentState::downloading, 0.25), [](auto& t) { t.downloadRate = 999'000; t.peers = 2; t.downloadLimit = 1'000'000; t.uploadLimit = 50'000; }),
         "1.5 GB of 6 GB", "999 KB/s · 2 peers · Limit ↓ 1.0 MB/s ↑ 50 KB/s"},
        {"seeding under its own upload limit",
         with(transfer(TorrentState::seeding, 1), [](auto& t) { t.ratio = 1; t.uploadLimit = 500'000; }),
         "6 GB · Ratio 1.00", "Seeding · Waiting for peers · Limit ↑ 500 KB/s"},
        {"paused with limits: not named", with(transfer(TorrentState::paused, 0.3), [](auto& t) { t.downloadLimit = 5; }),
         "1.8 GB of 6 GB", "Paused"},
        {"paused by its seeding goal",
         with(transfer(TorrentState::paused, 1), [](auto& t) { t.seedGoalMet = SeedingGoal{SeedingGoal::Kind::ratio, 2, 0}; }),
         "6 GB · Download complete", "Seeding goal reached · Ratio 2.00"},
        {"queued complete of nothing wanted",
         with(transfer(TorrentState::queued, 1), [](auto& t) { t.totalBytes = 0; }), "0 B · Download complete", "Queued"},
        {"checking", transfer(TorrentState::checking), "Verifying downloaded data…", "Checking files"},
        {"metadata",
         with(transfer(TorrentState::metadata, 0), [](auto& t) { t.files.clear(); t.totalBytes = 0; t.peers = 4; }),
         "Finding peers and fetching metadata…", "4 peers"},
        {"paused before metadata",
         with(transfer(TorrentState::paused, 0), [](auto& t) { t.files.clear(); t.totalBytes = 0; }),
         "Metadata pending", "Paused"},
        {"error with text",
         with(transfer(TorrentState::error), [](auto& t) { t.error = QStringLiteral("Disk full"); }),
         "Disk full", "Needs attention"},
        {"error without text", transfer(TorrentState::error), "Transfer error", "Needs attention"},
        {"error with empty text",
         with(transfer(TorrentState::error), [](auto& t) { t.error = QString(); }), "Transfer error", "Needs attention"},
    };
    // Two paused or queued rows have a total of 0 bytes but read differently: with no files and no
    // progress it is "Metadata pending", while with a file listed and progress at 1 it is "0 B ·
    // Download complete".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // For a failed transfer this line carries the error's own text. A missing error and an
        // empty one both give "Transfer error", so the line is not left blank.
        EXPECT_EQ(progressText(c.torrent, english), c.progress);
        // An estimate takes the place of the peer count: 61 seconds reads "1 min left", and
        // without an estimate the peers are named. Units step up at 1000, so 999 stays in B/s. A
        // transfer's own limits are appended while it downloads or seeds, each with its arrow and
        // only if set, and are left out once it is paused.
        EXPECT_EQ(detailText(c.torrent, english), c.detail);
    }
}

TEST(TransferPresenterTest, ratioFollowsTheLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // Two decimals are kept even for zero, and the separator comes from the locale given, not from
    // the system. Longer values are rounded, 12.345 to "12.35".
    EXPECT_EQ(ratioText(0, german), "0,00");
    EXPECT_EQ(ratioText(1.5, german), "1,50");
    EXPECT_EQ(ratioText(12.345, QLocale(QLocale::English)), "12.35");
}
