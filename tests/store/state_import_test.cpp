// The one-way imports of the predecessor's preferences and state directory.
#include "platform/identifiers.h"
#include "model/store/state_import.h"
#include "platform/preferences.h"
#include "tests/store/store_fixture.h"
#include "tests/support/state_directory_writer.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace kelvor::test;
namespace fs = std::filesystem;

// Lays out two session folders under one data home, ours and the predecessor's, so that each test
// can fill theirs and see what preparing the state directory makes of ours.
class StateImportTest : public StoreTest {
protected:
    std::string support() const { return dataHome().toStdString(); }
    std::string ours() const { return support() + "/" + Identifiers::application + "/Session"; }
    std::string theirs() const { return support() + "/" + Identifiers::predecessor + "/Session"; }
    std::string base() const { return support() + "/" + Identifiers::application; }

    // Passing nullopt means no override, which is what brings the standard folder and the import
    // into play. An empty result means failure, with the reason in error.
    std::optional<QString> prepare(QString* error = nullptr)
    {
        return prepareStateDirectory(dataHome(), std::nullopt, error);
    }

    QStringList leftovers() const
    {
        // The temporary import folders begin with a dot, and QDir leaves such names out unless
        // Hidden is asked for.
        return QDir(QString::fromStdString(base())).entryList({".import-*"}, QDir::AllEntries | QDir::Hidden);
    }

    void writePredecessorPreferences(const QVariantMap& values)
    {
        QSettings predecessor(Preferences::predecessorFileName(), QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            predecessor.setValue(it.key(), it.value());
        // Writes the values to disk now, so that a store made afterwards can read them.
        predecessor.sync();
    }
};

TEST_F(StateImportTest, copiesOnlyThePreferencesThisApplicationLacks)
{
    const QByteArray theirLimits = SpeedLimits{SpeedLimit{true, 3, SpeedUnit::megabytes}, SpeedLimit{}}.toJson();
    struct Case {
        const char* name;
        QVariantMap ours;
        std::optional<QVariantMap> theirs;
        QVariantMap expected;
    };
    // The import decides key by key: in the second case our folder stays while their speed limits
    // still come over. The marker in the fourth case stops everything, even though our folder is
    // missing there.
    const std::vector<Case> cases = {
        {"nothing of ours", {}, QVariantMap{{"downloadDirectory", "/theirs"}, {"speedLimits", theirLimits}},
         {{"downloadDirectory", "/theirs"}, {"speedLimits", theirLimits}}},
        {"our folder kept", {{"downloadDirectory", "/ours"}},
         QVariantMap{{"downloadDirectory", "/theirs"}, {"speedLimits", theirLimits}},
         {{"downloadDirectory", "/ours"}, {"speedLimits", theirLimits}}},
        {"no predecessor", {}, std::nullopt, {}},
        {"already imported", {{"importedPreferences", true}},
         QVariantMap{{"downloadDirectory", "/theirs"}}, {}},
        {"other keys stay behind", {}, QVariantMap{{"window", 3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a preferences file of its own, named after it, so nothing carries over
        // from one to the next.
        QSettings into(QString::fromStdString(root() + "/" + c.name + ".conf"), QSettings::IniFormat);
        for (auto it = c.ours.cbegin(); it != c.ours.cend(); ++it)
            into.setValue(it.key(), it.value());
        importPredecessorPreferences(into, c.theirs);
        // The marker is set in every case, even with no predecessor at all, so one found later is
        // not imported.
        EXPECT_TRUE(into.value("importedPreferences").toBool());
        // A key missing on both sides gives two invalid values, which compare equal; that is how
        // the cases with nothing expected are checked.
        for (const QString key : {"downloadDirectory", "speedLimits"})
            EXPECT_EQ(into.value(key), c.expected.value(key)) << key.toStdString();
        EXPECT_FALSE(into.contains("window"));
    }
}

TEST_F(StateImportTest, theStoreImportsIntoTheStandardPreferencesOnly)
{
    writePredecessorPreferences({{"downloadDirectory", "/theirs"}});

    // With a state directory of its own, nothing is imported.
    makeStore();
    EXPECT_FALSE(settingsOnDisk()->contains("importedPreferences"));

    useStandardStateDirectory();
    // Another preferences file is not the standard one.
    QSettings other(QString::fromStdString(root() + "/other.conf"), QSettings::IniFormat);
    // Built directly on another settings object. The state directory is the standard one by now,
    // so only the preferences file can hold the import back.
    TorrentStore otherStore(other, nullptr);
    EXPECT_FALSE(other.contains("importedPreferences"));

    auto store = makeStore();
    // The store has not been started, so the import happens while it is being made.
    EXPECT_EQ(store->defaultDownloadDirectory(), "/theirs");
    EXPECT_TRUE(settingsOnDisk()->value("importedPreferences").toBool());
    EXPECT_EQ(settingsOnDisk()->value("downloadDirectory").toString(), "/theirs");
}

TEST_F(StateImportTest, anOverrideIsUsedUnchangedAndImportsNothing)
{
    // Gives the import something to find, so that its absence below is due to the override.
    StateDirectoryWriter(theirs()).writeManifest({});
    // The value comes back exactly as given: an empty one is not replaced by the standard folder,
    // and a relative one is not made absolute.
    for (const QString value : {"", "relative/state", "/some/where"}) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(prepareStateDirectory(dataHome(), value, nullptr), value);
    }
    // Not even the parent of our session folder is created.
    EXPECT_FALSE(fs::exists(base()));
}

TEST_F(StateImportTest, copiesThePredecessorsFolderWholeWithLinksAndModes)
{
    StateDirectoryWriter(theirs()).writeManifest({});
    writeFile(theirs() + "/torrents/a.resume", "resume");
    ::chmod((theirs() + "/torrents/a.resume").c_str(), 0640);
    fs::create_symlink("torrents/a.resume", theirs() + "/link");
    // The target does not exist, so a copy that followed links would fail here or lose this one.
    fs::create_symlink("/nowhere/at/all", theirs() + "/dangling");
    const std::string manifestBefore = readFile(theirs() + "/transfers.json");
    // Stands for the remains of an import that was cut short; preparing must clear it away too,
    // which the check on leftovers below covers.
    fs::create_directories(base() + "/.import-0000-STALE");

    QString error;
    ASSERT_EQ(prepare(&error), QString::fromStdString(ours())) << error.toStdString();
    EXPECT_EQ(readFile(ours() + "/transfers.json"), manifestBefore);
    EXPECT_EQ(readFile(ours() + "/torrents/a.resume"), "resume");
    // The mode comes from the source: under the common umask of 022 a newly created file would
    // have 0644.
    EXPECT_EQ(fileMode(ours() + "/torrents/a.resume"), 0640u);
    ASSERT_TRUE(fs::is_symlink(ours() + "/link"));
    // The link's text is copied as it stands. Being relative, it now leads to the resume file
    // inside our copy and not back into theirs.
    EXPECT_EQ(fs::read_symlink(ours() + "/link"), "torrents/a.resume");
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(ours() + "/dangling")));
    EXPECT_EQ(fs::read_symlink(ours() + "/dangling"), "/nowhere/at/all");
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
    // The predecessor's folder is only read.
    EXPECT_EQ(readFile(theirs() + "/transfers.json"), manifestBefore);
    EXPECT_TRUE(fs::is_symlink(theirs() + "/link"));

    // Once ours exists the predecessor is ignored.
    writeFile(theirs() + "/transfers.json", "{\"version\": 1, \"torrents\": [], \"later\": true}");
    // The changed manifest on their side must not be merged in or copied over ours.
    ASSERT_EQ(prepare(), QString::fromStdString(ours()));
    EXPECT_EQ(readFile(ours() + "/transfers.json"), manifestBefore);
}

TEST_F(StateImportTest, importsNothingWithoutTheirManifestOrWhenOursExists)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Having a manifest is what makes their folder worth importing. On our side anything under the
    // "Session" name counts as existing, even an empty folder or a link that leads nowhere.
    const std::vector<Case> cases = {
        {"predecessor without a manifest", [&] { writeFile(theirs() + "/session.dat", "x"); }},
        {"ours is an empty folder",
         [&] {
             StateDirectoryWriter(theirs()).writeManifest({});
             fs::create_directories(ours());
         }},
        {"ours is a dangling link",
         [&] {
             StateDirectoryWriter(theirs()).writeManifest({});
             fs::create_directories(base());
             fs::create_symlink("/nowhere", ours());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears both folders, since the cases share one data home and would otherwise see each
        // other's files.
        fs::remove_all(support());
        c.arrange();
        // symlink_status looks at the link itself; plain exists would follow the dangling link and
        // report nothing there.
        const bool oursBefore = fs::exists(fs::symlink_status(ours()));
        // The path is returned in the first case too, where the folder does not exist, and the
        // next check shows that preparing did not create it.
        ASSERT_EQ(prepare(), QString::fromStdString(ours()));
        EXPECT_EQ(fs::exists(fs::symlink_status(ours())), oursBefore);
        EXPECT_FALSE(fs::exists(ours() + "/transfers.json"));
    }
}

// A copy that breaks off half-way (here at a named pipe, which has no place in a state directory
// and must be neither opened nor skipped) leaves no "Session" folder, which later starts would take
// for a complete library, and no temporary folder.
TEST_F(StateImportTest, aCopyThatFailsHalfWayLeavesNothingBehind)
{
    StateDirectoryWriter(theirs()).writeManifest({});
    writeFile(theirs() + "/torrents/a.resume", "resume");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a copy
    // that opened it would hang.
    ASSERT_EQ(::mkfifo((theirs() + "/zz-pipe").c_str(), 0600), 0);
    QString error;
    EXPECT_FALSE(prepare(&error));
    EXPECT_FALSE(error.isEmpty());
    // Checked without following links, so even a dangling one under that name would count as
    // something left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(ours())));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
    EXPECT_TRUE(fs::exists(theirs() + "/transfers.json"));

    // Through the store: the start fails with that error, and the next start tries again.
    useStandardStateDirectory();
    auto store = makeStore();
    store->start();
    // The start is meant to fail, so the test waits for the store to stop being busy instead of
    // using startStore.
    ASSERT_TRUE(eventually([&] { return !store->isBusy(); }, [&] { return describe(*store); }));
    EXPECT_EQ(store->statusMessage(), "Couldn’t start Kelvor");
    // The store passes on the very text that the direct call above produced for the same folder.
    EXPECT_EQ(store->errorMessage(), error);
    // Takes away the cause of the failure. The same store can then start again, and because no
    // "Session" folder was left, the import runs from the beginning.
    fs::remove(theirs() + "/zz-pipe");
    store->setErrorMessage(QString());
    ASSERT_TRUE(startStore(*store));
    EXPECT_TRUE(fs::exists(ours() + "/torrents/a.resume"));
}

TEST_F(StateImportTest, theEngineStartsWithThePredecessorsTransfers)
{
    useStandardStateDirectory();
    const MadeTorrent torrent = makeTorrentFile("inherited");
    StateDirectoryWriter predecessor(theirs());
    predecessor.writeTorrentFile(torrent);
    // The manifest lists the transfer and the torrent file was written just before, so the
    // predecessor's folder holds both when the store imports it.
    predecessor.writeManifest({recordFor(torrent)});
    const std::string manifestBefore = readFile(predecessor.manifestPath());

    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    // Stops the test on a wrong count, before the first element is read below.
    ASSERT_EQ(store->torrents().size(), 1) << describe(*store);
    EXPECT_EQ(store->torrents()[0].id.toStdString(), torrent.id);
    ASSERT_TRUE(finish(store->stop()));
    // Compared only after the engine has run and stopped, so writes during the session or at
    // shutdown would show here as well.
    EXPECT_EQ(readFile(predecessor.manifestPath()), manifestBefore);
    EXPECT_TRUE(fs::exists(ours() + "/transfers.json"));
}
