// What reaches the add sheet from outside (the system, a drop, a panel, a second launch), and the
// two open panels.
#include "tests/store/store_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kelvor::test;

// Takes a store that is made but not started and feeds it sources and folders from outside, then
// checks what the add sheet would show. A source enters as a URL, as raw text or as a panel's
// answer; incomingSource gives the latest one and incomingSources the list held until
// presentAddSheet clears it. The fixture's services record desktop calls and panel requests, and
// hand out panel answers that must be queued before the store asks. What a store reads at creation
// is tested by writing the settings before makeStore.
class StoreIncomingTest : public StoreTest {};

TEST_F(StoreIncomingTest, opensTheAddSheetForMagnetLinksAndFilesOnly)
{
    const QString hash(40, 'a');
    struct Case {
        const char* name;
        QUrl url;
        QString source;   // empty: ignored
    };
    // QUrl lower-cases the scheme while parsing, so the link in capitals is expected back with
    // "magnet:", unlike the raw text in the next test. The .txt case shows that a local file is
    // accepted without a look at its extension.
    const std::vector<Case> cases = {
        {"magnet", QUrl("magnet:?xt=urn:btih:" + hash), "magnet:?xt=urn:btih:" + hash},
        {"magnet in capitals", QUrl("MAGNET:?xt=urn:btih:" + hash), "magnet:?xt=urn:btih:" + hash},
        {"file of any extension", QUrl::fromLocalFile("/tmp/some file.txt"), "/tmp/some file.txt"},
        {"web page", QUrl("https://example.org/a.torrent"), ""},
        {"mail", QUrl("mailto:someone@example.org"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = makeStore();
        // An accepted URL must clear this text and an ignored one must leave it, so both outcomes
        // can be told apart.
        store->setErrorMessage("old problem");
        // The services outlive each case's store, so their calls are counted from here and not
        // from zero.
        const qsizetype callsBefore = services.calls().size();
        store->openIncoming(c.url);
        if (c.source.isEmpty()) {
            EXPECT_FALSE(store->showAddSheet());
            EXPECT_EQ(store->errorMessage(), "old problem");
            EXPECT_EQ(services.calls().size(), callsBefore);
            continue;
        }
        EXPECT_EQ(store->incomingSource(), c.source);
        EXPECT_TRUE(store->showAddSheet());
        EXPECT_TRUE(store->errorMessage().isEmpty());
        ASSERT_EQ(services.calls().size(), callsBefore + 1);
        EXPECT_EQ(services.calls().last().what, "bringToFront");
    }
}

// A second launch's arguments come as text: a magnet link must reach the sheet exactly as typed
// (a round trip through QUrl would re-encode it), paths and file URLs as paths.
TEST_F(StoreIncomingTest, takesRawTextFromASecondLaunch)
{
    const QString raw = "MAGNET:?xt=urn:btih:" + QString(40, 'B') + "&dn=A%20b c&tr=udp%3A%2F%2Fx";
    struct Case {
        QString text;
        QString source;
    };
    // The escapes in the magnet link stay as they are, while the %20 of a file URL becomes a space
    // in the path. U+200B does not count as white space for QChar::isSpace, so plain trimming
    // would leave it in front of the path.
    const std::vector<Case> cases = {
        {raw, raw},
        {"/home/someone/a b.torrent", "/home/someone/a b.torrent"},
        // As pasted from a chat or a web page, white space at either end is no part of the source.
        {"\t\n  " + raw + " \r\n", raw},
        {QChar(0x200B) + QString(" /home/someone/a b.torrent\n"), "/home/someone/a b.torrent"},
        {" file:///home/someone/a%20b.torrent\t", "/home/someone/a b.torrent"},
        {"file:///home/someone/a%20b.torrent", "/home/someone/a b.torrent"},
        {"relative.torrent", ""},
        {"http://example.org/x.torrent", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto store = makeStore();
        store->openIncomingText(c.text);
        EXPECT_EQ(store->showAddSheet(), !c.source.isEmpty());
        EXPECT_EQ(store->incomingSource(), c.source);
    }
}

// Files opened together reach the store one by one; none may replace another before the sheet
// takes them, and a fresh request of the sheet starts the list anew.
TEST_F(StoreIncomingTest, keepsEverySourceHandedOverUntilTheSheetTakesThem)
{
    auto store = makeStore();
    // The first path comes twice: the list keeps its first place and gains no second entry, so
    // four calls leave three sources.
    for (const char* path : {"/in/1.torrent", "/in/2.torrent", "/in/1.torrent", "/in/3.torrent"})
        store->openIncomingText(QString::fromLatin1(path));
    EXPECT_TRUE(store->showAddSheet());
    EXPECT_EQ(store->incomingSources(), QStringList({"/in/1.torrent", "/in/2.torrent", "/in/3.torrent"}));
    EXPECT_EQ(store->incomingSource(), "/in/3.torrent");
    store->presentAddSheet();
    EXPECT_EQ(store->incomingSources(), QStringList());
}

TEST_F(StoreIncomingTest, presentingTheSheetClearsWhatCameBefore)
{
    auto store = makeStore();
    store->setIncomingSource("magnet:?xt=old");
    store->setErrorMessage("old");
    store->presentAddSheet();
    EXPECT_TRUE(store->showAddSheet());
    EXPECT_TRUE(store->incomingSource().isEmpty());
    EXPECT_TRUE(store->errorMessage().isEmpty());
}

TEST_F(StoreIncomingTest, thePanelsAnswerThroughTheStore)
{
    auto store = makeStore();
    // The answer is queued first, because the store's request uses it up.
    services.answerNextPanel(QString("/data/chosen.torrent"));
    store->chooseTorrentFile();
    ASSERT_TRUE(eventually([&] { return store->showAddSheet(); }, [&] { return describe(*store); }));
    EXPECT_EQ(store->incomingSource(), "/data/chosen.torrent");
    ASSERT_EQ(services.requests().size(), 1);
    EXPECT_EQ(services.requests()[0].kind, StoreServices::PickerKind::torrentFile);
    EXPECT_EQ(services.requests()[0].prompt, "Choose torrent");

    QSignalSpy folderChanges(store.get(), &TorrentStore::defaultDownloadDirectoryChanged);
    services.answerNextPanel(std::nullopt);   // cancelled: nothing changes
    store->chooseDownloadDirectory();
    services.answerNextPanel(QString(home() + "/elsewhere"));
    store->chooseDownloadDirectory();
    // Two panels were opened but one change is expected: the cancelled one must not emit the
    // signal.
    ASSERT_TRUE(eventually([&] { return folderChanges.count() == 1; }, [&] { return describe(*store); }));
    EXPECT_EQ(store->defaultDownloadDirectory(), home() + "/elsewhere");
    EXPECT_TRUE(eventually([&] { return settingsOnDisk()->value("downloadDirectory").toString() == home() + "/elsewhere"; },
                           [&] { return settingsOnDisk()->value("downloadDirectory").toString().toStdString(); }, 2000));
    // The cancelled panel counts as a request too: one for the torrent file and two for folders.
    // Index 1 is the cancelled one, opened while the default was still downloads().
    ASSERT_EQ(services.requests().size(), 3);
    EXPECT_EQ(services.requests()[1].kind, StoreServices::PickerKind::folder);
    EXPECT_EQ(services.requests()[1].prompt, "Choose folder");
    EXPECT_EQ(services.requests()[1].startDirectory, downloads());
}

TEST_F(StoreIncomingTest, readsItsPreferencesAtCreation)
{
    {
        auto store = makeStore();
        EXPECT_EQ(store->defaultDownloadDirectory(), downloads());
        EXPECT_EQ(store->limits(), SpeedLimits{});
    }
    const SpeedLimits saved{SpeedLimit{true, 2, SpeedUnit::megabytes}, SpeedLimit{true, 64, SpeedUnit::kilobytes}};
    SpeedLimits zero;
    zero.download.value = 0;
    SpeedLimits tooFast;
    // With a megabyte of 1,000,000 bytes this is 2,147,483,648 B/s, one more than a signed 32-bit
    // integer holds.
    tooFast.upload = SpeedLimit{false, 2147.483648, SpeedUnit::megabytes};
    struct Case {
        const char* name;
        QVariant stored;
        SpeedLimits expected;
    };
    // Limits are read from bytes or text alike. One value out of range brings back the defaults
    // for both directions, even if that limit is switched off.
    const std::vector<Case> cases = {
        {"bytes", saved.toJson(), saved},
        {"text", QString::fromUtf8(saved.toJson()), saved},
        {"not JSON", QByteArray("{"), SpeedLimits{}},
        {"disabled limit of 0", zero.toJson(), SpeedLimits{}},
        {"disabled limit above the largest rate", tooFast.toJson(), SpeedLimits{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setValue("speedLimits", c.stored);
        // Valid in every case, so that unusable limits are seen not to spoil the folder read
        // beside them.
        settings().setValue("downloadDirectory", "/srv/downloads");
        auto store = makeStore();
        EXPECT_EQ(store->limits(), c.expected);
        EXPECT_EQ(store->defaultDownloadDirectory(), "/srv/downloads");
    }
}
