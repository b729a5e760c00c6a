// The add sheet's free space line over a small tmpfs of its own (mounted here as root; skipped
// where mounting is refused), with real torrent files that fit and that do not, measured by the
// store's reader on a thread of the pool.

#include "model/store/torrent_content_size.h"
#include "model/views/add_sheet/destination_space.h"

#include "tests/support/small_file_system.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThreadPool>

#include <cerrno>
#include <cstring>
#include <fstream>


using namespace kelvor::test;

namespace {

// The space once the torrent file's size is read (or found unreadable).
void chooseTorrentFile(DestinationSpace& space, const std::string& path)
{
    QSignalSpy changed(&space, &DestinationSpace::spaceChanged);
    space.setTorrentFile(QString::fromStdString(path));
    if (!path.empty())
        ASSERT_TRUE(changed.count() >= 2 || changed.wait(10'000)) << "no answer for " << path;
}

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
    DestinationSpace::setContentSizeReader(&torrentContentSize);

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
        chooseTorrentFile(space, c.torrentFile);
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

    // Only the answer for the file chosen last counts, and a space gone before its answer gets none.
    {
        DestinationSpace space;
        space.setFolder(QString::fromStdString(disk));
        space.setTorrentFile(QString::fromStdString(tooLarge.torrentPath));
        chooseTorrentFile(space, fits.torrentPath);
        auto gone = std::make_unique<DestinationSpace>();
        gone->setTorrentFile(QString::fromStdString(tooLarge.torrentPath));
        gone.reset();
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10'000));
        QCoreApplication::processEvents();
        EXPECT_EQ(space.neededBytes(), 500'000);
    }

    // The space is asked for again only on request: one statvfs per chosen folder.
    DestinationSpace space;
    space.setFolder(QString::fromStdString(disk));
    std::remove((disk + "/filler").c_str());
    EXPECT_EQ(space.text(), "1.2 MB free");
    space.refresh();
    EXPECT_EQ(space.text(), "4.2 MB free");
}
