// Torrents made of the user's own files: the same metadata libtorrent makes from the same input,
// every kind loadable, the new seed serving its folder to a fresh leecher on 127.0.0.1.

#include "engine/torrent_creator.h"
#include "engine/transfer_id.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/engine_waits.h"
#include "tests/support/temporary_directory.h"

#include <libtorrent/bdecode.hpp>
#include <libtorrent/create_torrent.hpp>
#include <libtorrent/torrent_info.hpp>
#include <libtorrent/read_resume_data.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvor::engine;
using namespace kelvor::test;
namespace fs = std::filesystem;

namespace {

std::string patterned(std::size_t size, char seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 31 + i / 977);
    return bytes;
}

void makeSparse(const std::string& path, std::int64_t size)
{
    fs::create_directories(fs::path(path).parent_path());
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, size), 0);
    // A few real bytes in the middle, so that not every piece of the big file is the same.
    const std::string marker = "kelvor";
    ASSERT_EQ(::pwrite(fd, marker.data(), marker.size(), size / 2), static_cast<ssize_t>(marker.size()));
    ::close(fd);
}

// A folder with nested folders, empty files, and files the default filter leaves out.
void makeShare(const std::string& root)
{
    writeFile(root + "/readme.txt", patterned(1'000, 'a'));
    writeFile(root + "/music/album/track 1.flac", patterned(70'000, 'b'));
    writeFile(root + "/music/album/track 2.flac", patterned(33'333, 'c'));
    writeFile(root + "/music/empty.txt", "");
    writeFile(root + "/empty at top", "");
    writeFile(root + "/.hidden", "secret");
    writeFile(root + "/music/.cache/thumbs", "cached");
    writeFile(root + "/movie.mkv.part", patterned(10'000, 'd'));
    writeFile(root + "/notes.txt~", "backup");
}

// What libtorrent itself makes of the same input with the same options.
lt::torrent_info libtorrentsOwn(const std::string& source, int pieceSize, lt::create_flags_t flags,
                                const std::set<std::string>& leftOut, bool isPrivate = false)
{
    lt::file_storage files;
    lt::add_files(files, source, [&](const std::string& path) {
        return !leftOut.count(fs::path(path).filename().string());
    }, flags);
    lt::create_torrent torrent(files, pieceSize, flags);
    torrent.set_priv(isPrivate);
    // More hashing threads change only how fast the reference is made, not what it holds.
    lt::settings_pack settings;
    settings.set_int(lt::settings_pack::hashing_threads, 8);
    lt::set_piece_hashes(torrent, fs::path(source).parent_path().string(), settings, [](lt::piece_index_t) {});
    std::vector<char> bytes;
    lt::bencode(std::back_inserter(bytes), torrent.generate());
    return lt::torrent_info(bytes, lt::from_span);
}

lt::torrent_info loaded(const CreatedTorrent& created)
{
    return lt::torrent_info(created.bytes, lt::from_span);
}

const std::set<std::string> kLeftOutNames = {".hidden", ".cache", "movie.mkv.part", "notes.txt~"};

std::set<std::string> pathsIn(const lt::torrent_info& info)
{
    std::set<std::string> paths;
    for (const lt::file_index_t index : info.files().file_range()) {
        if (!info.files().pad_file_at(index))
            paths.insert(info.files().file_path(index));
    }
    return paths;
}

} // namespace

TEST(TorrentCreatorTest, AutomaticPieceSizeKeepsTorrentsNearTwoThousandPieces)
{
    const struct {
        std::int64_t total;
        int expected;
    } cases[] = {
        {1, 16 * 1024},
        {32LL * 1024 * 1024, 16 * 1024},          // exactly 2,048 pieces of 16 KiB
        {32LL * 1024 * 1024 + 1, 32 * 1024},
        {700LL * 1000 * 1000, 512 * 1024},
        {1LL << 30, 512 * 1024},
        {(1LL << 30) + 1, 1024 * 1024},
        {5LL << 30, 4 * 1024 * 1024},
        {1LL << 40, 16 * 1024 * 1024},            // capped: metadata of a terabyte stays under 1.3 MB
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(automaticPieceSize(c.total), c.expected);
    }
}

TEST(TorrentCreatorTest, HiddenAndTemporaryNames)
{
    const struct {
        const char* name;
        bool leftOut;
    } cases[] = {
        {".git", true}, {".DS_Store", true}, {"draft.txt~", true}, {"movie.mkv.PART", true},
        {"setup.exe.crdownload", true}, {"file.!ut", true}, {"x.tmp", true}, {".x.swp", true},
        {"movie.mkv", false}, {"part", false}, {"a.partition", false}, {"temp", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isHiddenOrTemporaryName(c.name), c.leftOut);
    }
}

// The big file is sparse: hashing it reads zeros from the page cache, not the disk.
TEST(TorrentCreatorTest, FolderWithNestedEmptyAndHugeFilesMatchesLibtorrentsOwn)
{
    TemporaryDirectory directory;
    const std::string root = directory / "share";
    makeShare(root);
    makeSparse(root + "/disc/image.iso", (4LL << 30) + 12'345);

    EngineError error;
    const auto created = createTorrent({.sourcePath = root + "/"}, nullptr, nullptr, &error);
    ASSERT_TRUE(created) << error;
    const std::int64_t total = 1'000 + 70'000 + 33'333 + (4LL << 30) + 12'345;
    EXPECT_EQ(created->totalSize, total);
    EXPECT_EQ(created->pieceSize, automaticPieceSize(total));
    EXPECT_EQ(created->name, "share");
    EXPECT_EQ(created->savePath, directory.path());
    EXPECT_EQ(created->fileCount, 6);

    const lt::torrent_info reference = libtorrentsOwn(root, created->pieceSize, {}, kLeftOutNames);
    EXPECT_TRUE(created->hashes.has_v1());
    EXPECT_TRUE(created->hashes.has_v2());
    EXPECT_EQ(created->hashes, reference.info_hashes());
    EXPECT_EQ(loaded(*created).info_hashes(), reference.info_hashes());
    EXPECT_EQ(pathsIn(loaded(*created)), pathsIn(reference));
    EXPECT_TRUE(pathsIn(reference).count("share/music/empty.txt"));
}

TEST(TorrentCreatorTest, EachKindLoadsWithTheExpectedHashesAndOptions)
{
    TemporaryDirectory directory;
    const std::string root = directory / "share";
    makeShare(root);
    const struct {
        TorrentKind kind;
        lt::create_flags_t flags;
        bool v1;
        bool v2;
    } cases[] = {
        {TorrentKind::hybrid, {}, true, true},
        {TorrentKind::v1Only, lt::create_torrent::v1_only, true, false},
        {TorrentKind::v2Only, lt::create_torrent::v2_only, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TorrentCreationOptions options;
        options.sourcePath = root;
        options.kind = c.kind;
        options.pieceSize = 32 * 1024;
        options.isPrivate = true;
        options.comment = "Holiday pictures";
        options.trackerTiers = {{"http://127.0.0.1:1/announce", "http://127.0.0.1:2/announce"},
                                {"udp://127.0.0.1:3"}};
        options.webSeeds = {"http://127.0.0.1:4/files/"};
        int lastDone = 0, lastTotal = 0;
        EngineError error;
        const auto created = createTorrent(options, [&](int done, int total) {
            EXPECT_GT(done, lastDone);
            lastDone = done;
            lastTotal = total;
        }, nullptr, &error);
        ASSERT_TRUE(created) << error;

        const lt::torrent_info info = loaded(*created);
        const lt::torrent_info reference = libtorrentsOwn(root, 32 * 1024, c.flags, kLeftOutNames, true);
        EXPECT_EQ(info.info_hashes(), reference.info_hashes());
        EXPECT_EQ(info.info_hashes().has_v1(), c.v1);
        EXPECT_EQ(info.info_hashes().has_v2(), c.v2);
        EXPECT_EQ(lastDone, lastTotal);
        EXPECT_EQ(lastTotal, info.num_pieces());
        EXPECT_EQ(info.piece_length(), 32 * 1024);
        EXPECT_TRUE(info.priv());
        EXPECT_EQ(info.comment(), "Holiday pictures");
        EXPECT_EQ(info.creator(), "Kelvor");
        // Within a tier the order is the client's to shuffle; the tiers are what must hold.
        std::set<std::pair<int, std::string>> trackers;
        for (const lt::announce_entry& tracker : info.trackers())
            trackers.emplace(tracker.tier, tracker.url);
        EXPECT_EQ(trackers, (std::set<std::pair<int, std::string>>{{0, "http://127.0.0.1:1/announce"},
                                                                   {0, "http://127.0.0.1:2/announce"},
                                                                   {1, "udp://127.0.0.1:3"}}));
        EXPECT_EQ(info.trackers().back().tier, 1);
        ASSERT_EQ(info.web_seeds().size(), 1u);
        EXPECT_EQ(info.web_seeds()[0].url, "http://127.0.0.1:4/files/");
    }
}

TEST(TorrentCreatorTest, OneFileAndTheFilterSwitch)
{
    TemporaryDirectory directory;
    makeShare(directory / "share");
    writeFile(directory / ".dotfile", patterned(5'000, 'e'));
    const struct {
        std::string source;
        bool skip;
        std::size_t files;
    } cases[] = {
        {directory / "share", true, 5},
        {directory / "share", false, 9},
        // The chosen item itself is taken even when its own name is hidden.
        {directory / ".dotfile", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source + (c.skip ? " skipping" : " keeping"));
        EngineError error;
        const auto created = createTorrent({.sourcePath = c.source, .skipHiddenAndTemporary = c.skip}, nullptr,
                                           nullptr, &error);
        ASSERT_TRUE(created) << error;
        EXPECT_EQ(pathsIn(loaded(*created)).size(), c.files);
        EXPECT_EQ(created->savePath, directory.path());
    }
}

TEST(TorrentCreatorTest, RefusesWhatCannotBeShared)
{
    TemporaryDirectory directory;
    fs::create_directories(directory / "empty folder");
    writeFile(directory / "only hidden/.a", "x");
    writeFile(directory / "only empty/a", "");
    writeFile(directory / "file", "data");
    const struct {
        std::string source;
        int pieceSize;
        std::string text;
    } cases[] = {
        {"relative/path", 0, "Choose a file or folder to share."},
        {"", 0, "Choose a file or folder to share."},
        {directory / "missing", 0, "The file or folder to share could not be found."},
        {directory / "empty folder", 0, "There are no files to share in this folder."},
        {directory / "only hidden", 0, "There are no files to share in this folder."},
        {directory / "only empty", 0, "The files to share are all empty."},
        {directory / "file", 48 * 1024, "Choose a piece size that is a power of two from 16 KiB to 32 MiB."},
        {directory / "file", 8 * 1024, "Choose a piece size that is a power of two from 16 KiB to 32 MiB."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EngineError error;
        EXPECT_FALSE(createTorrent({.sourcePath = c.source, .pieceSize = c.pieceSize}, nullptr, nullptr, &error));
        EXPECT_EQ(error.code, EngineErrorCode::Creation);
        EXPECT_EQ(error.description, c.text);
    }
}

TEST(TorrentCreatorTest, CancelEndsTheHashingEarly)
{
    TemporaryDirectory directory;
    makeSparse(directory / "big.bin", 512LL << 20);
    std::atomic<bool> cancel = false;
    int calls = 0, lastTotal = 0;
    EngineError error;
    const auto created = createTorrent({.sourcePath = directory / "big.bin", .pieceSize = 16 * 1024},
                                       [&](int, int total) {
                                           ++calls;
                                           lastTotal = total;
                                           cancel = true;
                                       },
                                       &cancel, &error);
    EXPECT_FALSE(created);
    EXPECT_EQ(error.code, EngineErrorCode::CreationCancelled);
    EXPECT_EQ(error.description, "Torrent creation was cancelled.");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastTotal, 32768);
}

// Links are kept out rather than followed: a link to ".." once nested dozens of copies of the
// folder, a link elsewhere published what was never chosen. FIFOs and sockets would block the
// hashing; they are left out and counted too.
TEST(TorrentCreatorTest, LeavesOutLinksAndSpecialFilesAndCountsThem)
{
    TemporaryDirectory directory;
    const std::string share = directory / "share";
    writeFile(share + "/a.txt", patterned(3'000, 'a'));
    writeFile(share + "/sub/b.txt", patterned(2'000, 'b'));
    writeFile(directory / "elsewhere/private.txt", "not chosen");
    fs::create_directory_symlink("..", share + "/up");
    fs::create_directory_symlink("../..", share + "/sub/way-up");
    fs::create_directory_symlink(directory / "elsewhere", share + "/other");
    fs::create_symlink(share + "/a.txt", share + "/a-again.txt");
    ASSERT_EQ(::mkfifo((share + "/pipe").c_str(), 0600), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = share + "/sock";
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    for (const TorrentKind kind : {TorrentKind::hybrid, TorrentKind::v1Only}) {
        EngineError error;
        const auto created = createTorrent({.sourcePath = share, .kind = kind}, nullptr, nullptr, &error);
        ASSERT_TRUE(created) << error;
        EXPECT_EQ(pathsIn(loaded(*created)), (std::set<std::string>{"share/a.txt", "share/sub/b.txt"}));
        EXPECT_EQ(created->fileCount, 2);
        EXPECT_EQ(created->totalSize, 5'000);
        EXPECT_EQ(created->linksLeftOut, 4);
        EXPECT_EQ(created->specialFilesLeftOut, 2);
        EXPECT_EQ(created->loopsLeftOut, 0);
    }
    ::close(listening);
}

// A folder mounted again below itself is entered once. Needs a private mount namespace (root).
TEST(TorrentCreatorTest, EntersABindMountedAncestorOnlyOnce)
{
    TemporaryDirectory directory;
    const std::string share = directory / "share";
    writeFile(share + "/a.txt", patterned(3'000, 'a'));
    fs::create_directories(share + "/inner/again");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 3: no namespace here; otherwise 0 on the expected result.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(share.c_str(), (share + "/inner/again").c_str(), nullptr, MS_BIND, nullptr) != 0)
            ::_exit(3);
        const auto created = createTorrent({.sourcePath = share}, nullptr, nullptr, nullptr);
        ::_exit(created && created->fileCount == 1 && created->loopsLeftOut == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "no private mount namespace here (needs root)";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Cancel reaches the walk too, not only the hashing: a huge tree no longer holds quit up.
TEST(TorrentCreatorTest, CancelEndsTheWalkAtTheNextEntry)
{
    TemporaryDirectory directory;
    for (int i = 0; i < 50; ++i)
        writeFile(directory / ("share/f" + std::to_string(i)), "x");
    std::atomic<bool> cancel = false;
    int found = 0;
    EngineError error;
    const auto created = createTorrent({.sourcePath = directory / "share", .walkProgress = [&](int count) {
                                            found = count;
                                            cancel = true;
                                        }},
                                       nullptr, &cancel, &error);
    EXPECT_FALSE(created);
    EXPECT_EQ(error.code, EngineErrorCode::CreationCancelled);
    EXPECT_EQ(found, 1);
}

// Private trackers ask for a "source" in the info dictionary, so that their torrent differs.
TEST(TorrentCreatorTest, WritesTheSourceEntryIntoTheInfoDictionary)
{
    TemporaryDirectory directory;
    writeFile(directory / "film.mkv", patterned(40'000, 'f'));
    const auto plain = createTorrent({.sourcePath = directory / "film.mkv"}, nullptr, nullptr, nullptr);
    const auto marked = createTorrent({.sourcePath = directory / "film.mkv", .source = "TRK"}, nullptr, nullptr, nullptr);
    ASSERT_TRUE(plain && marked);
    const lt::torrent_info info = loaded(*marked);
    const lt::bdecode_node dictionary = lt::bdecode(info.info_section());
    EXPECT_EQ(dictionary.dict_find_string_value("source"), "TRK");
    EXPECT_EQ(marked->hashes, info.info_hashes());
    EXPECT_NE(marked->hashes, plain->hashes);
}

// The new seed never checks its data and serves the folder, empty files included, to a leecher
// that has nothing.
TEST(TorrentCreatorTest, NewSeedServesItsFolderToAFreshLeecher)
{
    EngineHarness seed;
    EngineHarness leecher;
    const std::string root = seed.folder("mine/share");
    makeShare(root);
    writeFile(root + "/video/clip.mp4", patterned(400'000, 'f'));

    EngineError error;
    const auto created = createTorrent({.sourcePath = root, .kind = TorrentKind::hybrid}, nullptr, nullptr, &error);
    ASSERT_TRUE(created) << error;
    const auto seedID = seed.engine().addCreatedTorrent(created->bytes, created->savePath, &error);
    ASSERT_TRUE(seedID) << error;
    EXPECT_EQ(*seedID, hexOf(created->hashes.v1.data(), created->hashes.v1.size()));
    EXPECT_TRUE(fileExists(seed.engine().pathForID(*seedID, "torrent")));

    std::vector<std::string> states;
    const auto seeding = seed.waitForTransfer(*seedID, [&](const nlohmann::json& transfer) {
        const std::string state = transfer.value("state", "");
        if (states.empty() || states.back() != state)
            states.push_back(state);
        return state == "seeding";
    });
    ASSERT_TRUE(seeding.met) << seeding.last.dump();
    EXPECT_EQ(std::count(states.begin(), states.end(), "checking"), 0) << testing::PrintToString(states);
    EXPECT_EQ(seeding.last.value("progress", 0.0), 1.0);

    const std::string torrentPath = leecher.folder("share.torrent");
    writeFile(torrentPath, created->bytes);
    const std::string downloads = leecher.folder("downloads");
    const auto leechID = leecher.engine().addTorrentFile(torrentPath, downloads, true, &error);
    ASSERT_TRUE(leechID) << error;
    ASSERT_EQ(*leechID, *seedID);
    ASSERT_TRUE(leecher.engine().connectPeerHost("127.0.0.1", seed.engine().sessionForTesting()->listen_port(),
                                                 *leechID, &error))
        << error;
    // Both sides are polled: the seed's snapshots drain its alerts while it serves.
    const auto done = leecher.waitForTransfer(*leechID, [&](const nlohmann::json& transfer) {
        seed.snapshot();
        return transfer.value("state", "") == "seeding";
    });
    ASSERT_TRUE(done.met) << done.last.dump();

    for (const std::string& path : pathsIn(lt::torrent_info(created->bytes, lt::from_span))) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(fileExists(downloads + "/" + path));
        EXPECT_EQ(readFile(downloads + "/" + path), readFile(created->savePath + "/" + path));
    }
    EXPECT_FALSE(fileExists(downloads + "/share/.hidden"));
}

// After a restart the new seed comes back from its resume data, still seeding, without hashing
// its files.
TEST(TorrentCreatorTest, NewSeedStaysASeedAcrossARestart)
{
    EngineHarness seed;
    const std::string root = seed.folder("mine/share");
    makeShare(root);
    EngineError error;
    const auto created = createTorrent({.sourcePath = root}, nullptr, nullptr, &error);
    ASSERT_TRUE(created) << error;
    const auto id = seed.engine().addCreatedTorrent(created->bytes, created->savePath, &error);
    ASSERT_TRUE(id) << error;
    ASSERT_TRUE(seed.waitForState(*id, "seeding").met);
    ASSERT_TRUE(waitForEngine(seed.engine(), [&] { return seed.engine().pendingResumeForTesting().empty(); }));

    // What the restart reads: still in seed mode. Its piece list may be empty, when the one save
    // asked at the add ran before libtorrent had set up the torrent; seed mode alone makes every
    // piece had, which the restart below shows.
    const lt::add_torrent_params resume = lt::read_resume_data(readFile(seed.engine().pathForID(*id, "resume")));
    EXPECT_TRUE(resume.flags & lt::torrent_flags::seed_mode);

    seed.restart();
    std::vector<std::string> states;
    const auto seeding = seed.waitForTransfer(*id, [&](const nlohmann::json& transfer) {
        const std::string state = transfer.value("state", "");
        if (states.empty() || states.back() != state)
            states.push_back(state);
        return state == "seeding" && transfer.value("progress", 0.0) == 1.0;
    });
    ASSERT_TRUE(seeding.met) << seeding.last.dump();
    EXPECT_EQ(std::count(states.begin(), states.end(), "checking"), 0) << testing::PrintToString(states);
    const lt::torrent_status status = seed.engine().handlesForTesting().at(*id).status();
    EXPECT_TRUE(status.is_seeding);
    EXPECT_EQ(status.num_pieces, loaded(*created).num_pieces());
    // A check of the files would have ended seed mode.
    EXPECT_TRUE(status.flags & lt::torrent_flags::seed_mode);
}
