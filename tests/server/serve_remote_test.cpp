// transmission-remote (Debian's transmission-cli) driving a real serving console with a login:
// adding by magnet link and by torrent file, a download from a real loopback seed, file choices,
// limits, start, stop, verify, move, session information and statistics, removing with and
// without data.

#include "tests/server/served_console.h"
#include "tests/support/child_process.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ServeRemoteTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!programAvailable("transmission-remote"))
            GTEST_SKIP() << "transmission-remote is not installed (scripts/bootstrap installs it)";
        std::string failure;
        ASSERT_TRUE(console.start(&failure)) << failure;
    }

    // The transfer's object with the fields asked for, found by hash; empty when it is not listed.
    QJsonObject transfer(const std::string& hash, const QStringList& fields)
    {
        const QJsonObject answer = console.rpc(
            "torrent-get",
            {{"ids", QJsonArray{QString::fromStdString(hash)}}, {"fields", QJsonArray::fromStringList(fields)}});
        const QJsonArray torrents = answer.value("arguments").toObject().value("torrents").toArray();
        return torrents.isEmpty() ? QJsonObject() : torrents.first().toObject();
    }

    // transmission-remote must say the server answered "success".
    void expectSuccess(const QStringList& arguments)
    {
        const ServedConsole::Run run = console.remote(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(' ').toStdString() << ": " << run.output;
        EXPECT_NE(run.output.find("success"), std::string::npos)
            << arguments.join(' ').toStdString() << ": " << run.output;
    }

    ServedConsole console{ServeConfig{"remote", "a long pass phrase", {}, false}};
};

} // namespace

TEST_F(ServeRemoteTest, drivesTheLibraryWithTransmissionRemote)
{
    SeedPeer seed;
    const MadeTorrent seeded =
        makeTorrent(console.root().toStdString() + "/seed", {TorrentVersion::V1, "album", {40'000, 70'000, 20'000}});
    seed.seed(seeded.info, seeded.savePath);
    const MadeTorrent other =
        makeTorrent(console.root().toStdString() + "/other", {TorrentVersion::V1, "pair", {30'000, 30'000}});

    // A magnet link naming the seed as its peer: the download completes, byte for byte.
    const std::string magnet = magnetLinkFor(seeded, "album") + "&x.pe=127.0.0.1:" + std::to_string(seed.port());
    expectSuccess({"-a", QString::fromStdString(magnet), "-w", console.downloads()});
    ASSERT_TRUE(
        waitUntil([&] { return transfer(seeded.id, {"percentDone"}).value("percentDone").toDouble() == 1.0; }, 60000))
        << console.output();
    for (int file = 0; file < 3; ++file) {
        const QString name = QStringLiteral("/album/file%1.bin").arg(file);
        EXPECT_EQ(contentsOf(console.downloads() + name), contentsOf(QString::fromStdString(seeded.savePath) + name))
            << name.toStdString();
    }
    // A wrong password is refused, and says so; the client that logged in goes on.
    const ServedConsole::Run wrong = console.program(
        "transmission-remote", {QStringLiteral("127.0.0.1:%1").arg(console.port()), "-n", "remote:wrong", "-l"});
    EXPECT_NE(wrong.exitCode, 0);
    EXPECT_NE(wrong.output.find("Unauthorized"), std::string::npos) << wrong.output;
    const ServedConsole::Run list = console.remote({"-l"});
    EXPECT_NE(list.output.find("100%"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("album"), std::string::npos) << list.output;

    // A torrent file, added paused; its id is the next one.
    expectSuccess({"--start-paused", "-a", QString::fromStdString(other.torrentPath)});
    const int otherID = transfer(other.id, {"id"}).value("id").toInt();
    const int seededID = transfer(seeded.id, {"id"}).value("id").toInt();
    ASSERT_GT(otherID, 0);
    EXPECT_NE(otherID, seededID);
    EXPECT_EQ(transfer(other.id, {"status"}).value("status").toInt(), 0);
    const QString otherIDText = QString::number(otherID);
    const QString seededIDText = QString::number(seededID);

    // Files wanted and not.
    expectSuccess({"-t", otherIDText, "-G", "1"});
    EXPECT_EQ(transfer(other.id, {"wanted"}).value("wanted").toArray(), (QJsonArray{1, 0}));
    expectSuccess({"-t", otherIDText, "-g", "1"});
    EXPECT_EQ(transfer(other.id, {"wanted"}).value("wanted").toArray(), (QJsonArray{1, 1}));

    // Start and stop.
    expectSuccess({"-t", otherIDText, "-s"});
    EXPECT_NE(transfer(other.id, {"status"}).value("status").toInt(), 0);
    expectSuccess({"-t", otherIDText, "-S"});
    EXPECT_EQ(transfer(other.id, {"status"}).value("status").toInt(), 0);

    // Verify: the seeded data checks out again.
    expectSuccess({"-t", seededIDText, "-v"});
    EXPECT_TRUE(waitUntil([&] {
        const QJsonObject t = transfer(seeded.id, {"status", "percentDone"});
        return t.value("status").toInt() == 6 && t.value("percentDone").toDouble() == 1.0;
    }));

    // A transfer's limits, then the session's, in kB/s.
    expectSuccess({"-t", seededIDText, "-d", "100", "-u", "50"});
    QJsonObject limits = transfer(seeded.id, {"downloadLimit", "downloadLimited", "uploadLimit", "uploadLimited"});
    EXPECT_EQ(limits.value("downloadLimit").toInt(), 100);
    EXPECT_TRUE(limits.value("downloadLimited").toBool());
    EXPECT_EQ(limits.value("uploadLimit").toInt(), 50);
    expectSuccess({"-t", seededIDText, "-D", "-U"});
    limits = transfer(seeded.id, {"downloadLimited", "uploadLimited"});
    EXPECT_FALSE(limits.value("downloadLimited").toBool());
    EXPECT_FALSE(limits.value("uploadLimited").toBool());
    expectSuccess({"-d", "300", "-u", "20"});
    QJsonObject session = console.rpc("session-get").value("arguments").toObject();
    EXPECT_EQ(session.value("speed-limit-down").toInt(), 300);
    EXPECT_TRUE(session.value("speed-limit-down-enabled").toBool());
    EXPECT_EQ(session.value("speed-limit-up").toInt(), 20);
    expectSuccess({"-D"});
    EXPECT_FALSE(console.rpc("session-get").value("arguments").toObject().value("speed-limit-down-enabled").toBool());

    // Session information and statistics.
    const ServedConsole::Run info = console.remote({"-si"});
    EXPECT_NE(info.output.find("RPC version: 18"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find(console.downloads().toStdString()), std::string::npos) << info.output;
    const ServedConsole::Run stats = console.remote({"-st"});
    EXPECT_EQ(stats.exitCode, 0) << stats.output;
    EXPECT_NE(stats.output.find("CURRENT SESSION"), std::string::npos) << stats.output;

    // Moving the data.
    const QString moved = console.root() + QStringLiteral("/moved");
    QDir().mkpath(moved);
    expectSuccess({"-t", seededIDText, "--move", moved});
    EXPECT_TRUE(waitUntil([&] { return transfer(seeded.id, {"downloadDir"}).value("downloadDir").toString() == moved; },
                          30000));
    EXPECT_EQ(contentsOf(moved + "/album/file1.bin"),
              contentsOf(QString::fromStdString(seeded.savePath) + "/album/file1.bin"));

    // Removing: the torrent alone, then a transfer with its data.
    expectSuccess({"-t", otherIDText, "-r"});
    EXPECT_TRUE(transfer(other.id, {"id"}).isEmpty());
    expectSuccess({"-t", seededIDText, "--remove-and-delete"});
    EXPECT_TRUE(transfer(seeded.id, {"id"}).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(moved + "/album/file1.bin"); }));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(seeded.savePath) + "/album/file1.bin"));
}
