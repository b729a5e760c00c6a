// kelvor-console --create as a user runs it: the torrent saved where asked, and, unless --no-add,
// seeded by that run from the original folder until it is told to stop.

#include "tests/store/store_fixture.h"

#include <libtorrent/bdecode.hpp>
#include <libtorrent/torrent_info.hpp>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using namespace kelvor::test;

class ConsoleCreateTest : public StoreTest {
protected:
    ConsoleCreateTest()
    {
        // The shared folder holds two files, one of them empty and in a subfolder; the file counts
        // below rest on this.
        writeFile(root() + "/home/Music/Album/one.flac", std::string(70'000, '1'));
        writeFile(root() + "/home/Music/Album/two/empty.txt", "");
    }

    // Runs to its end; the exit code, or -1 when it did not end within the deadline.
    int run(QProcess& process, const QStringList& arguments)
    {
        // Relative arguments resolve from here: "Album" is the shared folder and "../out" is the
        // out folder in the home.
        process.setWorkingDirectory(home() + "/Music");
        process.start(KELVOR_CONSOLE_PROGRAM, arguments);
        if (!eventually([&] { return process.state() == QProcess::NotRunning; },
                        [&] { return "still running: " + process.readAllStandardOutput().toStdString(); }))
            return -1;
        return process.exitCode();
    }
};

TEST_F(ConsoleCreateTest, savesWithTheGivenOptionsOrRefusesBadOnes)
{
    // The rows run in order over the same folders. Exit code 2 stands for refused arguments and 1
    // for a source that is not found. existing.torrent is first refused and then replaced with
    // --force, so the forced row has to stay last.
    const struct {
        QStringList arguments;
        int exitCode;
        QString output;     // saved torrent, when it succeeds
        const char* stderrHas;
    } cases[] = {
        {{"--create", "Album", "--no-add", "--kind", "v1", "--private", "--piece-size", "64", "--tracker",
          "udp://127.0.0.1:1,udp://127.0.0.1:2", "--tracker", "http://127.0.0.1:3/a", "--comment", "Live", "--output",
          "../out/album.torrent"},
         0, home() + "/out/album.torrent", ""},
        {{"--create", "Album", "--no-add"}, 0, home() + "/Music/Album.torrent", ""},
        {{"--create", "Album", "--kind", "v3"}, 2, "", "The kind must be hybrid, v1 or v2."},
        {{"--create", "Album", "--piece-size", "48"}, 2, "", "The piece size must be a power of two"},
        {{"--create", "Album", "--bogus"}, 2, "", "Unknown option “--bogus”."},
        {{"--create", "Missing", "--no-add"}, 1, "", "The file or folder to share could not be found."},
        // Never over what is shared, never over an existing file unasked.
        {{"--create", "Album/one.flac", "--no-add", "--output", "Album/one.flac"}, 2, "",
         "The torrent would replace the file you share."},
        {{"--create", "Album", "--no-add", "--output", "Album/two/new.torrent"}, 2, "",
         "The torrent would be saved inside the folder you share."},
        {{"--create", "Album", "--no-add", "--output", "../out/existing.torrent"}, 2, "", "exists already. Pass --force"},
        {{"--create", "Album", "--no-add", "--force", "--source", "TRK", "--output", "../out/existing.torrent"}, 0,
         home() + "/out/existing.torrent", ""},
    };
    QDir().mkpath(home() + "/out");
    writeFile(home().toStdString() + "/out/existing.torrent", "the user's file");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess process;
        // The message after the assertion is evaluated only when it fails, so the standard error
        // is still unread for the next check.
        ASSERT_EQ(run(process, c.arguments), c.exitCode) << process.readAllStandardError().toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError()).contains(QString::fromUtf8(c.stderrHas)));
        if (c.output.isEmpty())
            continue;
        const std::string bytes = readFile(c.output.toStdString());
        const lt::torrent_info info(bytes, lt::from_span);
        EXPECT_EQ(info.name(), "Album");
        // Pad files, which align the files of a hybrid torrent to its pieces, are not the user's
        // and are left out of the count.
        int realFiles = 0;
        for (const lt::file_index_t index : info.files().file_range())
            realFiles += info.files().pad_file_at(index) ? 0 : 1;
        EXPECT_EQ(realFiles, 2);
    }
    // After all the runs, including the one told to save over this very file, the shared data is
    // unchanged.
    EXPECT_EQ(readFile(home().toStdString() + "/Music/Album/one.flac"), std::string(70'000, '1'));
    const lt::torrent_info replaced(readFile(home().toStdString() + "/out/existing.torrent"), lt::from_span);
    // The source tag lies inside the info dictionary, so it is read from there. Finding it shows
    // that the forced run replaced the user's file.
    EXPECT_EQ(lt::bdecode(replaced.info_section()).dict_find_string_value("source"), "TRK");
    const lt::torrent_info first(readFile(home().toStdString() + "/out/album.torrent"), lt::from_span);
    EXPECT_TRUE(first.priv());
    EXPECT_FALSE(first.info_hashes().has_v2());
    // The option counts in KiB: 64 gives pieces of 65,536 bytes.
    EXPECT_EQ(first.piece_length(), 64 * 1024);
    EXPECT_EQ(first.comment(), "Live");
    // Addresses joined by a comma share a tier, and each further --tracker starts the next one.
    // The first option gives two trackers in tier 0, so the third in the list, at index 2, is in
    // tier 1.
    ASSERT_EQ(first.trackers().size(), 3u);
    EXPECT_EQ(first.trackers()[2].url, "http://127.0.0.1:3/a");
    EXPECT_EQ(first.trackers()[2].tier, 1);
}

// A link's target is never shared, and the summary says what was left out.
TEST_F(ConsoleCreateTest, saysWhichLinksItLeftOut)
{
    writeFile(root() + "/home/Private/diary.txt", "not chosen");
    // One link leads out of the shared folder. The other points to the folder that contains Album,
    // so following it would come back to Album again and again.
    ASSERT_TRUE(QFile::link(home() + "/Private", home() + "/Music/Album/private"));
    ASSERT_TRUE(QFile::link("..", home() + "/Music/Album/up"));
    QProcess process;
    ASSERT_EQ(run(process, {"--create", "Album", "--no-add"}), 0) << process.readAllStandardError().toStdString();
    const QString printed = QString::fromLocal8Bit(process.readAllStandardOutput());
    // The two files are those of the fixture; the diary behind the link is not counted.
    EXPECT_TRUE(printed.contains("(2 files,")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Left out 2 symbolic links.")) << printed.toStdString();
}

TEST_F(ConsoleCreateTest, seedsTheNewTorrentFromItsFolderUntilStopped)
{
    QProcess process;
    process.setWorkingDirectory(home() + "/Music");
    // Both channels are merged, so one read sees everything printed, errors included.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(KELVOR_CONSOLE_PROGRAM, {"--create", "Album"});
    QString printed;
    ASSERT_TRUE(eventually([&] {
        // Each read consumes what it returns, so the output is gathered across the polls; the two
        // texts may arrive in different reads.
        printed += QString::fromLocal8Bit(process.readAll());
        return printed.contains("Seeding Album") && printed.contains("Album · Seeding");
    }, [&] { return printed.toStdString(); }));
    // The torrent was just made from these files, so seeding has to begin without a check of them
    // being shown.
    EXPECT_FALSE(printed.contains("Checking")) << printed.toStdString();
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(eventually([&] { return process.state() == QProcess::NotRunning; }, [&] { return printed.toStdString(); }));
    // The termination signal has to end the run in the ordinary way, with a success code.
    EXPECT_EQ(process.exitCode(), 0);

    const lt::torrent_info info(readFile(home().toStdString() + "/Music/Album.torrent"), lt::from_span);
    const std::string manifest = readFile(stateDirectory().toStdString() + "/transfers.json");
    // The save path is the folder that holds Album, not Album itself, because the paths in the
    // torrent begin with its name. The text is matched exactly, so the manifest's spacing matters
    // too.
    EXPECT_NE(manifest.find("\"savePath\": \"" + home().toStdString() + "/Music\""), std::string::npos) << manifest;
}
