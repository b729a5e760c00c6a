// A library larger than the usual desktop limit of 1,024 open files: every resume file is written
// by one periodic save and by the orderly save, and an idle library writes nothing at all.

#include "engine/torrent_engine.h"

#include "tests/support/descriptor_limit.h"
#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_test_fixture.h"
#include "tests/support/engine_waits.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <sys/stat.h>

using namespace kelvor::test;
using namespace std::chrono_literals;

namespace {

constexpr int kTransfers = 1'500;

} // namespace

class ResumeAtScaleTest : public EngineTest {
protected:
    void SetUp() override
    {
        std::vector<nlohmann::json> records;
        for (int i = 0; i < kTransfers; ++i) {
            const MadeTorrent t = makeTorrent(downloads(), {.name = "t" + std::to_string(i), .writePayload = false});
            state().writeTorrentFile(t);
            records.push_back(recordFor(t, {.paused = true, .addedAt = 1'700'000'000.0 + i}));
            m_ids.push_back(t.id);
        }
        state().writeManifest(records);
    }

    // Inode of each resume file present: an atomic replacement gives the file a new one.
    std::map<std::string, ino_t> resumeInodes() const
    {
        std::map<std::string, ino_t> inodes;
        for (const std::string& id : m_ids) {
            struct stat info {};
            if (::stat(const_cast<ResumeAtScaleTest*>(this)->state().pathForID(id, "resume").c_str(), &info) == 0)
                inodes[id] = info.st_ino;
        }
        return inodes;
    }

    std::vector<std::string> m_ids;
};

TEST_F(ResumeAtScaleTest, everyResumeFileIsWrittenWithinTheDesktopDescriptorLimit)
{
    const DescriptorLimit limit(1024);
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    ASSERT_EQ(engine->handlesForTesting().size(), std::size_t(kTransfers));
    auto offset = std::make_shared<std::chrono::seconds>(0);
    engine->setClockForTesting([offset] { return std::chrono::steady_clock::now() + *offset; });

    // One periodic save writes the resume file of every transfer, none of which had one.
    *offset = 21s;
    snapshotOf(*engine);
    ASSERT_TRUE(waitForEngine(*engine, [&] { return engine->resumeSavesOutstanding() == 0; }, 60s))
        << engine->resumeSavesOutstanding() << " outstanding";
    const std::map<std::string, ino_t> written = resumeInodes();
    EXPECT_EQ(written.size(), std::size_t(kTransfers));
    EXPECT_FALSE(snapshotOf(*engine).contains("error")) << snapshotOf(*engine).value("error", "");

    // Nothing changed: the next periodic saves replace no resume file, nor the manifest or
    // session.dat.
    const auto inodeOf = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const std::vector<std::string> stateFiles = {state().manifestPath(), stateDirectory() + "/session.dat"};
    std::vector<ino_t> stateInodes;
    for (const std::string& path : stateFiles)
        stateInodes.push_back(inodeOf(path));
    for (const auto later : {42s, 63s}) {
        SCOPED_TRACE(later.count());
        *offset = later;
        snapshotOf(*engine);
        ASSERT_TRUE(waitForEngine(*engine, [&] { return engine->resumeSavesOutstanding() == 0; }, 60s));
        EXPECT_EQ(resumeInodes(), written);
        for (std::size_t i = 0; i < stateFiles.size(); ++i) {
            EXPECT_NE(stateInodes[i], ino_t(0)) << stateFiles[i];
            EXPECT_EQ(inodeOf(stateFiles[i]), stateInodes[i]) << stateFiles[i];
        }
    }
    closeEngine(engine);

    // The orderly save asks every transfer whose resume file it has not seen on disk.
    for (const std::string& id : m_ids)
        std::filesystem::remove(state().pathForID(id, "resume"));
    engine = openEngine();
    ASSERT_TRUE(engine);
    EngineError error;
    EXPECT_TRUE(engine->shutdown(&error)) << error;
    EXPECT_EQ(resumeInodes().size(), std::size_t(kTransfers));
}
