// The Create Torrent sheet's model over a real store: hashing off the main thread, the saved file,
// the new transfer seeding from the original folder, cancel, and what stands in the way of Create.

#include "model/store/create_torrent_model.h"

#include "tests/store/store_fixture.h"

#include <libtorrent/bdecode.hpp>
#include <libtorrent/torrent_info.hpp>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace kelvor::test;

// Adds a file writer and the folder to be shared to the store fixture. The shared folder lies
// under the fixture's own home directory, which the tests expect the model to shorten to "~" and
// to expand again.
class CreateTorrentModelTest : public StoreTest {
protected:
    // Makes the missing parent folders first, because QFile::open() creates a file but not its
    // directories. A failed assertion here marks the test as failed but returns only from this
    // helper, so the calling test runs on.
    void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The base fixture is constructed before this member, so root() can be used here. This is only
    // a path: nothing exists on disk until a test writes below it.
    const QString share = QString::fromStdString(root() + "/home/Pictures/Holiday");
};

TEST_F(CreateTorrentModelTest, savesTheTorrentAndSeedsTheOriginalFiles)
{
    // One file with content, one empty and one in a hidden folder. The count further down expects
    // the first two plus a pad file, so the hidden one must be left out of the torrent.
    write(share + "/day 1/beach.jpg", QByteArray(90'000, 'b'));
    write(share + "/day 2/empty.txt", QByteArray());
    write(share + "/.thumbnails/x", QByteArray(10, 't'));
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));

    CreateTorrentModel model;
    model.setStore(store.get());
    EXPECT_FALSE(model.canCreate());
    EXPECT_EQ(model.problem(), "Choose a file or folder to share.");
    // The trailing slash must not count as an empty last name: the torrent is still called
    // Holiday, and its default place is beside the folder, not inside it.
    model.setSourcePath(share + "/");
    EXPECT_EQ(model.sourceText(), "~/Pictures/Holiday");
    EXPECT_EQ(model.outputPath(), QString::fromStdString(root() + "/home/Pictures/Holiday.torrent"));
    EXPECT_TRUE(model.pieceSizeNote().startsWith("Automatic: 16 KiB pieces for ")) << model.pieceSizeNote().toStdString();
    // The blank line between the two addresses is dropped, so the saved file lists two trackers.
    // Both are on loopback, which keeps announces on this machine.
    model.setTrackers("udp://127.0.0.1:1\n\nhttp://127.0.0.1:2/announce");
    model.setComment("  Summer  ");
    ASSERT_TRUE(model.canCreate()) << model.problem().toStdString();

    // The spy is attached before create() so that a quick finish cannot be missed.
    QSignalSpy finished(&model, &CreateTorrentModel::finished);
    ASSERT_TRUE(model.create());
    EXPECT_TRUE(model.creating());
    EXPECT_EQ(model.primaryTitle(), "Creating…");
    // A second create() is refused while the first is still running.
    EXPECT_FALSE(model.create());
    ASSERT_TRUE(eventually([&] { return finished.count() == 1; },
                           [&] { return model.errorText().toStdString() + " / " + describe(*store); }));
    EXPECT_EQ(model.doneText(), "Saved “Holiday.torrent”. Kelvor is seeding it.");
    EXPECT_TRUE(model.errorText().isEmpty());

    QFile saved(model.outputPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Without an error_code argument this constructor throws on malformed data, so a broken file
    // fails the test here.
    const lt::torrent_info info(lt::span<const char>(bytes.constData(), bytes.size()), lt::from_span);
    EXPECT_EQ(info.name(), "Holiday");
    EXPECT_EQ(info.comment(), "Summer");
    EXPECT_EQ(info.trackers().size(), 2u);
    // With 16 KiB pieces, 90,000 bytes end 8,080 bytes into the sixth piece. A pad of 8,304 bytes
    // fills it up to 98,304, giving three entries for two real files.
    EXPECT_EQ(info.files().num_files() - 1, 2); // one pad file between the two real ones

    // The test gets the new transfer's ID from the selection, so adding it must also select it.
    const QString id = store->selectedID();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(eventually([&] {
        const auto transfer = store->torrent(id);
        return transfer && transfer->state == TorrentState::seeding;
    }, [&] { return describe(*store); }));
    // The save path is the parent of the shared folder, since the torrent's own name, Holiday, is
    // appended to it. With the folder itself as save path, the files would be looked for in
    // Holiday/Holiday.
    EXPECT_EQ(store->torrent(id)->savePath, QString::fromStdString(root() + "/home/Pictures"));
    EXPECT_TRUE(store->errorMessage().isEmpty()) << store->errorMessage().toStdString();
}

TEST_F(CreateTorrentModelTest, cancelStopsTheHashingAndSavesNothing)
{
    QDir().mkpath(share);
    const QString big = share + "/disc.iso";
    const int fd = ::open(big.toUtf8().constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Extends the file to 8 GiB without writing data, so it is quick to make and takes next to no
    // room where sparse files are supported. The LL suffix matters: 8 << 30 does not fit in a
    // 32-bit int.
    ASSERT_EQ(::ftruncate(fd, 8LL << 30), 0);
    ::close(fd);
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    CreateTorrentModel model;
    model.setStore(store.get());
    model.setSourcePath(big);
    model.setPieceSizeIndex(1); // 16 KiB: half a million pieces, far more than a test waits for
    QSignalSpy progressed(&model, &CreateTorrentModel::progressChanged);
    ASSERT_TRUE(model.create());
    // False means that work is still being wound down and the sheet has to stay open. The stop is
    // asynchronous, hence the wait for creating() below.
    EXPECT_FALSE(model.cancel());
    ASSERT_TRUE(eventually([&] { return !model.creating(); }, [&] { return model.progressText().toStdString(); }));
    // Cancelling is the user's choice, so it must not be reported as an error.
    EXPECT_TRUE(model.errorText().isEmpty()) << model.errorText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(model.outputPath()));
    EXPECT_TRUE(store->torrents().isEmpty());
    EXPECT_TRUE(model.cancel()); // nothing running: the sheet may close
}

TEST_F(CreateTorrentModelTest, saysWhatStandsInTheWayOfCreate)
{
    write(share + "/a.txt", "a");
    write(share + "/old.torrent", "d8:announce0:e");
    // A folder whose name ends in .torrent, for the case where the output path is a directory.
    QDir().mkpath(QString::fromStdString(root() + "/home/Named.torrent"));
    // An empty output keeps the path the model derives from the source, and an empty problem means
    // that Create is allowed, as in the last row alone.
    const struct {
        QString source;
        QString trackers;
        QString output;
        const char* problem;
    } cases[] = {
        {share + "/missing", "", "", "The file or folder to share could not be found."},
        {share, "nonsense", "", "“nonsense” is not a tracker address. Use http://, https:// or udp:// addresses, one per line."},
        {share, "", QString::fromStdString(root() + "/nowhere/x.torrent"), "The torrent cannot be saved in that folder. Choose another place."},
        {share, "", QString::fromStdString(root() + "/home/Named.torrent"), "Choose a file name for the torrent, not a folder."},
        {share, "", share + "/inside.torrent", "The torrent would be saved inside the folder you share. Choose a place outside it."},
        {share + "/old.torrent", "", share + "/old.torrent", "The torrent would replace the file you share. Choose another place to save it."},
        {share, "http://t.example/a", "~/Holiday", ""},
    };
    // Each case gets a fresh model, so no path or tracker carries over from the row before. No
    // store is set, as these checks do not need one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        CreateTorrentModel model;
        model.setSourcePath(c.source);
        model.setTrackers(c.trackers);
        if (!c.output.isEmpty())
            model.setOutputPath(c.output);
        EXPECT_EQ(model.problem(), QString::fromUtf8(c.problem));
        EXPECT_EQ(model.canCreate(), QString(c.problem).isEmpty());
    }
    CreateTorrentModel model;
    model.setOutputPath("~/Holiday");
    // The tilde is expanded and the missing suffix added, even with no source chosen.
    EXPECT_EQ(model.outputPath(), home() + "/Holiday.torrent");
}

// An existing file at the output path is replaced only once the user has said so.
TEST_F(CreateTorrentModelTest, asksBeforeReplacingAnExistingFile)
{
    write(share + "/a.txt", QByteArray(20'000, 'a'));
    const QString output = QString::fromStdString(root() + "/home/kept.torrent");
    write(output, "the user's own file");
    CreateTorrentModel model;
    model.setSourcePath(share);
    model.setOutputPath(output);
    // With the library left out, the model can save the torrent without a store, and none is set
    // here.
    model.setAddToLibrary(false);
    model.setTrackerSource("TRK");
    ASSERT_TRUE(model.canCreate()) << model.problem().toStdString();
    EXPECT_FALSE(model.create());
    EXPECT_EQ(model.replaceQuestion(), "“kept.torrent” already exists. Replace it with the new torrent?");
    EXPECT_FALSE(model.creating());
    model.keepExisting();
    EXPECT_TRUE(model.replaceQuestion().isEmpty());
    EXPECT_EQ(readFile(output.toStdString()), "the user's own file");

    QSignalSpy finished(&model, &CreateTorrentModel::finished);
    // keepExisting() withdrew the question, so create() has to raise it again before
    // replaceExisting() can answer it.
    EXPECT_FALSE(model.create());
    ASSERT_TRUE(model.replaceExisting());
    ASSERT_TRUE(eventually([&] { return finished.count() == 1; }, [&] { return model.errorText().toStdString(); }));
    const lt::torrent_info info(readFile(output.toStdString()), lt::from_span);
    EXPECT_EQ(info.name(), "Holiday");
    // The source tag is looked up in the raw info dictionary, the part the info hash is computed
    // from, so a different tag makes a different torrent.
    EXPECT_EQ(lt::bdecode(info.info_section()).dict_find_string_value("source"), "TRK");
}
