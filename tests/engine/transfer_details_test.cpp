// Inside one transfer, with real peers and a real tracker on 127.0.0.1: the peers it is connected
// to, what its trackers answered, which pieces it has, and download in order as the seed sees it.

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/loopback_tracker.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/alert_types.hpp>
#include <libtorrent/torrent_status.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace kelvor::test;

namespace {

nlohmann::json detailsOf(KLVTorrentEngine& engine, const std::string& id, DetailKinds kinds = DetailKind::All)
{
    EngineError error;
    const auto text = engine.transferDetailsJSON(id, kinds, &error);
    EXPECT_TRUE(text) << error;
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

// Waits until the details satisfy the condition; returns the last details seen either way.
nlohmann::json waitForDetails(EngineHarness& harness, const std::string& id,
                              const std::function<bool(const nlohmann::json&)>& condition, bool* met)
{
    nlohmann::json last;
    const auto wait = harness.waitForTransfer(id, [&](const nlohmann::json&) {
        last = detailsOf(harness.engine(), id);
        return !last.is_null() && condition(last);
    }, std::chrono::seconds(20));
    *met = wait.met;
    return last;
}

// Eight pieces a byte, first piece in the high bit, as the details write it.
std::string hexOf(const lt::typed_bitfield<lt::piece_index_t>& pieces)
{
    std::string text;
    char digits[3];
    for (int at = 0; at < pieces.size(); at += 8) {
        unsigned value = 0;
        for (int bit = 0; bit < 8 && at + bit < pieces.size(); ++bit)
            value |= pieces.get_bit(lt::piece_index_t(at + bit)) ? 0x80u >> bit : 0u;
        std::snprintf(digits, sizeof digits, "%02x", value);
        text += digits;
    }
    return text;
}

} // namespace

TEST(TransferDetailsTest, peersAreEachSeedWithClientRateAndFlagsAndPiecesAreLibtorrentsBitfield)
{
    EngineHarness harness;
    SeedPeer first, second;
    const MadeTorrent made = makeTorrent(harness.folder("seed"),
                                         {.name = "shared", .fileSizes = {400'000, 1'600'000, 100'000}});
    first.seed(made.info, made.savePath);
    second.seed(made.info, made.savePath);
    EngineError error;
    // Slow enough that both seeds are still sending when the details are read.
    ASSERT_TRUE(harness.engine().setDownloadLimit(120'000, 0, &error)) << error;
    const auto id = harness.engine().addTorrentFile(made.torrentPath, harness.folder("down"), false, &error);
    ASSERT_TRUE(id) << error;
    // Only the first file: the bitfield then stays part full once the choice is complete.
    ASSERT_TRUE(harness.engine().selectFiles({0}, *id, &error)) << error;
    ASSERT_TRUE(harness.engine().setPaused(false, *id, &error)) << error;
    for (const SeedPeer* seed : {&first, &second})
        ASSERT_TRUE(harness.engine().connectPeerHost("127.0.0.1", seed->port(), *id, &error)) << error;

    const std::set<std::string> seeds = {"127.0.0.1:" + std::to_string(first.port()),
                                         "127.0.0.1:" + std::to_string(second.port())};
    bool met = false;
    const nlohmann::json details = waitForDetails(harness, *id, [&](const nlohmann::json& d) {
        std::set<std::string> listed;
        std::int64_t rate = 0;
        for (const auto& peer : d["peers"]) {
            listed.insert(peer["address"].get<std::string>());
            rate += peer["downloadRate"].get<std::int64_t>();
        }
        return listed == seeds && rate > 0;
    }, &met);
    ASSERT_TRUE(met) << details.dump();
    for (const auto& peer : details["peers"]) {
        SCOPED_TRACE(peer.dump());
        EXPECT_NE(peer["client"].get<std::string>().find("libtorrent"), std::string::npos);
        EXPECT_TRUE(peer["kind"] == "TCP" || peer["kind"] == "µTP");
        const auto flags = peer["flags"].get<std::vector<std::string>>();
        for (const char* word : {"outgoing", "seed", "has pieces we want"})
            EXPECT_NE(std::find(flags.begin(), flags.end(), word), flags.end()) << word;
        EXPECT_DOUBLE_EQ(peer["progress"].get<double>(), 1.0);
        EXPECT_EQ(peer["uploadRate"], 0);
    }
    EXPECT_EQ(details["trackers"], nlohmann::json::array()); // made without any
    EXPECT_EQ(details["downloadInOrder"], false);

    // Only what is asked for is written.
    const nlohmann::json peersOnly = detailsOf(harness.engine(), *id, DetailKind::Peers);
    EXPECT_TRUE(peersOnly.contains("peers"));
    EXPECT_FALSE(peersOnly.contains("trackers"));
    EXPECT_FALSE(peersOnly.contains("pieces"));

    const lt::torrent_handle handle = harness.engine().handlesForTesting().at(*id);
    ASSERT_TRUE(harness.engine().setDownloadLimit(0, 0, &error)) << error;
    ASSERT_TRUE(harness.waitForTransfer(*id, [&](const nlohmann::json&) { return handle.status().is_finished; }).met);
    const nlohmann::json pieces = detailsOf(harness.engine(), *id, DetailKind::Pieces)["pieces"];
    const lt::torrent_status status = handle.status(lt::torrent_handle::query_pieces);
    EXPECT_EQ(pieces["count"], made.info->num_pieces());
    EXPECT_EQ(pieces["have"], hexOf(status.pieces));
    EXPECT_LT(status.num_pieces, made.info->num_pieces()) << "the bitfield would be all ones";
    const lt::file_storage& files = made.info->files();
    ASSERT_EQ(pieces["files"].size(), 3u);
    for (int file = 0; file < 3; ++file) {
        SCOPED_TRACE(file);
        const auto range = pieces["files"][file];
        EXPECT_EQ(range[0], static_cast<int>(files.map_file(lt::file_index_t(file), 0, 0).piece));
        EXPECT_EQ(range[1], static_cast<int>(files.map_file(lt::file_index_t(file),
                                                            files.file_size(lt::file_index_t(file)) - 1, 0).piece));
    }
}

TEST(TransferDetailsTest, trackersAreShownInWordsAsTheyAnswerFailAndGoSilent)
{
    EngineHarness harness;
    LoopbackTracker tracker;
    const MadeTorrent made = makeTorrent(harness.folder("made"), {.name = "tracked"});
    EngineError error;
    const auto id = harness.engine().addTorrentFile(made.torrentPath, harness.folder("down"), false, &error);
    ASSERT_TRUE(id) << error;
    EXPECT_EQ(detailsOf(harness.engine(), *id)["trackers"], nlohmann::json::array());
    EXPECT_FALSE(harness.engine().announceNow(*id, &error));
    EXPECT_EQ(error.description, "This transfer has no trackers.");
    const std::optional<std::string> magnet = harness.engine().magnetLink(*id, &error);
    ASSERT_TRUE(magnet) << error;
    EXPECT_EQ(magnet->rfind("magnet:?xt=urn:btih:" + *id, 0), 0u) << *magnet;
    EXPECT_NE(magnet->find("&dn=tracked"), std::string::npos) << *magnet;
    EXPECT_FALSE(harness.engine().magnetLink(std::string(40, '0'), &error));

    for (const std::string bad : {"ftp://127.0.0.1/announce", "http://", "http://127.0.0.1/a nnounce", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(harness.engine().addTracker(bad, *id, &error));
        EXPECT_EQ(error.description, "Enter a tracker address starting with http://, https:// or udp://.");
    }

    struct Step {
        std::string name;
        std::function<void()> act;
        std::string status;
        std::string message;
        int seeds = -1;
        int peers = -1;
    };
    KLVTorrentEngine& engine = harness.engine();
    const std::vector<Step> steps = {
        {"added to a paused transfer", [&] {
             tracker.answer(3, 5);
             ASSERT_TRUE(engine.addTracker(tracker.url(), *id, &error)) << error;
         }, "not contacted", ""},
        {"answers once the transfer runs", [&] { ASSERT_TRUE(engine.setPaused(false, *id, &error)) << error; },
         "working", "", 3, 5},
        {"fails with a message", [&] {
             tracker.failWith("torrent not registered");
             ASSERT_TRUE(engine.announceNow(*id, &error)) << error;
         }, "error", "torrent not registered"},
        {"answers again", [&] {
             tracker.answer(7, 1);
             ASSERT_TRUE(engine.announceNow(*id, &error)) << error;
         }, "working", "", 7, 1},
        {"goes silent", [&] {
             tracker.goSilent();
             ASSERT_TRUE(engine.announceNow(*id, &error)) << error;
         }, "updating", "", 7, 1}, // the last answer's counts stay while it waits
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        bool met = false;
        const nlohmann::json details = waitForDetails(harness, *id, [&](const nlohmann::json& d) {
            return d["trackers"].size() == 1 && d["trackers"][0]["status"] == step.status &&
                   d["trackers"][0]["message"] == step.message && d["trackers"][0]["seeds"] == step.seeds;
        }, &met);
        ASSERT_TRUE(met) << details.dump();
        const nlohmann::json& shown = details["trackers"][0];
        EXPECT_EQ(shown["url"], tracker.url());
        EXPECT_EQ(shown["tier"], 0);
        EXPECT_EQ(shown["peers"], step.peers);
        if (step.status == "working") {
            EXPECT_GT(shown["nextAnnounceIn"].get<int>(), 1700); // the tracker asked for 1,800 s
        }
    }

    EXPECT_FALSE(engine.addTracker(tracker.url(), *id, &error));
    EXPECT_EQ(error.description, "This transfer already uses that tracker.");
    ASSERT_TRUE(engine.removeTracker(tracker.url(), *id, &error)) << error;
    EXPECT_EQ(detailsOf(engine, *id)["trackers"], nlohmann::json::array());
    EXPECT_FALSE(engine.removeTracker(tracker.url(), *id, &error));
}

TEST(TransferDetailsTest, downloadInOrderFetchesEachFilesEdgesThenItsPiecesInOrderAndIsKept)
{
    EngineHarness harness;
    SeedPeer seed;
    constexpr int pieceCount = 64;
    const MadeTorrent made = makeTorrent(harness.folder("seed"),
                                         {.name = "movie", .fileSizes = {pieceCount * 16 * 1024}});
    seed.seed(made.info, made.savePath);
    EngineError error;
    const auto id = harness.engine().addTorrentFile(made.torrentPath, harness.folder("down"), false, &error);
    ASSERT_TRUE(id) << error;
    ASSERT_TRUE(harness.engine().setDownloadInOrder(true, *id, &error)) << error;

    const auto expectInOrder = [&](bool inOrder) {
        const lt::torrent_handle handle = harness.engine().handlesForTesting().at(*id);
        EXPECT_EQ(harness.engine().recordsForTesting().at(*id)["sequential"], inOrder);
        EXPECT_EQ(detailsOf(harness.engine(), *id)["downloadInOrder"], inOrder);
        std::vector<lt::download_priority_t> expected(pieceCount, lt::default_priority);
        if (inOrder)
            expected.front() = expected.back() = lt::top_priority;
        // Piece priorities are set on libtorrent's thread; a bounded wait for them to show.
        const bool shown = harness.waitForTransfer(*id, [&](const nlohmann::json&) {
            return handle.get_piece_priorities() == expected;
        }, std::chrono::seconds(5)).met;
        EXPECT_TRUE(shown) << "piece priorities not as expected";
    };
    {
        SCOPED_TRACE("set");
        expectInOrder(true);
    }
    harness.restart();
    {
        SCOPED_TRACE("after a restart");
        expectInOrder(true);
    }

    lt::settings_pack uploads;
    uploads.set_int(lt::settings_pack::alert_mask, lt::alert_category::upload);
    seed.session().apply_settings(uploads);
    ASSERT_TRUE(harness.engine().setDownloadLimit(200'000, 0, &error)) << error;
    ASSERT_TRUE(harness.engine().setPaused(false, *id, &error)) << error;
    ASSERT_TRUE(harness.engine().connectPeerHost("127.0.0.1", seed.port(), *id, &error)) << error;
    std::vector<int> order; // pieces in the order the seed first sent a block of them
    std::set<int> seen;
    const auto collect = [&] {
        std::vector<lt::alert*> alerts;
        seed.session().pop_alerts(&alerts);
        for (lt::alert* alert : alerts) {
            if (const auto* block = lt::alert_cast<lt::block_uploaded_alert>(alert)) {
                const int piece = static_cast<int>(block->piece_index);
                if (seen.insert(piece).second)
                    order.push_back(piece);
            }
        }
    };
    const auto done = harness.waitForState(*id, "seeding");
    collect();
    ASSERT_TRUE(done.met) << done.last.dump();
    ASSERT_EQ(order.size(), static_cast<std::size_t>(pieceCount));

    // The file's edges first, then the rest in order. Requests in flight together (and blocks that
    // timed out under the rate limit and were asked again) come a few places out of turn, so the
    // order is judged by quarters and by the mean displacement: a rarest-first order fails both.
    const auto position = [&](int piece) {
        return static_cast<int>(std::find(order.begin(), order.end(), piece) - order.begin());
    };
    EXPECT_LT(position(0), 3);
    EXPECT_LT(position(pieceCount - 1), 3);
    std::string shown;
    int displacement = 0, lastOfFirstQuarter = 0, firstOfLastQuarter = pieceCount;
    for (int piece = 1; piece < pieceCount - 1; ++piece) {
        displacement += std::abs(position(piece) - (piece + 1));
        if (piece <= pieceCount / 4)
            lastOfFirstQuarter = std::max(lastOfFirstQuarter, position(piece));
        if (piece >= pieceCount * 3 / 4)
            firstOfLastQuarter = std::min(firstOfLastQuarter, position(piece));
    }
    for (const int piece : order)
        shown += std::to_string(piece) + " ";
    EXPECT_LT(lastOfFirstQuarter, firstOfLastQuarter) << shown;
    EXPECT_LT(displacement, 3 * (pieceCount - 2)) << shown;

    ASSERT_TRUE(harness.engine().setDownloadInOrder(false, *id, &error)) << error;
    SCOPED_TRACE("turned off");
    expectInOrder(false);
}

TEST(TransferDetailsTest, eachFilesPiecesRunFromItsFirstByteToItsLastAndPadOrEmptyFilesHaveNone)
{
    // 16 KiB pieces throughout.
    struct Layout {
        const char* name;
        TorrentVersion version;
        std::vector<std::int64_t> sizes;
        std::vector<std::pair<int, int>> ranges; // per libtorrent file, pad files included
    };
    const std::vector<Layout> layouts = {
        {"a file inside one piece, an empty one, one ending on a piece's end", TorrentVersion::V1,
         {40'000, 8'000, 0, 17'536, 30'000}, {{0, 2}, {2, 2}, {-1, -1}, {2, 3}, {4, 5}}},
        {"one file over the whole torrent", TorrentVersion::V1, {100'000}, {{0, 6}}},
        {"one file of exactly one piece", TorrentVersion::V1, {16'384}, {{0, 0}}},
        {"pad files align each file to a piece, the last one too", TorrentVersion::Hybrid, {20'000, 5'000, 40'000},
         {{0, 1}, {-1, -1}, {2, 2}, {-1, -1}, {3, 5}, {-1, -1}}},
    };
    EngineHarness harness;
    int made = 0;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const MadeTorrent torrent = makeTorrent(harness.folder("layout" + std::to_string(made++)),
                                                {.version = layout.version, .name = "laid", .fileSizes = layout.sizes});
        EngineError error;
        const auto id = harness.engine().addTorrentFile(torrent.torrentPath, harness.folder("down"), false, &error);
        ASSERT_TRUE(id) << error;
        const nlohmann::json pieces = detailsOf(harness.engine(), *id, DetailKind::Pieces)["pieces"];
        ASSERT_EQ(pieces["files"].size(), layout.ranges.size()) << pieces.dump();
        for (std::size_t file = 0; file < layout.ranges.size(); ++file) {
            SCOPED_TRACE(file);
            EXPECT_EQ(pieces["files"][file][0], layout.ranges[file].first);
            EXPECT_EQ(pieces["files"][file][1], layout.ranges[file].second);
        }
        EXPECT_EQ(pieces["count"], torrent.info->num_pieces());
    }
}
