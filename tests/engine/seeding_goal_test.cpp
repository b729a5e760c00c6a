// Seeding goals over real peers: the engine seeds a complete payload to a libtorrent leecher on
// 127.0.0.1 and pauses the transfer once its goal is met.

#include "engine/seeding_goal_json.h"
#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/add_torrent_params.hpp>

#include <gtest/gtest.h>

#include <filesystem>

using namespace kelvor::test;
using kelvor::engine::SeedingGoal;

namespace {

SeedingGoal ratioGoal(double ratio)
{
    return {SeedingGoal::Kind::ratio, ratio, 0};
}

SeedingGoal timeGoal(std::int64_t minutes)
{
    return {SeedingGoal::Kind::time, 0, minutes};
}

class SeedingGoalTest : public ::testing::Test {
protected:
    // Adds the payload where it already lies, so the engine seeds it from the start.
    std::string addComplete()
    {
        EngineError error;
        const auto id = harness.engine().addTorrentFile(made.torrentPath, made.savePath, true, &error);
        EXPECT_TRUE(id) << error;
        return id.value_or("");
    }

    // A leecher of its own that downloads the whole payload from the engine.
    void leechFromEngine(const std::string& name)
    {
        SeedPeer& leecher = *leechers.emplace_back(std::make_unique<SeedPeer>());
        lt::add_torrent_params params;
        params.ti = std::make_shared<lt::torrent_info>(*made.info);
        params.save_path = harness.folder("leecher-" + name);
        lt::torrent_handle handle = leecher.session().add_torrent(params);
        const int port = harness.engine().sessionForTesting()->listen_port();
        handle.connect_peer({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    }

    const nlohmann::json& record(const std::string& id) { return harness.engine().recordsForTesting().at(id); }

    EngineHarness harness;
    std::vector<std::unique_ptr<SeedPeer>> leechers;
    MadeTorrent made = makeTorrent(harness.folder("data"), {.name = "shared", .fileSizes = {200'000}});
};

} // namespace

TEST(SeedingGoalValueTest, readsOnlyGoalsThatCanBeMet)
{
    struct Case {
        const char* json;
        std::optional<SeedingGoal> goal;
    };
    const std::vector<Case> cases = {
        {R"({"kind":"never"})", SeedingGoal{}},
        {R"({"kind":"ratio","ratio":2.5})", ratioGoal(2.5)},
        {R"({"kind":"time","minutes":90})", timeGoal(90)},
        {R"({"kind":"time","minutes":0})", timeGoal(0)},
        {R"({"kind":"ratio","ratio":0})", std::nullopt},
        {R"({"kind":"ratio","ratio":-1})", std::nullopt},
        {R"({"kind":"ratio"})", std::nullopt},
        {R"({"kind":"time","minutes":-5})", std::nullopt},
        {R"({"kind":"time","minutes":1.5})", std::nullopt},
        {R"({"kind":"sometimes"})", std::nullopt},
        {R"("ratio")", std::nullopt},
        {R"(2)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto goal = kelvor::engine::seedingGoalFromJSON(nlohmann::json::parse(c.json));
        EXPECT_EQ(goal, c.goal);
        if (goal)
            EXPECT_EQ(kelvor::engine::seedingGoalFromJSON(kelvor::engine::seedingGoalJSON(*goal)), goal);
    }
    // Nothing downloaded (the data was on disk): measured against the size.
    EXPECT_DOUBLE_EQ(kelvor::engine::goalRatio(400, 0, 200), 2.0);
    EXPECT_DOUBLE_EQ(kelvor::engine::goalRatio(400, 100, 200), 4.0);
    EXPECT_DOUBLE_EQ(kelvor::engine::goalRatio(400, 0, 0), 0.0);
}

TEST_F(SeedingGoalTest, aRatioMetByUploadingPausesAndResumingSeedsOnAcrossARestart)
{
    struct Case {
        const char* name;
        std::optional<SeedingGoal> byDefault;
        std::optional<SeedingGoal> own;
    };
    // Each case uploads the payload once more to a fresh leecher, so the ratio reached grows.
    const std::vector<Case> cases = {
        {"the default goal", ratioGoal(1.0), std::nullopt},
        {"its own goal over a default of never", SeedingGoal{}, ratioGoal(2.0)},
    };
    const std::string id = addComplete();
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(harness.waitForState(id, "seeding").met);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.engine().setDefaultSeedingGoal(*c.byDefault);
        EngineError error;
        ASSERT_TRUE(harness.engine().setSeedingGoal(c.own, id, &error)) << error;
        if (c.own)
            EXPECT_EQ(harness.transfer(id)["seedGoal"], kelvor::engine::seedingGoalJSON(*c.own));
        else
            EXPECT_FALSE(harness.transfer(id).contains("seedGoal"));
        if (harness.transfer(id)["state"] == "paused")
            ASSERT_TRUE(harness.engine().setPaused(false, id, &error)) << error;

        leechFromEngine(c.name);
        const auto met = harness.waitForState(id, "paused");
        ASSERT_TRUE(met.met) << met.last.dump();
        const SeedingGoal expected = c.own ? *c.own : *c.byDefault;
        EXPECT_EQ(met.last["seedGoalMet"], kelvor::engine::seedingGoalJSON(expected)) << met.last.dump();
        EXPECT_GE(met.last["uploadedBytes"].get<std::int64_t>(),
                  static_cast<std::int64_t>(expected.ratio * 200'000));
        EXPECT_EQ(record(id)["paused"], true);
        EXPECT_EQ(record(id)["seedGoalDone"], true);

        // Resumed: it seeds on, and is not stopped again by the goal it already met.
        ASSERT_TRUE(harness.engine().setPaused(false, id, &error)) << error;
        for (int poll = 0; poll < 3; ++poll) {
            const nlohmann::json now = harness.transfer(id);
            EXPECT_EQ(now["state"], "seeding") << now.dump();
            EXPECT_FALSE(now.contains("seedGoalMet")) << now.dump();
        }
    }

    // The goal and the fact that it was met survive a restart.
    harness.restart();
    const auto back = harness.waitForState(id, "seeding");
    ASSERT_TRUE(back.met) << back.last.dump();
    EXPECT_EQ(back.last["seedGoal"], kelvor::engine::seedingGoalJSON(ratioGoal(2.0)));
    EXPECT_EQ(record(id)["seedGoalDone"], true);

    // A goal given anew counts again: the ratio reached already meets it.
    EngineError error;
    ASSERT_TRUE(harness.engine().setSeedingGoal(ratioGoal(1.5), id, &error)) << error;
    const auto again = harness.waitForState(id, "paused");
    ASSERT_TRUE(again.met) << again.last.dump();
    EXPECT_EQ(again.last["seedGoalMet"], kelvor::engine::seedingGoalJSON(ratioGoal(1.5)));
}

TEST_F(SeedingGoalTest, timeGoalsAndNeverAndInvalidGoals)
{
    const std::string id = addComplete();
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(harness.waitForState(id, "seeding").met);

    EngineError error;
    EXPECT_FALSE(harness.engine().setSeedingGoal(ratioGoal(0), id, &error));
    EXPECT_EQ(error.code, EngineErrorCode::SeedingGoal);
    EXPECT_FALSE(harness.engine().setSeedingGoal(timeGoal(-1), id, &error));
    EXPECT_FALSE(harness.engine().setSeedingGoal(SeedingGoal{}, "no-such-transfer", &error));
    EXPECT_EQ(error.code, EngineErrorCode::Unavailable);
    // An invalid default is ignored; the default stays never.
    harness.engine().setDefaultSeedingGoal(ratioGoal(-3));
    // A far goal is not met.
    ASSERT_TRUE(harness.engine().setSeedingGoal(timeGoal(600), id, &error)) << error;
    for (int poll = 0; poll < 2; ++poll)
        EXPECT_EQ(harness.transfer(id)["state"], "seeding");

    // Zero minutes of seeding: met at once.
    ASSERT_TRUE(harness.engine().setSeedingGoal(timeGoal(0), id, &error)) << error;
    const auto met = harness.waitForState(id, "paused");
    ASSERT_TRUE(met.met) << met.last.dump();
    EXPECT_EQ(met.last["seedGoalMet"], kelvor::engine::seedingGoalJSON(timeGoal(0)));
    EXPECT_TRUE(met.last.contains("seedingSeconds"));

    // Paused by the user, the row does not claim a goal; "never" never pauses.
    ASSERT_TRUE(harness.engine().setSeedingGoal(SeedingGoal{}, id, &error)) << error;
    EXPECT_FALSE(harness.transfer(id).contains("seedGoalMet"));
    ASSERT_TRUE(harness.engine().setPaused(false, id, &error)) << error;
    for (int poll = 0; poll < 2; ++poll)
        EXPECT_EQ(harness.transfer(id)["state"], "seeding");
}

// A category's goal stands in for the default: one that pauses, and one that removes the
// transfer (its files stay) once met; a transfer's own goal still wins, and a nested category
// takes its parent's rules.
TEST_F(SeedingGoalTest, aCategoryGoalPausesOrRemovesAndKeepsTheFiles)
{
    const std::string id = addComplete();
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(harness.waitForState(id, "seeding").met);
    KLVTorrentEngine& engine = harness.engine();
    EngineError error;
    ASSERT_TRUE(engine.setCategoryRules("Linux", {timeGoal(10'000), false}, &error)) << error;
    ASSERT_TRUE(engine.setCategory("Linux/ISO", {id}, &error).empty()) << error;
    // Not met yet: seeding goes on.
    EXPECT_EQ(harness.transfer(id)["state"], "seeding");

    ASSERT_TRUE(engine.setCategoryRules("Linux", {timeGoal(0), true}, &error)) << error;
    ASSERT_TRUE(engine.setSeedingGoal(SeedingGoal{SeedingGoal::Kind::never, 0, 0}, id, &error)) << error;
    // Its own goal ("never") wins over the category's.
    for (int poll = 0; poll < 3; ++poll)
        EXPECT_EQ(harness.transfer(id)["state"], "seeding");
    ASSERT_TRUE(engine.setSeedingGoal(std::nullopt, id, &error)) << error;
    // Paused by one snapshot, gone before the next one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (engine.recordsForTesting().count(id) && std::chrono::steady_clock::now() < deadline) {
        harness.snapshot();
        engine.sessionForTesting()->wait_for_alert(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(engine.recordsForTesting().count(id), 0u);
    EXPECT_TRUE(harness.transfer(id).is_null());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(made.savePath) / "shared"));
    EXPECT_EQ(engine.categoryRules().at("Linux"), (KLVTorrentEngine::CategoryRules{timeGoal(0), true}));
}
