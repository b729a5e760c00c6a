/*
 * Tests writing files by way of a temporary and a rename, one at a time and in batches, and the
 * sweep for temporaries left by a process that died. Each test works in its own directory, then
 * compares the names found there with those expected, so a forgotten temporary shows up as an
 * extra name. Failures are provoked with a folder in the target's place or a parent that does not
 * exist.
 */
#include "engine/atomic_file.h"

#include "tests/support/descriptor_limit.h"
#include "tests/support/engine_error_printer.h"
#include "tests/support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kelvor::engine;
using namespace kelvor::test;

namespace {

// Sorted because a directory is listed in no particular order. Subfolders are named but not
// entered.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicFileTest, replacesTheFileAndLeavesNoTemporary)
{
    TemporaryDirectory temp;
    EngineError error;
    ASSERT_TRUE(writeFileAtomically(temp / "transfers.json", "old", &error)) << error;
    // The second write goes over an existing file, the first creates it.
    ASSERT_TRUE(writeFileAtomically(temp / "transfers.json", "new bytes", &error)) << error;
    EXPECT_EQ(readFile(temp / "transfers.json"), "new bytes");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"transfers.json"});
    // Readable and writable by the owner alone.
    EXPECT_EQ(fileMode(temp / "transfers.json"), 0600u);
}

TEST(AtomicFileTest, aFailedWriteReportsTheFileSystemErrorAndKeepsTheOldFile)
{
    TemporaryDirectory temp;
    writeFile(temp / "target", "old");
    // A folder in the target's place: the temporary is written, the rename over it fails.
    std::filesystem::create_directory(temp / "folder");
    writeFile(temp / "folder/inside", "kept");
    EngineError error;
    // The exact error is left open here; it only has to say something. The missing parent below
    // must give ENOENT.
    EXPECT_FALSE(writeFileAtomically(temp / "folder", "new", &error));
    EXPECT_NE(error.description, "");
    EXPECT_EQ(readFile(temp / "folder/inside"), "kept");
    EXPECT_FALSE(writeFileAtomically(temp / "missing/target", "new", &error));
    EXPECT_EQ(error.code, ENOENT);
    // The temporary made for the failed rename is gone as well.
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"folder", "target"}));
}

// Results come in the order of the writes, one for each, so an index links the two. The failing
// second entry must not stop those after it.
TEST(AtomicFileTest, batchReportsEachFileAndWritesTheRest)
{
    TemporaryDirectory temp;
    writeFile(temp / "b.resume", "old b");
    const std::vector<AtomicWrite> writes = {
        {temp / "a.resume", "a"}, {temp / "missing/x.resume", "x"}, {temp / "b.resume", "new b"},
        {temp / "a.resume", "a again"}};
    const auto results = writeFilesAtomically(writes);
    ASSERT_EQ(results.size(), writes.size());
    EXPECT_TRUE(results[0].durable());
    EXPECT_EQ(results[1].outcome, WriteOutcome::NotReplaced);
    // Checked first, because the next line reads through it.
    ASSERT_TRUE(results[1].error);
    EXPECT_EQ(results[1].error->code, ENOENT);
    EXPECT_TRUE(results[2].durable());
    EXPECT_TRUE(results[3].durable());
    EXPECT_EQ(readFile(temp / "a.resume"), "a again"); // later writes of one batch win
    EXPECT_EQ(readFile(temp / "b.resume"), "new b");
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"a.resume", "b.resume"}));
}

// More files than a desktop process may have open at once: the batch must not hold one
// descriptor per file until the end.
TEST(AtomicFileTest, aBatchLargerThanTheDescriptorLimitWritesEveryFile)
{
    TemporaryDirectory temp;
    std::vector<AtomicWrite> writes;
    for (int i = 0; i < 1500; ++i)
        writes.push_back({temp / (std::to_string(i) + ".resume"), "resume " + std::to_string(i)});
    std::vector<WriteResult> results;
    {
        // 1500 files against 1024 descriptors. The inner block ends the limit before the files are
        // read back.
        const DescriptorLimit limit(1024);
        results = writeFilesAtomically(writes);
    }
    ASSERT_EQ(results.size(), writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        ASSERT_TRUE(results[i].durable()) << writes[i].path << ": " << (results[i].error ? results[i].error->description : "");
        ASSERT_EQ(readFile(writes[i].path), writes[i].bytes);
    }
    EXPECT_EQ(namesIn(temp.path()).size(), writes.size()); // no temporary left
}

// A temporary is known by the marker inside its name, whatever file it was meant for. The finished
// manifest and the folder lack it and stay, so the count is 2.
TEST(AtomicFileTest, removesOnlyStaleTemporaries)
{
    TemporaryDirectory temp;
    writeFile(temp / "transfers.json", "kept");
    writeFile(temp / ("transfers.json" + std::string(kTemporaryMarker) + "a1B2c3"), "left by a crash");
    writeFile(temp / ("session.dat" + std::string(kTemporaryMarker) + "zzzzzz"), "left by a kill");
    std::filesystem::create_directory(temp / "torrents");
    EXPECT_EQ(removeStaleTemporaries(temp.path()), 2);
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"torrents", "transfers.json"}));
}
