// The import of another client's library through the store: found in the standard place under the
// user's home, imported in the store's operation chain, summarised, and not imported twice.

#include "model/store/client_import.h"
#include "tests/store/store_fixture.h"
#include "tests/support/foreign_clients.h"

#include <QDir>

#include <filesystem>

using namespace kelvor::test;
namespace fs = std::filesystem;

namespace {

class ClientImportStoreTest : public StoreTest {
protected:
    QString configHome() const { return qEnvironmentVariable("XDG_CONFIG_HOME"); }
};

TEST_F(ClientImportStoreTest, FindsImportsAndSummarisesALibraryInTheStandardPlace)
{
    ASSERT_TRUE(programAvailable("transmission-daemon")) << "scripts/bootstrap installs transmission-daemon";
    // Transmission checks the complete payload it is given and seeds it; its library then lies
    // where the daemon of a user keeps it.
    const MadeTorrent made = makeTorrentFile("recordings", {.name = "recordings", .fileSizes = {50'000, 20'000}});
    {
        auto client = startTransmission(root() + "/transmission");
        client->add(made.torrentPath, made.savePath, {});
        ASSERT_TRUE(eventually([&] { return client->status(made.id).complete; },
                               [&] { return client->status(made.id).raw; }));
        ASSERT_TRUE(client->stop()) << client->log();
        fs::create_directories(configHome().toStdString());
        fs::copy(client->library(), configHome().toStdString() + "/transmission-daemon", fs::copy_options::recursive);
    }

    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    ClientImport importer;
    importer.setStore(store.get());
    importer.scan();
    ASSERT_TRUE(eventually([&] { return !importer.scanning(); }, [] { return std::string("still scanning"); }));
    ASSERT_EQ(importer.libraries().size(), 1);
    const QVariantMap found = importer.libraries().front().toMap();
    EXPECT_EQ(found["client"], "Transmission");
    EXPECT_EQ(found["count"], 1);
    EXPECT_EQ(found["folder"], configHome() + "/transmission-daemon");

    struct Round {
        QString argument;
        QString summary;
    };
    const QList<Round> rounds = {
        {"transmission", "Imported 1 transfer from Transmission."},
        {found["folder"].toString(), "Imported 0 transfers from Transmission.\n1 transfer already in your library."},
        {"qbittorrent", "No qBittorrent library was found."},
        {home() + "/Downloads", home() + "/Downloads holds no qBittorrent or Transmission library."},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.argument.toStdString());
        QString summary;
        QObject::connect(&importer, &ClientImport::finished, &importer, [&](const QString& text) { summary = text; },
                         Qt::SingleShotConnection);
        ASSERT_TRUE(importer.importFolders({round.argument}));
        ASSERT_TRUE(eventually([&] { return !summary.isEmpty(); }, [&] { return describe(*store); }));
        EXPECT_EQ(summary, round.summary);
        EXPECT_EQ(importer.summary(), round.summary);
    }
    ASSERT_EQ(store->torrents().size(), 1);
    EXPECT_TRUE(eventually([&] { return store->torrents().front().state == TorrentState::seeding; },
                           [&] { return describe(*store); }));
    EXPECT_EQ(store->torrents().front().savePath, QString::fromStdString(made.savePath));
}

} // namespace
