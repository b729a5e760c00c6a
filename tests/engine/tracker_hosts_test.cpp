// Each transfer's tracker hosts, as the snapshot and the changes carry them: from the trackers it
// was added with, after its trackers are edited, and after a restart.

#include "engine/tracker_hosts.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

using namespace kelvor::test;
using kelvor::engine::trackerHostOf;

TEST(TrackerHostsTest, theHostIsTheAddressesHostNameInLowerCase)
{
    const struct {
        const char* url;
        const char* host;
    } cases[] = {
        {"udp://Tracker.Example.org:6969/announce", "tracker.example.org"},
        {"http://tracker.example.org/announce?passkey=a:b", "tracker.example.org"},
        {"https://user:secret@tracker.example.org/announce", "tracker.example.org"},
        {"http://[::1]:8080/announce", "::1"},
        {"http://127.0.0.1", "127.0.0.1"},
        {"http://", ""},
        {"http://[::1/announce", ""},
        {"tracker.example.org/announce", ""},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(trackerHostOf(testCase.url), testCase.host) << testCase.url;
}

namespace {

std::vector<std::string> hostsIn(const nlohmann::json& transfer)
{
    if (!transfer.is_object() || !transfer.contains("trackerHosts"))
        return {};
    return transfer["trackerHosts"].get<std::vector<std::string>>();
}

nlohmann::json changedTransfer(KLVTorrentEngine& engine, const std::string& id)
{
    EngineError error;
    const auto text = engine.snapshotChangesJSON(&error);
    EXPECT_TRUE(text) << error;
    if (!text)
        return {};
    const nlohmann::json changes = nlohmann::json::parse(*text);
    for (const nlohmann::json& transfer : changes["torrents"]) {
        if (transfer["id"] == id)
            return transfer;
    }
    return {};
}

} // namespace

TEST(TrackerHostsTest, theSnapshotCarriesEachTransfersHostsThroughEditsAndARestart)
{
    EngineHarness harness;
    EngineError error;
    // Loopback trackers only, on ports nobody serves; the transfers stay paused besides.
    const std::string magnet = "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567"
                               "&tr=http%3A%2F%2FLOCALHOST%3A9%2Fannounce&tr=udp%3A%2F%2F127.0.0.1%3A9";
    const auto fromMagnet = harness.engine().addMagnet(magnet, harness.folder("down"), false, &error);
    ASSERT_TRUE(fromMagnet) << error;
    const MadeTorrent made = makeTorrent(harness.folder("made"), {.name = "untracked"});
    const auto fromFile = harness.engine().addTorrentFile(made.torrentPath, harness.folder("down"), false, &error);
    ASSERT_TRUE(fromFile) << error;

    const std::vector<std::string> magnetHosts = {"127.0.0.1", "localhost"};
    EXPECT_EQ(hostsIn(harness.transfer(*fromMagnet)), magnetHosts);
    EXPECT_EQ(hostsIn(harness.transfer(*fromFile)), std::vector<std::string>());

    // The changes show an edit at the next poll, without waiting for anything else to change.
    changedTransfer(harness.engine(), *fromFile);
    ASSERT_TRUE(harness.engine().addTracker("http://[::1]:9/announce", *fromFile, &error)) << error;
    EXPECT_EQ(hostsIn(changedTransfer(harness.engine(), *fromFile)), std::vector<std::string>{"::1"});
    ASSERT_TRUE(harness.engine().addTracker("udp://[::1]:10/announce", *fromFile, &error)) << error;
    ASSERT_TRUE(harness.engine().removeTracker("http://[::1]:9/announce", *fromFile, &error)) << error;
    EXPECT_EQ(hostsIn(harness.transfer(*fromFile)), std::vector<std::string>{"::1"});

    harness.restart();
    bool restored = harness.waitForTransfer(*fromFile, [](const nlohmann::json&) { return true; }).met &&
                    harness.waitForTransfer(*fromMagnet, [](const nlohmann::json&) { return true; }).met;
    ASSERT_TRUE(restored);
    EXPECT_EQ(hostsIn(harness.transfer(*fromMagnet)), magnetHosts);
    EXPECT_EQ(hostsIn(harness.transfer(*fromFile)), std::vector<std::string>{"::1"});
    ASSERT_TRUE(harness.engine().removeTracker("udp://[::1]:10/announce", *fromFile, &error)) << error;
    EXPECT_EQ(hostsIn(harness.transfer(*fromFile)), std::vector<std::string>());
}
