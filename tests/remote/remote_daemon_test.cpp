// A RemoteSession against a real transmission-daemon on loopback with a login: its list, a magnet
// download from a loopback seed, pause, resume, removal with the data, what the daemon cannot do,
// and a wrong password.

#include "model/remote/remote_session.h"

#include <libtorrent/address.hpp>
#include <libtorrent/socket.hpp>
#include "tests/remote/remote_waits.h"
#include "tests/remote/transmission_daemon.h"
#include "tests/support/child_process.h"
#include "tests/support/seed_peer.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

const QString kUser = QStringLiteral("nas");
const QString kPassword = QStringLiteral("daemon pass phrase");

} // namespace

TEST(RemoteDaemon, drivesATransmissionDaemon)
{
    if (!programAvailable("transmission-daemon"))
        GTEST_SKIP() << "transmission-daemon is not installed (scripts/bootstrap installs it)";
    TemporaryDirectory root;
    TransmissionDaemon daemon(root.path() + "/daemon", kUser.toStdString(), kPassword.toStdString());
    SeedPeer seed;
    const MadeTorrent seeded = makeTorrent(root.path() + "/seed", {TorrentVersion::V1, "album", {40'000, 70'000}});
    lt::torrent_handle seeding = seed.seed(seeded.info, seeded.savePath);
    const QString hash = QString::fromStdString(seeded.id);

    RemoteSession session({QUrl(daemon.url()), kUser, kPassword}, nullptr);
    session.setPollInterval(200);
    session.open();
    ASSERT_TRUE(waitForState(session, RemoteSession::State::connected))
        << session.statusText().toStdString() << daemon.log();
    EXPECT_FALSE(session.capabilities().kelvor);
    EXPECT_TRUE(session.torrents().isEmpty());

    const RemoteResult added = awaitResult([&](auto done) {
        session.addMagnet(QString::fromStdString(magnetLinkFor(seeded, "album")), QString(), false, done);
    });
    ASSERT_TRUE(added.ok) << added.text.toStdString();
    EXPECT_EQ(added.addedID, hash);
    // The daemon connects to no peer on loopback, so the seed calls it (again after the daemon
    // drops it once the metadata is in).
    lt::settings_pack quick;
    quick.set_int(lt::settings_pack::min_reconnect_time, 1);
    seed.session().apply_settings(quick);
    const lt::tcp::endpoint daemonPeer(lt::make_address("127.0.0.1"), std::uint16_t(daemon.peerPort()));
    QElapsedTimer calling;
    ASSERT_TRUE(waitUntil(
        [&] {
            const TorrentSnapshot* torrent = session.torrent(hash);
            if (torrent && torrent->progress == 1.0 && torrent->state == TorrentState::seeding)
                return true;
            if (!calling.isValid() || calling.hasExpired(3000)) {
                calling.start();
                seeding.connect_peer(daemonPeer);
            }
            return false;
        },
        60000))
        << (session.torrent(hash) ? QStringLiteral("state %1, progress %2, peers %3")
                                        .arg(torrentStateRawValue(session.torrent(hash)->state))
                                        .arg(session.torrent(hash)->progress)
                                        .arg(session.torrent(hash)->peers)
                                        .toStdString()
                                  : std::string("not listed"))
        << "; " << session.statusText().toStdString() << "\n"
        << daemon.log();
    EXPECT_EQ(session.torrent(hash)->name, "album");
    EXPECT_EQ(session.torrent(hash)->savePath.toStdString(), daemon.downloads());

    const RemoteResult stopped = awaitResult([&](auto done) { session.stop({hash}, done); });
    EXPECT_TRUE(stopped.ok) << stopped.text.toStdString();
    EXPECT_TRUE(
        waitForTransfer(session, hash, [](const TorrentSnapshot& t) { return t.state == TorrentState::paused; }));
    const RemoteResult started = awaitResult([&](auto done) { session.start({hash}, done); });
    EXPECT_TRUE(started.ok) << started.text.toStdString();
    EXPECT_TRUE(waitForTransfer(session, hash, [](const TorrentSnapshot& t) { return isRunning(t); }));

    const RemoteResult tagged = awaitResult([&](auto done) { session.setLabels(hash, {"films"}, done); });
    EXPECT_TRUE(tagged.ok) << tagged.text.toStdString();
    EXPECT_TRUE(
        waitForTransfer(session, hash, [](const TorrentSnapshot& t) { return t.tags == QList<QString>{"films"}; }));

    // This daemon would take the key and ignore it: the session says so instead.
    const RemoteResult inOrder = awaitResult([&](auto done) { session.setSequentialDownload(hash, true, done); });
    EXPECT_FALSE(inOrder.ok);
    EXPECT_TRUE(inOrder.text.contains("cannot download a transfer in order")) << inOrder.text.toStdString();

    const RemoteResult removed = awaitResult([&](auto done) { session.remove({hash}, true, done); });
    EXPECT_TRUE(removed.ok) << removed.text.toStdString();
    EXPECT_EQ(session.torrent(hash), nullptr);
    EXPECT_TRUE(waitUntil([&] { return !QDir(QString::fromStdString(daemon.downloads() + "/album")).exists(); }));

    RemoteSession wrong({QUrl(daemon.url()), kUser, QStringLiteral("guess")}, nullptr);
    wrong.open();
    ASSERT_TRUE(waitForState(wrong, RemoteSession::State::refused)) << wrong.statusText().toStdString();
    EXPECT_EQ(
        wrong.statusText(),
        QStringLiteral("The server at 127.0.0.1:%1 refused the user name or password of nas.").arg(daemon.rpcPort()));
}
