// Adding transfers without peers: ids, duplicates, what the record keeps, and the undo of an add
// whose manifest write fails.

#include "engine/transfer_id.h"
#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/read_only_mount.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace kelvor::test;

namespace {

// A btmh hash is a multihash: 12 names SHA-256 and 20 is its length in hex, 32 bytes. The 64
// digits of the hash follow.
std::string v2MagnetFor(const MadeTorrent& made)
{
    const auto& v2 = made.info->info_hashes().v2;
    return "magnet:?xt=urn:btmh:1220" + kelvor::engine::hexOf(v2.data(), v2.size());
}

// The text before the hash is 20 characters long; a later test relies on this to cut the bare hash
// out of the link.
std::string v1MagnetFor(const MadeTorrent& made)
{
    const auto& v1 = made.info->info_hashes().v1;
    return "magnet:?xt=urn:btih:" + kelvor::engine::hexOf(v1.data(), v1.size());
}

class AddTest : public ::testing::Test {
protected:
    EngineHarness harness;
    std::string downloads = harness.folder("downloads");
    // Has a version 1 and a version 2 hash, so the same torrent can be named in two ways.
    MadeTorrent hybrid = makeTorrent(harness.folder("hybrid"),
                                     {.version = TorrentVersion::Hybrid, .name = "hybrid",
                                      .fileSizes = {40'000, 20'000}});
};

// The link is stored without the blanks around it but otherwise unchanged, down to its upper-case
// scheme, while the name and the folder in the record are decoded and normalized.
TEST_F(AddTest, keepsATrimmedLinkAsGivenAndParsesItsSchemeInAnyCase)
{
    const std::string hash = "0123456789abcdef0123456789abcdef01234567";
    const std::string link = "MAGNET:?xt=urn:btih:" + hash + "&dn=Some%20Name";
    // U+00A0, U+2028 and U+3000 arrive with pasted links, beside ASCII blanks.
    const std::string pasted = "\u00a0 \u2028\t" + link + " \u3000\r\n";
    // "new/.." cancels out and the closing slash goes, which leaves downloads/nested/folder.
    const std::string destination = downloads + "/new/../nested/folder/";
    EngineError error;
    // false means do not start, hence the paused record and state below.
    const auto id = harness.engine().addMagnet(pasted, destination, false, &error);
    ASSERT_TRUE(id) << error;
    EXPECT_EQ(*id, hash);
    const nlohmann::json& record = harness.engine().recordsForTesting().at(hash);
    EXPECT_EQ(record["magnet"], link);
    EXPECT_EQ(record["name"], "Some Name");
    EXPECT_EQ(record["savePath"], downloads + "/nested/folder");
    EXPECT_EQ(record["paused"], true);
    EXPECT_FALSE(record.contains("preview"));
    EXPECT_TRUE(std::filesystem::is_directory(downloads + "/nested/folder"));
    // Resume data for the new transfer has been asked for or is still owed.
    EXPECT_TRUE(harness.engine().pendingResumeForTesting().count(hash));
    EXPECT_EQ(harness.transfer(hash).value("state", ""), "paused");
}

// The name in a link is text for display only. It may hold slashes and dots, but it must be valid
// UTF-8 and must never act as a path.
TEST_F(AddTest, repairsTheDisplayNameAndNamesUnnamedLinks)
{
    // %2F decodes to a slash, and the lone byte FF is not valid UTF-8, so it becomes U+FFFD. A
    // link without a name gets a placeholder.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"1111111111111111111111111111111111111111", "&dn=%2F..%2Fescape%FF", "/../escape\uFFFD"},
        {"2222222222222222222222222222222222222222", "", "Retrieving torrent information…"},
    };
    for (const auto& [hash, name, expected] : cases) {
        SCOPED_TRACE(hash);
        EngineError error;
        // A preview is marked as such and not paused, since it has to run to obtain its metadata.
        const auto id = harness.engine().previewMagnet("magnet:?xt=urn:btih:" + hash + name, downloads, &error);
        ASSERT_TRUE(id) << error;
        const nlohmann::json& record = harness.engine().recordsForTesting().at(*id);
        EXPECT_EQ(record["name"], expected);
        EXPECT_EQ(record["preview"], true);
        EXPECT_EQ(record["paused"], false);
        EXPECT_EQ(harness.transfer(*id).value("state", ""), "metadata");
    }
    // The manifest holds the repaired name, so it is valid JSON; the name built no folder.
    EXPECT_NO_THROW(nlohmann::json::parse(readFile(harness.engine().manifestPath())));
    // Appended to the download folder, the name would climb out of it and land here.
    EXPECT_FALSE(std::filesystem::exists(harness.folder("escape\uFFFD")));
}

// The length of an id tells its kind: 20 bytes of version 1 hash give 40 hex digits, 32 bytes of
// version 2 give 64. A torrent with both goes by version 1.
TEST_F(AddTest, namesTransfersByVersion1HashElseVersion2)
{
    const auto v2Only = makeTorrent(harness.folder("v2"), {.version = TorrentVersion::V2, .name = "v2"});
    const auto v2Hash = v2Only.info->info_hashes().v2;
    const std::string v2Hex = kelvor::engine::hexOf(v2Hash.data(), v2Hash.size());

    const auto fromMagnet = harness.engine().addMagnet(v2MagnetFor(v2Only), downloads, false);
    ASSERT_TRUE(fromMagnet);
    EXPECT_EQ(*fromMagnet, v2Hex);
    EXPECT_EQ(fromMagnet->size(), 64u);
    EXPECT_TRUE(KLVTorrentEngine::validID(*fromMagnet));

    const auto fromFile = harness.engine().addTorrentFile(hybrid.torrentPath, downloads, false);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->size(), 40u);
    EXPECT_EQ(*fromFile, v1MagnetFor(hybrid).substr(20));
    // The torrent file is kept byte for byte, and its record has no link.
    EXPECT_EQ(readFile(harness.engine().pathForID(*fromFile, "torrent")),
              std::string(hybrid.bytes.begin(), hybrid.bytes.end()));
    EXPECT_FALSE(harness.engine().recordsForTesting().at(*fromFile).contains("magnet"));
}

// Comparing ids is not enough to find a duplicate. The hybrid added by its v2 magnet has a
// 64-digit id, while its file would get the 40-digit one, so both hashes have to be compared, in
// either order of adding.
TEST_F(AddTest, refusesTheSameTorrentUnderEitherHash)
{
    using Add = std::function<std::optional<std::string>(KLVTorrentEngine&, EngineError*)>;
    // Each way of adding has the same signature, so it can stand first or second in a case.
    const Add file = [&](auto& e, auto* error) { return e.addTorrentFile(hybrid.torrentPath, downloads, false, error); };
    const Add v1Magnet = [&](auto& e, auto* error) { return e.addMagnet(v1MagnetFor(hybrid), downloads, false, error); };
    const Add v2Magnet = [&](auto& e, auto* error) { return e.addMagnet(v2MagnetFor(hybrid), downloads, false, error); };
    const Add bothMagnet = [&](auto& e, auto* error) { return e.previewMagnet(magnetLinkFor(hybrid), downloads, error); };
    const std::vector<std::tuple<std::string, Add, Add>> cases = {
        {"file twice", file, file},
        {"v1 magnet, then file", v1Magnet, file},
        {"v2 magnet, then file", v2Magnet, file},
        {"file, then v2 magnet", file, v2Magnet},
        {"v2 magnet, then both-hash magnet", v2Magnet, bothMagnet},
        {"magnet twice", v1Magnet, v1Magnet},
    };
    for (const auto& [name, first, second] : cases) {
        SCOPED_TRACE(name);
        EngineError error;
        const auto id = first(harness.engine(), &error);
        ASSERT_TRUE(id) << error;
        // Taken between the two adds, to show that the refused one leaves the manifest as it was.
        const std::string manifest = readFile(harness.engine().manifestPath());
        EXPECT_FALSE(second(harness.engine(), &error));
        EXPECT_EQ(error.code, 5) << error;
        EXPECT_EQ(error.description, "This torrent is already in your library.");
        EXPECT_EQ(harness.engine().recordsForTesting().size(), 1u);
        EXPECT_EQ(readFile(harness.engine().manifestPath()), manifest);
        // The next case needs an empty library, both for its first add and for the count of one.
        ASSERT_TRUE(harness.engine().removeTorrent(*id));
    }
}

TEST_F(AddTest, undoesAnAddWhoseManifestCannotBeWritten)
{
    // The harness has already started its engine on the directory; only the writes from here on
    // fail.
    ReadOnlyMount mount(harness.stateDirectory());
    if (!mount.active())
        GTEST_SKIP() << "no read-only state directory: " << mount.refusal();
    EngineError error;
    EXPECT_FALSE(harness.engine().addMagnet(v1MagnetFor(hybrid), downloads, true, &error));
    EXPECT_EQ(error.code, EROFS) << error;
    EXPECT_EQ(error.description, "Couldn’t save transfers.json: " + std::string(std::strerror(EROFS))) << error;
    // An add touches the records, the handles, the pending resume data and the session. All four
    // have to be rolled back, or a transfer would run without being listed.
    EXPECT_TRUE(harness.engine().recordsForTesting().empty());
    EXPECT_TRUE(harness.engine().handlesForTesting().empty());
    EXPECT_TRUE(harness.engine().pendingResumeForTesting().empty());
    EXPECT_TRUE(harness.engine().sessionForTesting()->get_torrents().empty());
    // The torrent file of an add cannot be stored either, and nothing is left half-added.
    EXPECT_FALSE(harness.engine().addTorrentFile(hybrid.torrentPath, downloads, true, &error));
    // This add stops one step earlier, so the error names the torrent file and not the manifest.
    EXPECT_EQ(error.description, "Couldn’t save " + hybrid.id + ".torrent: " + std::string(std::strerror(EROFS)))
        << error;
    EXPECT_TRUE(harness.engine().sessionForTesting()->get_torrents().empty());
}

TEST_F(AddTest, anAddWhoseManifestCannotBeReplacedLeavesNoTorrentFileBehind)
{
    // A folder in the manifest's place: the torrent file is stored, the manifest is not.
    const std::string manifest = harness.engine().manifestPath();
    // A file cannot be renamed over a folder, and the entry inside keeps the folder from being
    // empty.
    std::filesystem::remove(manifest);
    std::filesystem::create_directories(manifest + "/in-the-way");
    EngineError error;
    EXPECT_FALSE(harness.engine().addTorrentFile(hybrid.torrentPath, downloads, true, &error));
    EXPECT_TRUE(harness.engine().recordsForTesting().empty());
    EXPECT_TRUE(harness.engine().sessionForTesting()->get_torrents().empty());
    // Stored before the manifest failed, so the undo has to delete it.
    EXPECT_FALSE(std::filesystem::exists(harness.engine().pathForID(hybrid.id, "torrent")));
}

} // namespace
