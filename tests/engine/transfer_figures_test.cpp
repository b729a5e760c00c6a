/*
 * Checks how a libtorrent status and a separate paused flag turn into a transfer's state word,
 * rates, time left, ratio and progress. Both tests start from the same half-done download and
 * change just the fields they are about, so the rest keep known values. The first runs a table of
 * competing conditions to pin which one wins. The second takes one status through running, paused
 * and out-of-range figures.
 */
#include "engine/transfer_figures.h"

#include <libtorrent/error_code.hpp>

#include <gtest/gtest.h>

using kelvor::engine::transferFigures;

namespace {

// A default status has no metadata, so has_metadata must be set here or the cases would not get as
// far as the later state rules.
lt::torrent_status downloading()
{
    lt::torrent_status status;
    status.has_metadata = true;
    status.state = lt::torrent_status::downloading;
    status.total_wanted = 2'000'000;
    status.total_wanted_done = 1'000'000;
    status.download_payload_rate = 300'000;
    status.upload_payload_rate = 40'000;
    // Parts per million, so this is 0.5. It is set by hand and does not follow total_wanted_done
    // when a test changes that.
    status.progress_ppm = 500'000;
    return status;
}

} // namespace

TEST(TransferFiguresTest, stateRuleFirstMatchWins)
{
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(lt::torrent_status&);
        bool paused;
        const char* state;
    };
    // Seed mode turns only the resume-data check into "seeding"; a file check stays "checking",
    // even with is_seeding set.
    const std::vector<Case> cases = {
        {"downloading", [](lt::torrent_status&) {}, false, "downloading"},
        {"error beats paused", [](lt::torrent_status& s) { s.errc = lt::errors::make_error_code(lt::errors::file_too_short); }, true, "error"},
        {"paused beats metadata", [](lt::torrent_status& s) { s.has_metadata = false; }, true, "paused"},
        {"metadata beats checking", [](lt::torrent_status& s) { s.has_metadata = false; s.state = lt::torrent_status::checking_files; }, false, "metadata"},
        {"checking files", [](lt::torrent_status& s) { s.state = lt::torrent_status::checking_files; s.is_seeding = true; }, false, "checking"},
        {"checking resume data", [](lt::torrent_status& s) { s.state = lt::torrent_status::checking_resume_data; }, false, "checking"},
        {"a seed-mode transfer loading its resume data is a seed", [](lt::torrent_status& s) { s.state = lt::torrent_status::checking_resume_data; s.flags |= lt::torrent_flags::seed_mode; }, false, "seeding"},
        {"a seed-mode transfer checking its files is checking", [](lt::torrent_status& s) { s.state = lt::torrent_status::checking_files; s.flags |= lt::torrent_flags::seed_mode; }, false, "checking"},
        {"paused beats seed mode", [](lt::torrent_status& s) { s.state = lt::torrent_status::checking_resume_data; s.flags |= lt::torrent_flags::seed_mode; }, true, "paused"},
        {"seeding", [](lt::torrent_status& s) { s.is_seeding = true; }, false, "seeding"},
        {"finished counts as seeding", [](lt::torrent_status& s) { s.is_finished = true; }, false, "seeding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh status for each row keeps one row's change out of the next.
        lt::torrent_status status = downloading();
        c.change(status);
        EXPECT_STREQ(transferFigures(status, c.paused).state, c.state);
    }
}

TEST(TransferFiguresTest, ratesTimeLeftProgressAndRatio)
{
    lt::torrent_status status = downloading();
    status.total_wanted_done = 1'000'000; // 1,000,000 left at 300,000 B/s: 3 s, rounded down
    status.all_time_upload = 5'000;
    status.all_time_download = 2'000;
    auto figures = transferFigures(status, false);
    EXPECT_EQ(figures.etaSeconds, 3);
    EXPECT_EQ(figures.downloadRate, 300'000);
    EXPECT_EQ(figures.uploadRate, 40'000);
    EXPECT_DOUBLE_EQ(figures.ratio, 2.5);
    EXPECT_DOUBLE_EQ(figures.progress, 0.5);

    // Paused: no rates and no time left, whatever libtorrent last measured.
    figures = transferFigures(status, true);
    EXPECT_EQ(figures.downloadRate, 0);
    EXPECT_EQ(figures.uploadRate, 0);
    // -1 means no estimate, unlike 0 below, which means nothing is left.
    EXPECT_EQ(figures.etaSeconds, -1);

    // With nothing downloaded the ratio has no divisor; 0 is expected despite the 5,000 bytes
    // uploaded.
    status.all_time_download = 0;
    status.total_wanted_done = 3'000'000; // more done than wanted: nothing left
    // This would be 1.2, and progress is held to 1.0.
    status.progress_ppm = 1'200'000;
    figures = transferFigures(status, false);
    EXPECT_EQ(figures.ratio, 0);
    EXPECT_EQ(figures.etaSeconds, 0);
    EXPECT_EQ(figures.progress, 1.0);
}
