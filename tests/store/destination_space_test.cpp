// The add sheet's free space line over a small tmpfs of its own (mounted here as root; skipped
// where mounting is refused), with real torrent files that fit and that do not.

#include "model/store/destination_space.h"

#include "tests/support/small_file_system.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>


using namespace kelvor::test;

namespace {


} // namespace

TEST(DestinationSpaceTest, showsTheFreeSpaceOfTheFoldersFileSystemAndWarnsWhenTheDownloadDoesNotFit)
{
    TemporaryDirectory temporary;
    const std::string disk = temporary / "disk";
    SmallFileSystem small(disk, "4m");
    if (!small.active())
        GTEST_SKIP() << "a tmpfs could not be mounted (" << small.refusal() << "); run as root to test free space";
    // 3 MB of 4 MiB taken: about 1.2 MB stay free.
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(1'000'000, 'x');
        for (int i = 0; i < 3; ++i)
            filler << block;
    }
    const MadeTorrent fits = makeTorrent(temporary / "small", {.name = "small", .fileSizes = {500'000}});
    const MadeTorrent tooLarge = makeTorrent(temporary / "large", {.name = "large", .fileSizes = {2'000'000}});

    struct Case {
        const char* what;
        std::string folder;
        std::string torrentFile;
        QString text;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"no torrent yet", disk, "", "1.2 MB free", false},
        {"a folder still to be made", disk + "/new/deeper", "", "1.2 MB free", false},
        {"a download that fits", disk, fits.torrentPath, "1.2 MB free · 500 KB needed", false},
        {"a download that does not fit", disk + "/new", tooLarge.torrentPath, "1.2 MB free · 2 MB needed", true},
        {"a file that is no torrent", disk, disk + "/filler", "1.2 MB free", false},
        {"a relative folder", "relative/folder", fits.torrentPath, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DestinationSpace space;
        space.setFolder(QString::fromStdString(c.folder));
        space.setTorrentFile(QString::fromStdString(c.torrentFile));
        EXPECT_EQ(space.text(), c.text);
        EXPECT_EQ(space.warning().isEmpty(), !c.warns) << space.warning().toStdString();
    }

    // The file selection gives its own figure: what the chosen files still need.
    {
        DestinationSpace chosen;
        chosen.setFolder(QString::fromStdString(disk));
        chosen.setNeeded(2'000'000);
        EXPECT_EQ(chosen.lineText(), "Not enough free space · 1.2 MB free");
        chosen.setNeeded(0);
        EXPECT_EQ(chosen.lineText(), "1.2 MB free");
    }

    // The space is asked for again only on request: one statvfs per chosen folder.
    DestinationSpace space;
    space.setFolder(QString::fromStdString(disk));
    std::remove((disk + "/filler").c_str());
    EXPECT_EQ(space.text(), "1.2 MB free");
    space.refresh();
    EXPECT_EQ(space.text(), "4.2 MB free");
}
