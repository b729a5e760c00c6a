// What the add and control operations refuse, and with which code and text.

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/read_only_mount.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvor::test;

namespace {

// Well formed, so when an add with it is refused the cause is the other argument or the state of
// the engine.
const std::string kValidMagnet = "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567";
const std::string kUnavailable = "This transfer is unavailable. Remove it and add its torrent again.";
// Ends before the reason, which varies with the content of the file, so it is compared as a
// prefix.
const std::string kCouldNotRead = "The torrent file could not be read: ";

// The code is either one of the engine's own small numbers or an errno value. The two ranges
// overlap (13 is the speed limit error here and EACCES on Linux), so a code means little without
// its text.
struct Expected {
    int code;
    std::string description;      // exact, or the start when `prefixOnly`
    bool prefixOnly = false;
};

// rfind with position 0 can match only at the start, so it gives 0 for a true prefix and npos
// otherwise. A prefix match must also be followed by something: a message that ends at the colon
// without a reason fails.
void expectError(const EngineError& error, const Expected& expected)
{
    EXPECT_EQ(error.code, expected.code) << error;
    if (expected.prefixOnly) {
        EXPECT_EQ(error.description.rfind(expected.description, 0), 0u) << error;
        EXPECT_GT(error.description.size(), expected.description.size()) << error;
    } else {
        EXPECT_EQ(error.description, expected.description) << error;
    }
}

// The ASSERT macros return from the function they stand in, so this helper has to be void, and a
// failure here does not by itself stop the test that called it.
void makeSizedFile(const std::string& path, off_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ASSERT_EQ(::ftruncate(fd, size), 0) << std::strerror(errno); // sparse: instant, no disk
    ::close(fd);
}

class AddInputTest : public ::testing::Test {
protected:
    // Must be declared before downloads, whose initializer calls it; members are initialized in
    // order of declaration.
    EngineHarness harness;
    std::string downloads = harness.folder("downloads");
};

// The magnet link is valid throughout, so only the folder can be at fault: a path that is not
// absolute, a path that runs into a plain file, or a place on a read-only mount.
TEST_F(AddInputTest, refusesBadDestinations)
{
    writeFile(harness.folder("plain-file"), "x");
    const std::string readOnly = harness.folder("read-only");
    // Created before the mount below, since nothing can be added under the folder once it is
    // read-only. The mount object lives until the end of the test.
    std::filesystem::create_directories(readOnly + "/inside");
    ReadOnlyMount mount(readOnly);

    struct Case {
        std::string destination;
        Expected expected;
        bool needsMount = false;
    };
    // The two read-only rows fail at different steps. "/inside" exists, so the check for write
    // access refuses it with the engine's code 4; "/new/folder" would have to be created first, so
    // the system's own EROFS comes through.
    const std::vector<Case> cases = {
        {"downloads", {4, "Choose an absolute download folder."}},
        {"", {4, "Choose an absolute download folder."}},
        {"./downloads", {4, "Choose an absolute download folder."}},
        {harness.folder("plain-file"), {ENOTDIR, std::strerror(ENOTDIR)}},
        {harness.folder("plain-file") + "/below", {ENOTDIR, std::strerror(ENOTDIR)}},
        {readOnly + "/inside", {4, "Kelvor cannot write to the selected download folder."}, true},
        {readOnly + "/new/folder", {EROFS, std::strerror(EROFS)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("destination \"" + c.destination + "\"");
        // Where the mount cannot be made, only the rows that depend on it are left out; the others
        // still run.
        if (c.needsMount && !mount.active()) {
            std::cout << "[  SKIPPED ] read-only destination: " << mount.refusal() << "\n";
            continue;
        }
        EngineError error;
        EXPECT_FALSE(harness.engine().addMagnet(kValidMagnet, c.destination, true, &error));
        expectError(error, c.expected);
        // Preparing a folder without adding anything has to refuse the same destinations as an
        // add.
        EXPECT_FALSE(harness.engine().prepareDestination(c.destination));
    }
    EXPECT_TRUE(harness.engine().recordsForTesting().empty());
}

// Adding and previewing must refuse a link alike, with the same code and text.
TEST_F(AddInputTest, refusesBadMagnetLinks)
{
    const std::string prefix = "Paste a valid magnet link beginning with magnet:?.";
    const std::string noHash = "This magnet link does not contain a valid BitTorrent info hash.";
    // The first five rows do not begin with "magnet:?" once blanks are trimmed: the second is
    // nothing but blanks, and the third lacks only the question mark. The other six pass that test
    // but carry no usable hash; for example, ten hex digits are too few, and urn:sha1 is another
    // kind of name even with forty digits behind it.
    const std::vector<std::pair<std::string, Expected>> cases = {
        {"", {7, prefix}},
        {" \u00a0\u2028 ", {7, prefix}},
        {"magnet:xt=urn:btih:0123456789abcdef0123456789abcdef01234567", {7, prefix}},
        {"http://example.invalid/?xt=urn:btih:0123456789abcdef0123456789abcdef01234567", {7, prefix}},
        {"0123456789abcdef0123456789abcdef01234567", {7, prefix}},
        {"magnet:?dn=only-a-name", {7, noHash}},
        {"magnet:?xt=urn:btih:0123456789", {7, noHash}},
        {"magnet:?xt=urn:btih:zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", {7, noHash}},
        {"magnet:?xt=urn:btih:0000000000000000000000000000000000000000", {7, noHash}},
        {"magnet:?xt=urn:sha1:0123456789abcdef0123456789abcdef01234567", {7, noHash}},
        {"magnet:?xt=urn:ed2k:0123456789abcdef0123456789abcdef", {7, noHash}},
    };
    for (const auto& [link, expected] : cases) {
        SCOPED_TRACE("link \"" + link + "\"");
        EngineError error;
        EXPECT_FALSE(harness.engine().addMagnet(link, downloads, true, &error));
        expectError(error, expected);
        EXPECT_FALSE(harness.engine().previewMagnet(link, downloads, &error));
        expectError(error, expected);
    }
    EXPECT_TRUE(harness.engine().recordsForTesting().empty());
}

// Covers three kinds of refusal: paths that are not regular files, files whose content does not
// parse, and files over the size limit.
TEST_F(AddInputTest, refusesBadTorrentFiles)
{
    const MadeTorrent made = makeTorrent(harness.folder("made"));
    const std::string folder = harness.folder("files");
    std::filesystem::create_directories(folder + "/a-folder.torrent");
    ASSERT_EQ(::mkfifo((folder + "/fifo.torrent").c_str(), 0600), 0) << std::strerror(errno);
    writeFile(folder + "/empty.torrent", "");
    // Half of a valid file starts as correct bencoding and then breaks off, so it gets further
    // into the parser than plain text does.
    writeFile(folder + "/truncated.torrent", std::string(made.bytes.data(), made.bytes.size() / 2));
    writeFile(folder + "/text.torrent", "this is not bencoded");
    // 64 × 1024 × 1024 = 67,108,864 bytes is the largest size allowed, and the next file is one
    // byte over. Together they pin the limit as inclusive.
    makeSizedFile(folder + "/limit.torrent", 67'108'864);
    makeSizedFile(folder + "/over.torrent", 67'108'865);

    const std::string tooLarge = "The torrent file is too large (maximum 64 MB).";
    struct Case {
        std::string path;
        std::optional<Expected> expected; // none: success or "could not be read", never too large
    };
    // Problems with the path itself keep their errno value; problems with the content or the size
    // use the engine's code 8, where only the text tells them apart.
    const std::vector<Case> cases = {
        {folder + "/missing.torrent", Expected{ENOENT, std::strerror(ENOENT)}},
        {folder + "/a-folder.torrent", Expected{EISDIR, std::strerror(EISDIR)}},
        // Neither may hang (a FIFO without a writer) or fill memory (an endless device).
        {folder + "/fifo.torrent", Expected{ENODEV, std::strerror(ENODEV)}},
        {"/dev/zero", Expected{ENODEV, std::strerror(ENODEV)}},
        {folder + "/empty.torrent", Expected{8, kCouldNotRead, true}},
        {folder + "/truncated.torrent", Expected{8, kCouldNotRead, true}},
        {folder + "/text.torrent", Expected{8, kCouldNotRead, true}},
        {folder + "/limit.torrent", std::nullopt},
        {folder + "/over.torrent", Expected{8, tooLarge}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("file " + c.path);
        EngineError error;
        const auto id = harness.engine().addTorrentFile(c.path, downloads, true, &error);
        if (c.expected) {
            EXPECT_FALSE(id);
            expectError(error, *c.expected);
        } else if (!id) {
            // The file at the limit holds only zero bytes, so failing to parse is acceptable.
            // Being called too large is not, as that would mean the limit is off by one.
            expectError(error, Expected{8, kCouldNotRead, true});
            EXPECT_NE(error.description, tooLarge);
        }
    }
    // A refused file leaves nothing behind in the state directory.
    EXPECT_TRUE(std::filesystem::is_empty(harness.stateDirectory() + "/torrents"));
}

// Goes from ids that name no transfer, through bad peers for a live one, to a stopped engine. The
// order matters: the live transfer is needed by the middle part, and nothing can be added after
// the shutdown.
TEST_F(AddInputTest, refusesUnknownRemovedAndClosedTransfers)
{
    auto& engine = harness.engine();
    // The last argument, false, adds the transfer paused.
    const auto live = engine.addMagnet(kValidMagnet, downloads, false);
    ASSERT_TRUE(live);
    const auto removed = engine.addMagnet(
        "magnet:?xt=urn:btih:1111111111111111111111111111111111111111", downloads, false);
    ASSERT_TRUE(removed);
    ASSERT_TRUE(engine.removeTorrent(*removed));

    // Has the form of a real id but was never added. With the removed id and the malformed one it
    // shows that all three get the same answer.
    const std::string unknown(40, 'a');
    const std::string peerText = "Enter a numeric peer address and a port between 1 and 65535.";
    using Operation = std::function<bool(const std::string& id, EngineError*)>;
    // Each operation takes the id and the error only, so the same table serves for the missing ids
    // here and for the live id after shutdown.
    const std::vector<std::pair<std::string, Operation>> operations = {
        {"selectFiles", [&](auto& id, auto* e) { return engine.selectFiles({0}, id, e); }},
        {"setPaused", [&](auto& id, auto* e) { return engine.setPaused(true, id, e); }},
        {"recheckTorrent", [&](auto& id, auto* e) { return engine.recheckTorrent(id, e); }},
        {"connectPeerHost", [&](auto& id, auto* e) { return engine.connectPeerHost("127.0.0.1", 6881, id, e); }},
    };
    // The explicit std::string keeps the three elements of one type, which the braced list needs.
    for (const auto& id : {unknown, *removed, std::string("not-an-id")}) {
        for (const auto& [name, operation] : operations) {
            SCOPED_TRACE(name + " of " + id);
            EngineError error;
            EXPECT_FALSE(operation(id, &error));
            expectError(error, {9, kUnavailable});
        }
        // Removal is kept out of the table because it shares code 9 but has its own text.
        SCOPED_TRACE("removeTorrent of " + id);
        EngineError error;
        EXPECT_FALSE(engine.removeTorrent(id, &error));
        expectError(error, {9, "This transfer is no longer in your library."});
    }

    // The peer address is checked only for a live transfer, and only numerically.
    const std::vector<std::pair<std::string, int>> badPeers = {
        {"localhost", 6881}, {"example.invalid", 6881}, {"127.0.0.1:6881", 6881}, {"", 6881},
        {"127.0.0.1", 0},    {"127.0.0.1", -1},         {"127.0.0.1", 65536},     {"::1", 70000}};
    for (const auto& [host, port] : badPeers) {
        SCOPED_TRACE("peer " + host + " port " + std::to_string(port));
        EngineError error;
        EXPECT_FALSE(engine.connectPeerHost(host, port, *live, &error));
        expectError(error, {16, peerText});
    }
    // Both ends of the port range are accepted, in IPv4 and IPv6. Success means the address was
    // taken; the test sets up no peer to answer there.
    EXPECT_TRUE(engine.connectPeerHost("127.0.0.1", 1, *live));
    EXPECT_TRUE(engine.connectPeerHost("::1", 65535, *live));

    // From here the stopped state must win over every other reason. The magnet link below is
    // already in the library and /dev/null is no torrent file, yet both calls report code 3, so
    // the check comes before the arguments are looked at.
    harness.shutdown();
    const Expected closed{3, "The torrent engine has stopped."};
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name + " after shutdown");
        EngineError error;
        EXPECT_FALSE(operation(*live, &error));
        expectError(error, closed);
    }
    EngineError error;
    EXPECT_FALSE(engine.removeTorrent(*live, &error));
    expectError(error, closed);
    EXPECT_FALSE(engine.addMagnet(kValidMagnet, downloads, true, &error));
    expectError(error, closed);
    EXPECT_FALSE(engine.addTorrentFile("/dev/null", downloads, true, &error));
    expectError(error, closed);
    EXPECT_FALSE(engine.setDownloadLimit(0, 0, &error));
    expectError(error, closed);
}

// The limits are passed as 64-bit numbers so that a value too large for 32 bits reaches the check
// whole.
TEST_F(AddInputTest, refusesSpeedLimitsOutsideTheRange)
{
    const std::string text = "Speed limits must be between zero and 2,147,483,647 bytes per second.";
    // 2,147,483,648 is one above the largest signed 32-bit value. Each side is tried alone, so a
    // check on only one of them fails. The last pair cut to 32 bits would become -1 and 0.
    const std::vector<std::pair<std::int64_t, std::int64_t>> refused = {
        {2'147'483'648, 0}, {0, 2'147'483'648}, {-1, 0}, {0, -1}, {INT64_MAX, INT64_MIN}};
    for (const auto& [download, upload] : refused) {
        SCOPED_TRACE(std::to_string(download) + " / " + std::to_string(upload));
        EngineError error;
        EXPECT_FALSE(harness.engine().setDownloadLimit(download, upload, &error));
        expectError(error, {13, text});
    }
    // The largest value and zero are both inside the range. The snapshot then has to show exactly
    // this pair.
    EXPECT_TRUE(harness.engine().setDownloadLimit(2'147'483'647, 0));
    const auto document = harness.snapshot();
    EXPECT_EQ(document["downloadLimit"], 2'147'483'647);
    EXPECT_EQ(document["uploadLimit"], 0);
}

} // namespace
