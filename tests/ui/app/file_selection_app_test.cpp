// Choosing files in the real application: a torrent added with "Choose files first" opens its
// file selection, the user clears the choice, ticks two files and presses "Download selected",
// and exactly those two files arrive from a seed on 127.0.0.1, byte for byte.
#include "model/store/torrent_store.h"
#include "tests/support/seed_peer.h"
#include "tests/ui/support/app_fixture.h"
#include "app/kelvor_app.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace kelvor::test;

namespace {

class FileSelectionAppTest : public AppTest {
protected:

    bool isShown(KelvorApp& app, const char* name)
    {
        QQuickItem* found = item(app, name);
        return found && found->isVisible();
    }

    // The part `name` of the file list's row that shows `rowName`, or null.
    QQuickItem* rowPart(KelvorApp& app, const QString& rowName, const char* name)
    {
        QQuickItem* list = item(app, "fileList");
        if (!list)
            return nullptr;
        const int count = list->property("count").toInt();
        for (int index = 0; index < count; ++index) {
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 2 /* Contain */));
            QQuickItem* row = listRow(list, index);
            const QObject* roles = row ? row->property("model").value<QObject*>() : nullptr;
            if (roles && roles->property("name").toString() == rowName)
                return row->findChild<QQuickItem*>(QLatin1String(name));
        }
        return nullptr;
    }

    // Lets the window lay out and draw what changed, then clicks the middle of `target` as a user
    // would.
    testing::AssertionResult click(KelvorApp& app, QQuickItem* target)
    {
        if (!target)
            return testing::AssertionFailure() << "nothing to click";
        QQuickWindow* window = app.mainWindow();
        QSignalSpy frames(window, &QQuickWindow::frameSwapped);
        window->update();
        if (!frames.wait(5000))
            return testing::AssertionFailure() << "the window drew no frame";
        if (!target->isVisible() || !target->isEnabled())
            return testing::AssertionFailure() << target->objectName().toStdString() << " is hidden or disabled";
        const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
        return testing::AssertionSuccess();
    }
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}   // namespace

TEST_F(FileSelectionAppTest, downloadsExactlyTheTwoChosenFiles)
{
    const MadeTorrent torrent = makeTorrentFile("Chosen Files", {.fileSizes = {50'000, 70'000, 30'000, 90'000}});
    SeedPeer seed;
    seed.seed(torrent.info, torrent.savePath);

    KelvorApp app(settings(), &services);
    collectFailures(app);
    ASSERT_TRUE(showExposed(app));
    TorrentStore& store = app.store();
    ASSERT_TRUE(eventually([&] { return store.isReady(); }, [&] { return "never ready: " + describe(store); }));

    // "Choose files first": the transfer is added paused and its file selection opens.
    QSignalSpy added(&store, &TorrentStore::addFinished);
    const int ticket = store.addTransfer(QString::fromStdString(torrent.torrentPath), downloads(), true, true);
    ASSERT_TRUE(eventually([&] { return !added.isEmpty(); }, [&] { return "add never finished: " + describe(store); }));
    ASSERT_EQ(added.first().at(0).toInt(), ticket);
    ASSERT_TRUE(added.first().at(1).toBool()) << describe(store);
    const QString id = QString::fromStdString(torrent.id);
    EXPECT_EQ(store.selectedID(), id);
    ASSERT_TRUE(eventually([&] { return isShown(app, "filesHeader") && rowPart(app, "file3.bin", "fileCheckbox"); },
                           [&] { return "no file selection: " + describe(store); }));
    EXPECT_EQ(store.torrent(id)->state, TorrentState::paused);
    EXPECT_EQ(item(app, "selectionCount")->property("text").toString(), "4 of 4 selected · 240 KB");

    ASSERT_TRUE(click(app, item(app, "clearAllButton")));
    ASSERT_TRUE(click(app, rowPart(app, "file1.bin", "fileCheckbox")));
    ASSERT_TRUE(click(app, rowPart(app, "file3.bin", "fileCheckbox")));
    EXPECT_EQ(item(app, "selectionCount")->property("text").toString(), "2 of 4 selected · 160 KB");
    EXPECT_EQ(store.fileDrafts().value(id), QSet<int>({1, 3}));
    ASSERT_TRUE(click(app, item(app, "downloadSelectedButton")));

    // The store sends the choice, resumes the transfer and drops the draft once the engine agrees.
    ASSERT_TRUE(eventually(
        [&] {
            const auto current = store.torrent(id);
            return current && current->state != TorrentState::paused && !store.fileDrafts().contains(id);
        },
        [&] { return "still paused or drafted: " + describe(store); }));
    ASSERT_TRUE(connectToSeed(store, torrent, seed.port()));

    auto chosenComplete = [&] {
        const auto current = store.torrent(id);
        if (!current)
            return false;
        for (const TorrentFile& file : current->files) {
            if ((file.index == 1 || file.index == 3) && file.completed < file.size)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(eventually(chosenComplete, [&] { return "chosen files incomplete: " + describe(store); }, 30'000));
    // Held here: iterating the files of the returned temporary read freed memory.
    const std::optional<TorrentSnapshot> finished = store.torrent(id);
    ASSERT_TRUE(finished);
    for (const TorrentFile& file : finished->files)
        EXPECT_EQ(file.wanted, file.index == 1 || file.index == 3) << file.name.toStdString();

    const QString seedFolder = QString::fromStdString(torrent.savePath) + "/Chosen Files/";
    const QString arrived = downloads() + "/Chosen Files/";
    for (const QString& name : {QStringLiteral("file1.bin"), QStringLiteral("file3.bin")}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray expected = contents(seedFolder + name);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(contents(arrived + name), expected);
    }
    // Pieces shared with a skipped file are kept aside by libtorrent, never in that file.
    const QStringList onDisk = QDir(arrived).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(onDisk, QStringList({"file1.bin", "file3.bin"}));

    EXPECT_TRUE(finish(store.stop()));
    EXPECT_EQ(m_failures, QStringList());
}
