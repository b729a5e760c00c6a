// The watched folder over a real store and engine: a file written slowly is taken only once it is
// complete, a handled file is never taken again (also after a restart), a bad one is set aside.

#include "model/store/watch_folder.h"

#include "tests/store/store_fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvor::test;
using namespace std::chrono_literals;

namespace {

QByteArray bytesOf(const MadeTorrent& torrent)
{
    return QByteArray(torrent.bytes.data(), qsizetype(torrent.bytes.size()));
}

void writeWhole(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

class WatchFolderTest : public StoreTest {
protected:
    WatchFolderTest()
    {
        QDir().mkpath(watched);
        settings().setValue(WatchFolder::kEnabledKey, true);
        settings().setValue(WatchFolder::kFolderKey, watched);
        settings().setValue(WatchFolder::kStartKey, false);
    }

    std::unique_ptr<WatchFolder> watch(TorrentStore& store)
    {
        auto made = std::make_unique<WatchFolder>(store, settings());
        // Long enough that a writer pausing between chunks is waited for, short enough for a test.
        made->setTimingForTesting(900ms, 100ms);
        return made;
    }

    QStringList entries() const { return QDir(watched).entryList(QDir::Files, QDir::Name); }

    const QString watched = QString::fromStdString(root() + "/home/Watched");
};

TEST_F(WatchFolderTest, takesASlowlyWrittenFileOnlyOnceCompleteAndNeverAgainAfterARestart)
{
    const MadeTorrent first = makeTorrentFile("first", {.fileSizes = {50'000, 20'000}});
    const MadeTorrent second = makeTorrentFile("second");
    {
        auto store = makeStore();
        ASSERT_TRUE(startStore(*store));
        auto folder = watch(*store);
        QSignalSpy added(folder.get(), &WatchFolder::added);
        QSignalSpy rejected(folder.get(), &WatchFolder::rejected);

        // Written in chunks with pauses, as a slow copy or download would: every partial state is
        // a torrent file the engine would refuse.
        const QByteArray bytes = bytesOf(first);
        QFile file(watched + "/first.torrent");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const qsizetype chunk = bytes.size() / 6 + 1;
        for (qsizetype at = 0; at < bytes.size(); at += chunk) {
            ASSERT_EQ(file.write(bytes.mid(at, chunk)), std::min(chunk, bytes.size() - at));
            file.flush();
            QTest::qWait(120);
            EXPECT_EQ(added.count(), 0);
            EXPECT_EQ(rejected.count(), 0) << rejected.value(0).value(1).toString().toStdString();
            EXPECT_TRUE(store->torrents().isEmpty());
        }
        file.close();

        ASSERT_TRUE(eventually([&] { return added.count() == 1; }, [&] { return describe(*store); }));
        EXPECT_EQ(entries(), QStringList{"first.torrent.added"});
        EXPECT_EQ(rejected.count(), 0);
        EXPECT_TRUE(store->errorMessage().isEmpty()) << store->errorMessage().toStdString();
        const auto transfer = store->torrent(QString::fromStdString(first.id));
        ASSERT_TRUE(transfer);
        EXPECT_EQ(transfer->state, TorrentState::paused);
        EXPECT_EQ(transfer->savePath, store->defaultDownloadDirectory());
        EXPECT_EQ(store->selectedID(), QString::fromStdString(first.id));
        ASSERT_TRUE(finish(store->stop()));
    }

    // After a restart the marked file is left alone; a new one is still taken, by a rename into
    // place as tools that write elsewhere first do.
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    auto folder = watch(*store);
    QSignalSpy added(folder.get(), &WatchFolder::added);
    QSignalSpy rejected(folder.get(), &WatchFolder::rejected);
    writeWhole(watched + "/second.torrent.part", bytesOf(second));
    ASSERT_TRUE(QFile::rename(watched + "/second.torrent.part", watched + "/second.torrent"));
    ASSERT_TRUE(eventually([&] { return added.count() == 1; }, [&] { return describe(*store); }));
    EXPECT_EQ(added.value(0).value(0).toString(), watched + "/second.torrent");
    EXPECT_EQ(rejected.count(), 0) << rejected.value(0).value(1).toString().toStdString();
    EXPECT_EQ(store->torrents().size(), 2);
    EXPECT_EQ(entries(), (QStringList{"first.torrent.added", "second.torrent.added"}));
    EXPECT_TRUE(store->errorMessage().isEmpty()) << store->errorMessage().toStdString();
}

TEST_F(WatchFolderTest, setsAsideWhatCannotBeAddedAndSaysWhy)
{
    const MadeTorrent known = makeTorrentFile("known");
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    ASSERT_EQ(finish(store->add(QString::fromStdString(known.torrentPath), downloads(), false, false)), true)
        << describe(*store);

    // A file of an earlier rejection is kept: the new mark takes the next free name.
    writeWhole(watched + "/garbage.torrent.invalid", "older");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* renamed;
        const char* reason;
    } cases[] = {
        {"garbage.torrent", "this is not bencoded", "garbage 2.torrent.invalid",
         "“garbage.torrent” could not be added from the watched folder: It is not a torrent file. It was renamed "
         "“garbage 2.torrent.invalid”."},
        {"Again.TORRENT", bytesOf(known), "Again.TORRENT.invalid", "This torrent is already in your library."},
    };
    auto folder = watch(*store);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy rejected(folder.get(), &WatchFolder::rejected);
        writeWhole(watched + "/" + c.name, c.bytes);
        ASSERT_TRUE(eventually([&] { return rejected.count() == 1; }, [&] { return describe(*store); }));
        const QString reason = rejected.value(0).value(1).toString();
        EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
        EXPECT_TRUE(reason.contains(c.name)) << reason.toStdString();
        EXPECT_EQ(store->backgroundNote(), reason) << "for the status bar";
        EXPECT_EQ(store->errorMessage(), QString()) << "no dialog for work in the background";
        EXPECT_TRUE(QFileInfo::exists(watched + "/" + c.renamed)) << entries().join(", ").toStdString();
        EXPECT_FALSE(QFileInfo::exists(watched + "/" + c.name));
    }
    EXPECT_EQ(store->torrents().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(watched + "/garbage.torrent.invalid"));
}

TEST_F(WatchFolderTest, touchesNothingWhileOffAndKeepsItsSettings)
{
    settings().setValue(WatchFolder::kEnabledKey, false);
    const MadeTorrent torrent = makeTorrentFile("waiting");
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    auto folder = watch(*store);
    writeWhole(watched + "/waiting.torrent", bytesOf(torrent));
    folder->scan();
    EXPECT_EQ(entries(), QStringList{"waiting.torrent"});

    QSignalSpy added(folder.get(), &WatchFolder::added);
    folder->setStartsTransfers(true);
    folder->setEnabled(true);
    ASSERT_TRUE(eventually([&] { return added.count() == 1; }, [&] { return describe(*store); }));
    ASSERT_TRUE(eventually([&] { return store->torrent(QString::fromStdString(torrent.id)).has_value(); },
                           [&] { return describe(*store); }));
    EXPECT_NE(store->torrent(QString::fromStdString(torrent.id))->state, TorrentState::paused);
    auto onDisk = settingsOnDisk();
    EXPECT_EQ(onDisk->value(WatchFolder::kEnabledKey).toBool(), true);
    EXPECT_EQ(onDisk->value(WatchFolder::kStartKey).toBool(), true);
    EXPECT_EQ(onDisk->value(WatchFolder::kFolderKey).toString(), watched);
}

// A folder that is not there yet (an unmounted share, say) is taken up by the periodic scan once
// it appears.
TEST_F(WatchFolderTest, aFolderThatAppearsLaterIsWatchedFromThen)
{
    const QString later = QString::fromStdString(root() + "/home/Share/Later");
    settings().setValue(WatchFolder::kFolderKey, later);
    const MadeTorrent torrent = makeTorrentFile("late");
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    auto folder = watch(*store);
    QSignalSpy added(folder.get(), &WatchFolder::added);
    folder->scan();
    ASSERT_TRUE(QDir().mkpath(later));
    writeWhole(later + "/late.torrent", bytesOf(torrent));
    ASSERT_TRUE(eventually([&] { return added.count() == 1; }, [&] { return describe(*store); }));
    EXPECT_TRUE(QFileInfo::exists(later + "/late.torrent.added"));
}

// A copy that pauses longer than the settling interval between chunks (3 s in a real copy) was
// judged half-written and marked invalid. A file modified moments ago now waits for the longer
// interval.
TEST_F(WatchFolderTest, waitsLongerForAFileModifiedMomentsAgo)
{
    const MadeTorrent slow = makeTorrentFile("slow", {.fileSizes = {60'000}});
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    auto folder = std::make_unique<WatchFolder>(*store, settings());
    folder->setTimingForTesting(300ms, 100ms, 2500ms, 2500ms);
    QSignalSpy added(folder.get(), &WatchFolder::added);
    QSignalSpy rejected(folder.get(), &WatchFolder::rejected);
    const QByteArray bytes = bytesOf(slow);
    QFile file(watched + "/slow.torrent");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const qsizetype chunk = bytes.size() / 3 + 1;
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        ASSERT_EQ(file.write(bytes.mid(at, chunk)), std::min(chunk, bytes.size() - at));
        file.flush();
        QTest::qWait(900); // three settling intervals
        EXPECT_EQ(rejected.count(), 0) << rejected.value(0).value(1).toString().toStdString();
        EXPECT_EQ(added.count(), 0);
    }
    file.close();
    ASSERT_TRUE(eventually([&] { return added.count() == 1; }, [&] { return describe(*store); }));
    EXPECT_EQ(entries(), QStringList{"slow.torrent.added"});
}

// What a writer adds after the file was marked invalid reaches the marked file; once it changes it
// is judged again. An empty file, which once was never judged at all, is set aside in the end.
TEST_F(WatchFolderTest, judgesAgainAnInvalidFileThatChangesAndAnEmptyOneInTheEnd)
{
    const MadeTorrent late = makeTorrentFile("late", {.fileSizes = {60'000}});
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    auto folder = std::make_unique<WatchFolder>(*store, settings());
    folder->setTimingForTesting(300ms, 100ms, 300ms, 1500ms);
    QSignalSpy added(folder.get(), &WatchFolder::added);
    QSignalSpy rejected(folder.get(), &WatchFolder::rejected);

    const QByteArray bytes = bytesOf(late);
    QFile file(watched + "/late.torrent");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.left(bytes.size() / 2)), bytes.size() / 2);
    file.flush();
    ASSERT_TRUE(eventually([&] { return rejected.count() == 1; }, [&] { return describe(*store); }));
    EXPECT_EQ(entries(), QStringList{"late.torrent.invalid"});
    // The writer still holds the file and goes on.
    ASSERT_EQ(file.write(bytes.mid(bytes.size() / 2)), bytes.size() - bytes.size() / 2);
    file.close();
    ASSERT_TRUE(eventually([&] { return added.count() == 1; }, [&] { return describe(*store); }));
    EXPECT_EQ(entries(), QStringList{"late.torrent.added"});
    EXPECT_TRUE(store->torrent(QString::fromStdString(late.id)));

    writeWhole(watched + "/empty.torrent", QByteArray());
    ASSERT_TRUE(eventually([&] { return rejected.count() == 2; }, [&] { return entries().join(", ").toStdString(); }));
    EXPECT_TRUE(rejected.value(1).value(1).toString().contains("empty.torrent"));
    EXPECT_EQ(entries(), (QStringList{"empty.torrent.invalid", "late.torrent.added"}));
}
