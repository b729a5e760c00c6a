// The store's preferences in the real file: written off the main thread, gathered, on disk within a
// second and at quit, and read back as any text was written, also from files other writers left.
#include "platform/preferences.h"
#include "tests/store/store_fixture.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

QByteArray fileText()
{
    QFile file(Preferences::standardFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QByteArray& text)
{
    QFile file(Preferences::standardFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

const SpeedLimits kChosen{SpeedLimit{true, 1.5, SpeedUnit::megabytes}, SpeedLimit{true, 200, SpeedUnit::kilobytes}};

} // namespace

class StorePreferencesTest : public StoreTest {};

TEST_F(StorePreferencesTest, aChangeReachesTheDiskSoonAfterwardsAndAtQuit)
{
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));

    // Each keystroke of a limit is a change; the file is written after them, not during them.
    for (int value = 1; value <= 5; ++value)
        store->setLimits(SpeedLimits{SpeedLimit{true, double(value), SpeedUnit::kilobytes}, SpeedLimit{}});
    store->setLimits(kChosen);
    EXPECT_FALSE(fileText().contains("speedLimits")) << "written on the main thread at once";
    // A crash a second later loses nothing.
    ASSERT_TRUE(eventually([] { return fileText().contains("speedLimits"); },
                           [] { return fileText().toStdString(); }, 1500));
    EXPECT_EQ(SpeedLimits::fromJson(Preferences::readBytes(*settingsOnDisk(), "speedLimits")), kChosen);

    // Quitting right after a change leaves it on disk when the store has stopped.
    store->setDefaultDownloadDirectory(home() + "/at quit");
    ASSERT_TRUE(finish(store->stop()));
    EXPECT_TRUE(fileText().contains("at quit")) << fileText().toStdString();
}

TEST_F(StorePreferencesTest, anyFolderTextRoundTrips)
{
    const QStringList folders = {
        "/data/Films, Series", "/data/a;b", " /leading space", "/trailing space ", "/with \"quotes\"",
        "/back\\slash", "/Übertragungen/日本", "@ByteArray(not bytes)", "/a,b,c",
    };
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        {
            auto store = makeStore();
            store->setDefaultDownloadDirectory(folder);
            ASSERT_TRUE(finish(store->stop()));
        }
        auto reread = settingsOnDisk();
        TorrentStore next(*reread, nullptr);
        EXPECT_EQ(next.defaultDownloadDirectory(), folder);
    }
}

// Files written by hand or by another program: a text with commas and no quotes is what the INI
// syntax takes for a list; it must still be read as the text it is.
TEST_F(StorePreferencesTest, readsTextsOtherWritersLeftWithoutQuotes)
{
    const QByteArray limitsJson = kChosen.toJson();
    struct Case {
        const char* name;
        QByteArray file;
        QString folder;
        SpeedLimits limits;
    };
    const QList<Case> cases = {
        {"unquoted", "[General]\ndownloadDirectory=/data/Films, Series\nspeedLimits=" + limitsJson + "\n",
         "/data/Films, Series", kChosen},
        {"as this program writes them", "[General]\ndownloadDirectory=\"/data/Films, Series\"\n"
                                        "speedLimits=\"@ByteArray(" + QByteArray(limitsJson).replace("\"", "\\\"") + ")\"\n",
         "/data/Films, Series", kChosen},
        {"another section's key is not ours", "[General]\nspeedLimits=" + limitsJson + "\n[Other]\ndownloadDirectory=/x, y\n",
         home() + "/Downloads", kChosen},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        writeFile(test.file);
        auto reread = settingsOnDisk();
        TorrentStore store(*reread, nullptr);
        EXPECT_EQ(store.defaultDownloadDirectory(), test.folder);
        EXPECT_EQ(store.limits(), test.limits);
    }
}

// The free-space floor is a preference of its own: kept across starts, 0 back to the engine's own.
TEST_F(StorePreferencesTest, theDiskFloorIsKeptAndZeroMeansTheEnginesOwn)
{
    for (const int megabytes : {250, 0}) {
        SCOPED_TRACE(megabytes);
        {
            auto store = makeStore();
            ASSERT_TRUE(startStore(*store));
            QSignalSpy changed(store.get(), &TorrentStore::diskFloorChanged);
            store->setDiskFloorMegabytes(megabytes == 0 ? 250 : 0); // from the other value
            store->setDiskFloorMegabytes(megabytes);
            EXPECT_EQ(store->diskFloorMegabytes(), megabytes);
            ASSERT_TRUE(finish(store->stop()));
        }
        auto store = makeStore();
        EXPECT_EQ(store->diskFloorMegabytes(), megabytes);
    }
}
