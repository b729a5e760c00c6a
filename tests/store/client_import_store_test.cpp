// The import of another client's library through the store: found in the standard place under the
// user's home, imported in the store's operation chain, summarised, and not imported twice.

#include "model/store/client_import.h"
#include "tests/store/store_fixture.h"
#include "tests/support/foreign_clients.h"

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/bencode.hpp>
#include <libtorrent/write_resume_data.hpp>

#include <QDir>

#include <filesystem>

using namespace kelvor::test;
namespace fs = std::filesystem;

namespace {

class ClientImportStoreTest : public StoreTest {
protected:
    // Read from the environment at each call. The copied library has to lie under this folder,
    // because scan() is given no path to look in.
    QString configHome() const { return qEnvironmentVariable("XDG_CONFIG_HOME"); }
};

TEST_F(ClientImportStoreTest, FindsImportsAndSummarisesALibraryInTheStandardPlace)
{
    ASSERT_TRUE(programAvailable("transmission-daemon")) << "scripts/bootstrap installs transmission-daemon";
    // Transmission checks the complete payload it is given and seeds it; its library then lies
    // where the daemon of a user keeps it.
    const MadeTorrent made = makeTorrentFile("recordings", {.name = "recordings", .fileSizes = {50'000, 20'000}});
    {
        // The daemon lives only in this block: it has to finish checking the payload before it is
        // stopped, or the copied library would not describe a complete transfer.
        auto client = startTransmission(root() + "/transmission");
        client->add(made.torrentPath, made.savePath, {});
        ASSERT_TRUE(eventually([&] { return client->status(made.id).complete; },
                               [&] { return client->status(made.id).raw; }));
        // Stopped before the copy, so that the daemon no longer writes to the library while it is
        // being copied.
        ASSERT_TRUE(client->stop()) << client->log();
        // The recursive copy makes its target folder but not that folder's parents, so the
        // configuration folder has to exist first.
        fs::create_directories(configHome().toStdString());
        fs::copy(client->library(), configHome().toStdString() + "/transmission-daemon", fs::copy_options::recursive);
    }

    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    ClientImport importer;
    importer.setStore(store.get());
    importer.scan();
    // scan() goes on after it returns, so the libraries are read only once scanning() is false.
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
    // The order matters. The first round imports the library by client name, and the second names
    // the same library by its folder, so its one transfer is already there. The last two find
    // nothing to import, yet importFolders still accepts them and the reason comes in the summary.
    const QList<Round> rounds = {
        {"transmission", "Imported 1 transfer from Transmission."},
        {found["folder"].toString(), "Imported 0 transfers from Transmission.\n1 transfer already in your library."},
        {"qbittorrent", "No qBittorrent library was found."},
        {home() + "/Downloads", home() + "/Downloads holds no qBittorrent or Transmission library."},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.argument.toStdString());
        QString summary;
        // Connected before the import starts, so the signal cannot be missed. Each connection ends
        // after one signal, because its lambda writes to a string that lives only for this round.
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
    // The transfer keeps the folder the other client used, so it seeds the existing payload in
    // place.
    EXPECT_EQ(store->torrents().front().savePath, QString::fromStdString(made.savePath));
}

} // namespace

// A library larger than one batch comes in over several engine jobs: the progress is shown while
// it runs, and the store's polls go on between the batches.
TEST_F(ClientImportStoreTest, ALargeLibraryIsImportedInBatchesWithProgress)
{
    const std::string backup = root() + "/BT_backup";
    fs::create_directories(backup);
    // The progress texts expected below are literal, so they hold only for a batch size of 100:
    // 100 * 2 + 10 = 210 entries, in two full batches and one of 10. A change of the batch size
    // needs new texts there.
    const std::size_t count = ClientImport::batchSize * 2 + 10;
    for (std::size_t i = 0; i < count; ++i) {
        // A name of its own gives each entry its own info hash; equal hashes would make them one
        // torrent, and the count could not be reached.
        const MadeTorrent made = makeTorrentFile("entry-" + std::to_string(i), {.writePayload = false});
        lt::add_torrent_params params;
        params.ti = std::make_shared<lt::torrent_info>(*made.info);
        params.info_hashes = made.info->info_hashes();
        params.save_path = made.savePath;
        params.flags = lt::torrent_flags::paused;
        lt::entry resume = lt::write_resume_data(params);
        // libtorrent does not write this key; it is added by hand to make the resume data look
        // like qBittorrent's.
        resume["qBt-savePath"] = made.savePath;
        std::string bytes;
        lt::bencode(std::back_inserter(bytes), resume);
        // Each entry is a pair of files that share the torrent's id as their base name.
        writeFile(backup + "/" + made.id + ".fastresume", bytes);
        writeFile(backup + "/" + made.id + ".torrent", std::string(made.bytes.begin(), made.bytes.end()));
    }
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    ClientImport importer;
    importer.setStore(store.get());
    QStringList progress;
    QObject::connect(&importer, &ClientImport::progressChanged, [&] {
        // A change that leaves the text empty is no step of the progress and stays out of the
        // list.
        if (!importer.progressText().isEmpty())
            progress << importer.progressText();
    });
    int changesWhileImporting = 0;
    // importing() adds 0 or 1, so only list changes that arrive during the import are counted.
    QObject::connect(store.get(), &TorrentStore::torrentsChanged, [&] { changesWhileImporting += importer.importing(); });
    ASSERT_TRUE(importer.importFolders({QString::fromStdString(backup)}));
    // The many entries get a longer deadline of 60 seconds.
    ASSERT_TRUE(eventually([&] { return !importer.importing(); }, [] { return std::string("still importing"); }, 60'000));
    EXPECT_EQ(importer.summary(), QStringLiteral("Imported %1 transfers from qBittorrent.").arg(count));
    EXPECT_EQ(progress, QStringList({"Importing 0 of 210…", "Importing 100 of 210…", "Importing 200 of 210…"}));
    EXPECT_GT(changesWhileImporting, 0) << "no poll came through while the import ran";
    EXPECT_EQ(store->torrents().size(), qsizetype(count));
    ASSERT_TRUE(finish(store->stop()));
}
