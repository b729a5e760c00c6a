// A RemoteSession against a real serving Kelvor console on loopback: the list and its changes,
// the operations over a real download from a loopback seed, a server that goes away and comes
// back or is down at start, a refused login, and a certificate that changed; and a server that
// never answers.

#include "model/remote/certificate_pins.h"
#include "model/remote/remote_session.h"
#include "tests/remote/remote_waits.h"
#include "tests/server/served_console.h"
#include "tests/support/loopback_http.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSettings>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

const QString kUser = QStringLiteral("remote");
const QString kPassword = QStringLiteral("a long pass phrase");

RemoteEndpoint endpointOf(ServedConsole& console, const QString& password = kPassword)
{
    const QString scheme = console.config().tls ? QStringLiteral("https") : QStringLiteral("http");
    return {QUrl(QStringLiteral("%1://127.0.0.1:%2/transmission/rpc").arg(scheme).arg(console.port())),
            console.config().username, console.config().username.isEmpty() ? QString() : password};
}

// The console's next start listens on `port` (by default the one it has now), as a server that
// comes back does.
void listenOn(ServedConsole& console, int port = 0)
{
    QFile file(console.configFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    text.replace("port=0\n", "port=" + QByteArray::number(port ? port : console.port()) + '\n');
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QString hashOf(const MadeTorrent& made)
{
    return QString::fromStdString(made.id);
}

} // namespace

TEST(RemoteKelvor, followsTheListAndDrivesADownload)
{
    ServedConsole console{ServeConfig{kUser, kPassword, {}, false}};
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    SeedPeer seed;
    const MadeTorrent seeded =
        makeTorrent(console.root().toStdString() + "/seed", {TorrentVersion::V1, "album", {40'000, 70'000, 20'000}});
    seed.seed(seeded.info, seeded.savePath);
    const QString hash = hashOf(seeded);

    RemoteSession session(endpointOf(console), nullptr);
    session.setPollInterval(200);
    session.open();
    ASSERT_TRUE(waitForState(session, RemoteSession::State::connected)) << session.statusText().toStdString();
    EXPECT_TRUE(session.torrents().isEmpty());
    EXPECT_TRUE(session.capabilities().kelvor);
    EXPECT_EQ(session.statusText(), QStringLiteral("Connected to 127.0.0.1:%1").arg(console.port()));

    const QString magnet =
        QString::fromStdString(magnetLinkFor(seeded, "album") + "&x.pe=127.0.0.1:" + std::to_string(seed.port()));
    const RemoteResult added =
        awaitResult([&](auto done) { session.addMagnet(magnet, console.downloads(), false, done); });
    ASSERT_TRUE(added.ok) << added.text.toStdString();
    EXPECT_EQ(added.addedID, hash);
    ASSERT_TRUE(waitForTransfer(
        session, hash, [](const TorrentSnapshot& t) { return t.progress == 1.0 && t.state == TorrentState::seeding; },
        60000))
        << console.output();
    EXPECT_EQ(session.torrent(hash)->name, "album");
    EXPECT_EQ(session.torrent(hash)->totalBytes, 130'000);

    // The files of the transfer shown, with their progress.
    session.followFiles(hash);
    ASSERT_TRUE(waitForTransfer(session, hash, [](const TorrentSnapshot& t) { return t.files.size() == 3; }));
    for (const TorrentFile& file : session.torrent(hash)->files)
        EXPECT_EQ(file.completed, file.size) << file.name.toStdString();

    // A change made by another client arrives with the recently-active polls.
    ASSERT_EQ(console.rpc("torrent-stop", {{"ids", QJsonArray{hash}}}).value("result"), "success");
    EXPECT_TRUE(
        waitForTransfer(session, hash, [](const TorrentSnapshot& t) { return t.state == TorrentState::paused; }));

    const RemoteResult started = awaitResult([&](auto done) { session.start({hash}, done); });
    EXPECT_TRUE(started.ok) << started.text.toStdString();
    EXPECT_TRUE(waitForTransfer(session, hash, [](const TorrentSnapshot& t) { return isRunning(t); }));

    const RemoteResult limited = awaitResult([&](auto done) { session.setTransferLimits(hash, 50'000, 20'000, done); });
    EXPECT_TRUE(limited.ok) << limited.text.toStdString();
    EXPECT_TRUE(waitForTransfer(
        session, hash, [](const TorrentSnapshot& t) { return t.downloadLimit == 50'000 && t.uploadLimit == 20'000; }));

    const RemoteResult global = awaitResult([&](auto done) { session.setSpeedLimits(100'000, 0, done); });
    EXPECT_TRUE(global.ok) << global.text.toStdString();
    const QJsonObject limits = console.rpc("session-get").value("arguments").toObject();
    EXPECT_EQ(limits.value("speed-limit-down").toInt(), 100);
    EXPECT_TRUE(limits.value("speed-limit-down-enabled").toBool());
    EXPECT_FALSE(limits.value("speed-limit-up-enabled").toBool());

    // A torrent file is uploaded as its bytes; its files can be chosen before it starts.
    const MadeTorrent other =
        makeTorrent(console.root().toStdString() + "/other", {TorrentVersion::V1, "pair", {30'000, 30'000}});
    const QByteArray bytes(other.bytes.data(), qsizetype(other.bytes.size()));
    const RemoteResult uploaded =
        awaitResult([&](auto done) { session.addTorrentFile(bytes, console.downloads(), true, done); });
    ASSERT_TRUE(uploaded.ok) << uploaded.text.toStdString();
    EXPECT_EQ(uploaded.addedID, hashOf(other));
    session.followFiles(hashOf(other));
    ASSERT_TRUE(waitForTransfer(session, hashOf(other), [](const TorrentSnapshot& t) { return t.files.size() == 2; }));
    const RemoteResult unwanted =
        awaitResult([&](auto done) { session.setFilesWanted(hashOf(other), {1}, false, done); });
    EXPECT_TRUE(unwanted.ok) << unwanted.text.toStdString();
    EXPECT_TRUE(waitForTransfer(session, hashOf(other),
                                [](const TorrentSnapshot& t) { return t.files.size() == 2 && !t.files[1].wanted; }));

    const RemoteResult verified = awaitResult([&](auto done) { session.verify({hash}, done); });
    EXPECT_TRUE(verified.ok) << verified.text.toStdString();

    // The server keeps labels as its tags (a label naming none of its categories).
    const RemoteResult tagged = awaitResult([&](auto done) { session.setLabels(hash, {"films"}, done); });
    EXPECT_TRUE(tagged.ok) << tagged.text.toStdString();
    EXPECT_TRUE(waitForTransfer(session, hash, [](const TorrentSnapshot& t) { return t.tags == QList<QString>{"films"}; }));

    // An error of the server comes back as its own words.
    const RemoteResult refused = awaitResult([&](auto done) { session.start({QString(40, QLatin1Char('0'))}, done); });
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.text.startsWith(QStringLiteral("127.0.0.1:%1 refused it: ").arg(console.port())))
        << refused.text.toStdString();

    const RemoteResult removed = awaitResult([&](auto done) { session.remove({hash}, true, done); });
    EXPECT_TRUE(removed.ok) << removed.text.toStdString();
    EXPECT_EQ(session.torrent(hash), nullptr);
    EXPECT_TRUE(waitUntil([&] { return !QDir(console.downloads() + "/album").exists(); }));
    EXPECT_EQ(session.state(), RemoteSession::State::connected);
}

TEST(RemoteKelvor, reconnectsByItselfAndNeverReplaysWhatFailedMeanwhile)
{
    ServedConsole console;
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    const QString hash = QString(40, QLatin1Char('b'));
    const QJsonObject add =
        console.rpc("torrent-add", {{"filename", "magnet:?xt=urn:btih:" + hash + "&dn=waiting"}, {"paused", true}});
    ASSERT_EQ(add.value("result"), "success");
    listenOn(console);

    RemoteSession session(endpointOf(console), nullptr);
    session.setPollInterval(200);
    session.setRetryDelays({1, 2});
    session.setCallTimeout(5000);
    session.open();
    ASSERT_TRUE(
        waitForTransfer(session, hash, [](const TorrentSnapshot& t) { return t.state == TorrentState::paused; }));

    ASSERT_EQ(console.terminate(), 0);
    ASSERT_TRUE(waitForState(session, RemoteSession::State::reconnecting));
    const QRegularExpression reconnecting(
        QStringLiteral("^Reconnecting to 127\\.0\\.0\\.1:%1… \\(next try in \\d+ s\\)$").arg(console.port()));
    EXPECT_TRUE(reconnecting.match(session.statusText()).hasMatch()) << session.statusText().toStdString();
    EXPECT_FALSE(session.lastFailure().isEmpty());
    ASSERT_NE(session.torrent(hash), nullptr); // the last list stays for the window to show

    const RemoteResult started = awaitResult([&](auto done) { session.start({hash}, done); });
    EXPECT_FALSE(started.ok);
    EXPECT_TRUE(started.text.startsWith("Not connected to 127.0.0.1:")) << started.text.toStdString();

    ASSERT_TRUE(console.start(&failure)) << failure;
    ASSERT_TRUE(waitForState(session, RemoteSession::State::connected)) << session.statusText().toStdString();
    ASSERT_NE(session.torrent(hash), nullptr);
    EXPECT_EQ(session.torrent(hash)->state, TorrentState::paused); // the failed start was not sent later
    const QJsonObject listed =
        console.rpc("torrent-get", {{"ids", QJsonArray{hash}}, {"fields", QJsonArray{"status"}}});
    EXPECT_EQ(listed["arguments"]["torrents"][0]["status"].toInt(-1), 0);
}

TEST(RemoteKelvor, saysAWrongPasswordAndConnectsWithTheRightOne)
{
    ServedConsole console{ServeConfig{kUser, kPassword, {}, false}};
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    RemoteSession session(endpointOf(console, QStringLiteral("not it")), nullptr);
    session.open();
    ASSERT_TRUE(waitForState(session, RemoteSession::State::refused)) << session.statusText().toStdString();
    EXPECT_EQ(
        session.statusText(),
        QStringLiteral("The server at 127.0.0.1:%1 refused the user name or password of remote.").arg(console.port()));
    // A refused login is not tried again by itself; a new one is.
    session.setCredentials(kUser, kPassword);
    EXPECT_TRUE(waitForState(session, RemoteSession::State::connected)) << session.statusText().toStdString();
}

TEST(RemoteKelvor, trustsTheFirstCertificateAndRefusesAnotherWithItsFingerprint)
{
    ServedConsole console{ServeConfig{kUser, kPassword, {}, true}};
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    listenOn(console);
    QTemporaryDir settingsFolder;
    QSettings settings(settingsFolder.filePath("pins.conf"), QSettings::IniFormat);
    CertificatePins pins(settings);
    const auto fingerprintOfFile = [&] {
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(console.certificateFile());
        return certificates.isEmpty() ? QString() : fingerprintText(certificateDigest(certificates.first()));
    };
    const QString first = fingerprintOfFile();
    ASSERT_FALSE(first.isEmpty());

    RemoteSession session(endpointOf(console), &pins);
    session.setRetryDelays({1});
    QStringList trusted;
    QObject::connect(&session, &RemoteSession::certificateTrusted, [&](const QString& text) { trusted << text; });
    session.open();
    ASSERT_TRUE(waitForState(session, RemoteSession::State::connected)) << session.statusText().toStdString();
    EXPECT_EQ(trusted, QStringList{first});
    EXPECT_EQ(pins.pinned(QStringLiteral("127.0.0.1:%1").arg(console.port())).has_value(), true);

    // The server comes back with another certificate: the session refuses it and says which.
    ASSERT_EQ(console.terminate(), 0);
    const ServedConsole::Run made =
        console.program("openssl",
                        {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
                         "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                         console.root() + "/key.pem", "-out", console.certificateFile()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const QString second = fingerprintOfFile();
    ASSERT_NE(second, first);
    ASSERT_TRUE(console.start(&failure)) << failure;
    ASSERT_TRUE(waitForState(session, RemoteSession::State::refused, 40000)) << session.statusText().toStdString();
    EXPECT_TRUE(session.statusText().contains("has changed")) << session.statusText().toStdString();
    EXPECT_TRUE(session.statusText().contains(second)) << session.statusText().toStdString();
    EXPECT_TRUE(session.statusText().contains(first)) << session.statusText().toStdString();
    EXPECT_EQ(trusted.size(), 1);

    // A new session with the same kept fingerprints is refused as well, before it sends its login.
    RemoteSession again(endpointOf(console), &pins);
    again.open();
    ASSERT_TRUE(waitForState(again, RemoteSession::State::refused)) << again.statusText().toStdString();
    EXPECT_TRUE(again.statusText().contains(second));
}

TEST(RemoteFaults, waitsForAServerThatIsDownAtStart)
{
    ServedConsole console;
    const int port = freeLoopbackPort();
    listenOn(console, port);
    RemoteSession session({QUrl(QStringLiteral("http://127.0.0.1:%1/transmission/rpc").arg(port)), {}, {}}, nullptr);
    session.setRetryDelays({1});
    session.open();
    ASSERT_TRUE(waitForState(session, RemoteSession::State::reconnecting));
    EXPECT_TRUE(session.lastFailure().startsWith(QStringLiteral("Couldn’t reach 127.0.0.1:%1").arg(port)))
        << session.lastFailure().toStdString();
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    EXPECT_TRUE(waitForState(session, RemoteSession::State::connected)) << session.statusText().toStdString();
}

TEST(RemoteFaults, givesUpOnACallThatNeverEndsAndTriesAgain)
{
    // A server that takes the connection and never answers, as over a link that has stalled.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
    RemoteSession session(
        {QUrl(QStringLiteral("http://127.0.0.1:%1/transmission/rpc").arg(silent.serverPort())), {}, {}}, nullptr);
    session.setCallTimeout(500);
    session.setRetryDelays({1});
    session.open();
    ASSERT_TRUE(waitForState(session, RemoteSession::State::reconnecting));
    EXPECT_EQ(session.lastFailure(), QStringLiteral("127.0.0.1:%1 did not answer in time.").arg(silent.serverPort()));
    // It tries again by itself.
    EXPECT_TRUE(waitUntil([&] { return held.size() >= 2; }));
}
