// The protocol's words read into the model's values: server addresses, torrent objects (as
// objects and as a table), and what a server's session-get says it can do.

#include "model/remote/remote_capabilities.h"
#include "model/remote/remote_endpoint.h"
#include "model/remote/remote_torrent_fields.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QJsonObject objectOf(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(RemoteAddress, readsWhatUsersTypeAndRefusesTheRest)
{
    struct Case {
        const char* text;
        const char* url; // empty: refused
        const char* errorPart;
    };
    const Case cases[] = {
        {"nas.local", "http://nas.local:9091/transmission/rpc", ""},
        {" nas.local:9092 ", "http://nas.local:9092/transmission/rpc", ""},
        {"HTTPS://nas.local/", "https://nas.local:9091/transmission/rpc", ""},
        {"http://[::1]:9091/other/rpc", "http://[::1]:9091/other/rpc", ""},
        {"http://me:secret@nas.local", "", "--user"},
        {"http://me@nas.local", "", "--user"},
        {"ftp://nas.local", "", "http or https"},
        {"http://nas.local/rpc?x=1", "", "“?”"},
        {"", "", "Name the server"},
        {"http://", "", "not a server address"},
    };
    for (const Case& c : cases) {
        QString error;
        const std::optional<QUrl> url = parseRemoteAddress(QString::fromUtf8(c.text), &error);
        if (*c.url) {
            ASSERT_TRUE(url) << c.text << ": " << error.toStdString();
            EXPECT_EQ(url->toString().toStdString(), c.url) << c.text;
        } else {
            EXPECT_FALSE(url) << c.text;
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << c.text << ": " << error.toStdString();
        }
    }
}

TEST(RemoteTorrent, readsStatesFromStatusErrorAndMetadata)
{
    struct Case {
        int status;
        int error;
        double metadata;
        TorrentState state;
    };
    const Case cases[] = {
        {0, 0, 1, TorrentState::paused}, {1, 0, 1, TorrentState::checking},    {2, 0, 1, TorrentState::checking},
        {3, 0, 1, TorrentState::queued}, {4, 0, 1, TorrentState::downloading}, {4, 0, 0.5, TorrentState::metadata},
        {5, 0, 1, TorrentState::queued}, {6, 0, 1, TorrentState::seeding},     {6, 2, 1, TorrentState::seeding},
        {0, 3, 1, TorrentState::error},  {9, 0, 1, TorrentState::paused},
    };
    for (const Case& c : cases) {
        const QJsonObject object{{"hashString", QString(40, QLatin1Char('a'))},
                                 {"status", c.status},
                                 {"error", c.error},
                                 {"errorString", "No data found"},
                                 {"metadataPercentComplete", c.metadata}};
        const std::optional<TorrentSnapshot> torrent = remoteTorrentFrom(object);
        ASSERT_TRUE(torrent);
        EXPECT_EQ(torrent->state, c.state) << c.status << "/" << c.error;
        EXPECT_EQ(torrent->error.has_value(), c.error == 3) << c.status << "/" << c.error;
    }
}

TEST(RemoteTorrent, readsFiguresLimitsGoalsAndFiles)
{
    const QJsonObject object = objectOf(R"j({
        "id": 4, "hashString": "ABCDEF0123456789ABCDEF0123456789ABCDEF01", "name": "album", "status": 3,
        "percentDone": 0.25, "totalSize": 1000, "haveValid": 250, "rateDownload": 300, "rateUpload": 20,
        "eta": -1, "downloadDir": "/srv/films", "addedDate": 1700000000, "doneDate": 0, "uploadRatio": -2,
        "uploadedEver": 99, "downloadedEver": 0, "peersConnected": 3, "peersSendingToUs": 2,
        "peersGettingFromUs": 1, "queuePosition": 0, "downloadLimited": true, "downloadLimit": 50,
        "uploadLimited": false, "uploadLimit": 70, "seedRatioMode": 1, "seedRatioLimit": 1.5,
        "labels": ["b", "a", ""],
        "files": [{"name": "album/one", "length": 600, "bytesCompleted": 250},
                  {"name": "album/two", "length": 400, "bytesCompleted": 0}],
        "fileStats": [{"bytesCompleted": 250, "wanted": true, "priority": 1},
                      {"bytesCompleted": 0, "wanted": false, "priority": -1}]})j");
    const std::optional<TorrentSnapshot> torrent = remoteTorrentFrom(object);
    ASSERT_TRUE(torrent);
    EXPECT_EQ(torrent->id, "abcdef0123456789abcdef0123456789abcdef01");
    EXPECT_EQ(torrent->name, "album");
    EXPECT_EQ(torrent->state, TorrentState::queued);
    EXPECT_EQ(torrent->queuePlace, 1);
    EXPECT_EQ(torrent->totalBytes, 1000);
    EXPECT_EQ(torrent->completedBytes, 250);
    EXPECT_DOUBLE_EQ(torrent->progress, 0.25);
    EXPECT_EQ(torrent->etaSeconds, -1);
    EXPECT_TRUE(std::isinf(torrent->ratio)); // uploaded without downloading
    EXPECT_EQ(torrent->downloadLimit, 50'000);
    EXPECT_EQ(torrent->uploadLimit, 0); // a limit that is not in force
    ASSERT_TRUE(torrent->seedGoal);
    EXPECT_EQ(torrent->seedGoal->kind, SeedingGoal::Kind::ratio);
    EXPECT_DOUBLE_EQ(torrent->seedGoal->ratio, 1.5);
    EXPECT_EQ(torrent->tags, (QList<QString>{"a", "b"}));
    EXPECT_EQ(torrent->savePath, "/srv/films");

    const QList<TorrentFile> files = remoteFilesFrom(object);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0], (TorrentFile{0, "album/one", 600, 250, true, TorrentFilePriority::high}));
    EXPECT_EQ(files[1], (TorrentFile{1, "album/two", 400, 0, false, TorrentFilePriority::low}));

    // Nonsense from an odd server reads as nothing, never as a crash or a negative size.
    EXPECT_FALSE(remoteTorrentFrom(objectOf(R"j({"hashString": "not a hash"})j")));
    const std::optional<TorrentSnapshot> odd =
        remoteTorrentFrom(objectOf(R"j({"hashString": "abcdef0123456789abcdef0123456789abcdef01", "totalSize": "big",
                     "haveValid": 1e300, "rateDownload": -5, "percentDone": 7})j"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->totalBytes, 0);
    EXPECT_EQ(odd->completedBytes, 0);
    EXPECT_EQ(odd->downloadRate, 0);
    EXPECT_DOUBLE_EQ(odd->progress, 1.0);
    EXPECT_EQ(odd->name, odd->id);
}

TEST(RemoteTorrent, readsTablesAsObjects)
{
    const QList<QJsonObject> rows = remoteTorrentObjects(
        objectOf(R"j({"torrents": [["id", "hashString", "name"], [1, "aa", "one"], [2, "bb"]]})j"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], objectOf(R"j({"id": 1, "hashString": "aa", "name": "one"})j"));
    EXPECT_EQ(rows[1], objectOf(R"j({"id": 2, "hashString": "bb"})j"));
    EXPECT_EQ(remoteTorrentObjects(objectOf(R"j({"torrents": [{"id": 3}]})j")).first(), objectOf(R"j({"id": 3})j"));
    EXPECT_TRUE(remoteTorrentObjects(objectOf(R"j({"torrents": "none"})j")).isEmpty());
}

TEST(RemoteCapabilitiesTest, followFromTheServersVersion)
{
    const RemoteCapabilities daemon =
        remoteCapabilitiesFrom(objectOf(R"j({"version": "3.00 (bb6b5a062e)", "rpc-version": 16})j"));
    EXPECT_FALSE(daemon.kelvor);
    EXPECT_TRUE(daemon.labels);
    EXPECT_FALSE(daemon.sequentialDownload);
    EXPECT_TRUE(daemon.tableFormat);
    const RemoteCapabilities kelvor =
        remoteCapabilitiesFrom(objectOf(R"j({"version": "4.0.0 (Kelvor 0.1.0)", "rpc-version": 17})j"));
    EXPECT_TRUE(kelvor.kelvor);
    EXPECT_FALSE(kelvor.labels);
    EXPECT_TRUE(kelvor.sequentialDownload);
    const RemoteCapabilities labelled =
        remoteCapabilitiesFrom(objectOf(R"j({"version": "4.1.0 (Kelvor 0.2.0)", "rpc-version": 18})j"));
    EXPECT_TRUE(labelled.kelvor);
    EXPECT_TRUE(labelled.labels);
    const RemoteCapabilities newer = remoteCapabilitiesFrom(objectOf(R"j({"version": "4.1.0", "rpc-version": 18})j"));
    EXPECT_TRUE(newer.sequentialDownload);
    const RemoteCapabilities old = remoteCapabilitiesFrom(objectOf(R"j({"version": "2.94", "rpc-version": 15})j"));
    EXPECT_FALSE(old.tableFormat);
    EXPECT_FALSE(old.labels);
}
