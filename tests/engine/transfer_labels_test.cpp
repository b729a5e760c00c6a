// Categories and tags on a thousand transfers at once: each call is one manifest write (counted
// by watching the state directory), the next snapshot shows it, and a restart reads it back. The
// manifest keeps the library's categories, and keys of its own it does not know, across writes.

#include "engine/torrent_engine.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_test_fixture.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/inotify.h>
#include <unistd.h>

using namespace kelvor::test;
using kelvor::engine::SeedingGoal;

namespace {

constexpr int kTransfers = 1'000;

// Counts the times transfers.json is replaced in its folder (every durable write renames a
// temporary over it).
class ManifestWriteCounter {
public:
    explicit ManifestWriteCounter(const std::string& folder)
        : _fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (_fd >= 0)
            ::inotify_add_watch(_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~ManifestWriteCounter()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    bool ready() const { return _fd >= 0; }
    // Writes seen since the last call.
    int take()
    {
        int writes = 0;
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t length = ::read(_fd, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && std::string(event->name) == "transfers.json")
                    ++writes;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return writes;
    }

private:
    int _fd;
};

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// id → the transfer's object in a snapshot document.
std::map<std::string, nlohmann::json> transfersOf(KLVTorrentEngine& engine)
{
    EngineError error;
    const std::optional<std::string> snapshot = engine.snapshotJSON(&error);
    EXPECT_TRUE(snapshot) << error;
    std::map<std::string, nlohmann::json> out;
    if (snapshot) {
        const nlohmann::json document = nlohmann::json::parse(*snapshot);
        for (const nlohmann::json& transfer : document["torrents"])
            out[transfer["id"].get<std::string>()] = transfer;
    }
    return out;
}

} // namespace

class TransferLabelsTest : public EngineTest {
protected:
    void SetUp() override
    {
        std::vector<nlohmann::json> records;
        for (int i = 0; i < kTransfers; ++i) {
            const MadeTorrent t = makeTorrent(downloads(), {.name = "t" + std::to_string(i), .writePayload = false});
            state().writeTorrentFile(t);
            nlohmann::json record = recordFor(t, {.paused = false, .addedAt = 1'700'000'000.0 + i});
            record["keptByALaterVersion"] = "yes";
            records.push_back(record);
            m_ids.push_back(t.id);
        }
        state().writeManifest(records);
        // A key of a later version at the top of the manifest.
        const std::string path = stateDirectory() + "/transfers.json";
        nlohmann::json manifest = nlohmann::json::parse(fileText(path));
        manifest["laterVersionKey"] = {{"x", 1}};
        std::ofstream(path) << manifest.dump();
    }

    std::vector<std::string> m_ids;
};

TEST_F(TransferLabelsTest, aThousandTransfersChangeWithOneManifestWriteEachAndComeBackAfterARestart)
{
    KLVTorrentEngine* engine = openEngine();
    ASSERT_NE(engine, nullptr);
    ManifestWriteCounter writes(stateDirectory());
    ASSERT_TRUE(writes.ready());
    EngineError error;

    ASSERT_TRUE(engine->setPaused(true, m_ids, &error).empty()) << error;
    EXPECT_EQ(writes.take(), 1);
    ASSERT_TRUE(engine->setCategory("Films/HD", m_ids, &error).empty()) << error;
    EXPECT_EQ(writes.take(), 1);
    ASSERT_TRUE(engine->addTags({"linux", "iso", "linux"}, m_ids, &error).empty()) << error;
    EXPECT_EQ(writes.take(), 1);
    const std::vector<std::string> some(m_ids.begin(), m_ids.begin() + 10);
    ASSERT_TRUE(engine->removeTags({"iso"}, some, &error).empty()) << error;
    EXPECT_EQ(writes.take(), 1);
    // An id not in the library is returned; the others change all the same.
    EXPECT_EQ(engine->setCategory("Music", {m_ids[10], "0000000000000000000000000000000000000000"}, &error),
              std::vector<std::string>({"0000000000000000000000000000000000000000"}));
    EXPECT_EQ(writes.take(), 1);
    ASSERT_TRUE(engine->setCategories({{"Films", "/srv/films"}, {"Films/HD", "/srv/hd"}}, &error)) << error;
    EXPECT_EQ(writes.take(), 1);
    // Goals and limits for the whole selection, one write each.
    ASSERT_TRUE(engine->setSeedingGoal(SeedingGoal{SeedingGoal::Kind::ratio, 2.0, 0}, m_ids, &error).empty()) << error;
    EXPECT_EQ(writes.take(), 1);
    ASSERT_TRUE(engine->setTransferLimits(100'000, 50'000, m_ids, &error).empty()) << error;
    EXPECT_EQ(writes.take(), 1);
    EXPECT_EQ(engine->setSeedingGoal(SeedingGoal{SeedingGoal::Kind::ratio, -1, 0}, some, &error), some);
    EXPECT_EQ(writes.take(), 0);

    const auto check = [&](KLVTorrentEngine& e) {
        const auto transfers = transfersOf(e);
        ASSERT_EQ(transfers.size(), std::size_t(kTransfers));
        for (int i = 0; i < kTransfers; ++i) {
            const nlohmann::json& transfer = transfers.at(m_ids[i]);
            EXPECT_EQ(transfer["state"], "paused");
            EXPECT_EQ(transfer["category"], i == 10 ? "Music" : "Films/HD");
            EXPECT_EQ(transfer["tags"], i < 10 ? nlohmann::json({"linux"}) : nlohmann::json({"iso", "linux"}));
            EXPECT_EQ(transfer["seedGoal"]["kind"], "ratio");
            EXPECT_EQ(transfer["downloadLimit"], 100'000);
            EXPECT_EQ(transfer["uploadLimit"], 50'000);
        }
        EXPECT_EQ(e.categories(), (std::map<std::string, std::string>{{"Films", "/srv/films"}, {"Films/HD", "/srv/hd"}}));
    };
    check(*engine);
    // Shown by the changes document's next poll too, for every transfer.
    EngineError changesError;
    engine->snapshotChangesJSON(&changesError);
    ASSERT_TRUE(engine->setCategory("", some, &error).empty()) << error;
    const nlohmann::json changes = nlohmann::json::parse(*engine->snapshotChangesJSON(&changesError));
    int uncategorised = 0;
    for (const nlohmann::json& transfer : changes["torrents"])
        uncategorised += !transfer.contains("category");
    EXPECT_EQ(uncategorised, 10);
    ASSERT_TRUE(engine->setCategory("Films/HD", some, &error).empty()) << error;

    closeEngine(engine);
    const nlohmann::json manifest = nlohmann::json::parse(fileText(stateDirectory() + "/transfers.json"));
    EXPECT_EQ(manifest["laterVersionKey"], nlohmann::json({{"x", 1}}));
    EXPECT_EQ(manifest["torrents"][0]["keptByALaterVersion"], "yes");
    KLVTorrentEngine* reopened = openEngine();
    ASSERT_NE(reopened, nullptr);
    check(*reopened);
}
