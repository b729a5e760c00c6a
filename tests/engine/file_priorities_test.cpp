// File priorities beside "don't download": what libtorrent is given, what the manifest keeps (with
// the mask older versions read), what the snapshot shows, and all of it again after a restart.

#include "engine/torrent_engine.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

using namespace kelvor::test;
using kelvor::engine::FilePriority;

namespace {

std::vector<int> libtorrentPriorities(KLVTorrentEngine& engine, const std::string& id)
{
    std::vector<int> values;
    for (const lt::download_priority_t priority : engine.handlesForTesting().at(id).get_file_priorities())
        values.push_back(static_cast<int>(static_cast<std::uint8_t>(priority)));
    return values;
}

// Each listed file's priority as the snapshot says it: "skipped", "low", "normal" or "high".
std::vector<std::string> shownPriorities(EngineHarness& harness, const std::string& id)
{
    std::vector<std::string> shown;
    const nlohmann::json transfer = harness.transfer(id);
    for (const nlohmann::json& file : transfer["files"])
        shown.push_back(!file["wanted"].get<bool>() ? "skipped" : file.value("priority", std::string("normal")));
    return shown;
}

} // namespace

TEST(FilePrioritiesTest, prioritiesReachLibtorrentAndTheManifestAndSurviveARestart)
{
    EngineHarness harness;
    const MadeTorrent made = makeTorrent(harness.folder("made"), {.name = "three", .fileSizes = {40'000, 40'000, 40'000}});
    EngineError error;
    const auto id = harness.engine().addTorrentFile(made.torrentPath, harness.folder("down"), false, &error);
    ASSERT_TRUE(id) << error;
    ASSERT_EQ(harness.transfer(*id)["files"].size(), 3u);

    ASSERT_TRUE(harness.engine().selectFilesWithPriorities({{0, FilePriority::high}, {1, FilePriority::low}}, *id, &error))
        << error;
    const std::vector<int> chosen = {7, 1, 0};
    const std::vector<std::string> shown = {"high", "low", "skipped"};
    EXPECT_EQ(libtorrentPriorities(harness.engine(), *id), chosen);
    EXPECT_EQ(harness.engine().recordsForTesting().at(*id)["fileMask"], "110");
    EXPECT_EQ(harness.engine().recordsForTesting().at(*id)["filePriorities"], "710");
    EXPECT_EQ(shownPriorities(harness, *id), shown);

    harness.restart();
    ASSERT_TRUE(harness.waitForTransfer(*id, [](const nlohmann::json& t) { return t["files"].size() == 3; }).met);
    EXPECT_EQ(libtorrentPriorities(harness.engine(), *id), chosen);
    EXPECT_EQ(shownPriorities(harness, *id), shown);

    // Back to the plain choice: the mask alone says it, as an older version writes it.
    ASSERT_TRUE(harness.engine().selectFiles({0, 2}, *id, &error)) << error;
    EXPECT_EQ(libtorrentPriorities(harness.engine(), *id), (std::vector<int>{4, 0, 4}));
    EXPECT_EQ(harness.engine().recordsForTesting().at(*id)["fileMask"], "101");
    EXPECT_FALSE(harness.engine().recordsForTesting().at(*id).contains("filePriorities"));
    EXPECT_EQ(shownPriorities(harness, *id), (std::vector<std::string>{"normal", "skipped", "normal"}));
}
