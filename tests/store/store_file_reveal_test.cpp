// Showing one file of a transfer in the file manager: the location comes from the transfer's own
// snapshot and never leads outside its save folder.
#include "tests/store/store_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace kelvor::test;

class StoreFileRevealTest : public StoreTest {};

TEST_F(StoreFileRevealTest, revealsFilesInsideTheSaveFolderOnly)
{
    const QString folder = downloads();
    ASSERT_TRUE(QDir(folder).mkpath("Album/Disc 1"));
    QFile present(folder + "/Album/Disc 1/track.flac");
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();
    // This file really exists one level above the save folder, where both parent-component cases
    // lead, so a refusal cannot be put down to a missing file.
    QFile outside(home() + "/escape.txt");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();

    struct Case {
        const char* label;
        QString name;
        QString savePath;
        int index;
        std::optional<AnsweringServices::Call> expected;   // none: the file manager is not asked
    };
    // A file not on disk yet falls back to opening the save folder itself, not "Album". The
    // doubled slash would stay inside the folder and is refused all the same: a name has to be
    // well formed, not merely end up in the right place. The transfer holds only index 0, so 7
    // finds no file.
    const std::vector<Case> cases = {
        {"on disk", "Album/Disc 1/track.flac", folder, 0, AnsweringServices::Call{"reveal", folder + "/Album/Disc 1/track.flac"}},
        {"not created yet", "Album/missing.flac", folder, 0, AnsweringServices::Call{"openFolder", folder}},
        {"parent component", "../escape.txt", folder, 0, std::nullopt},
        {"hidden parent component", "Album/../../escape.txt", folder, 0, std::nullopt},
        {"absolute name", "/etc/passwd", folder, 0, std::nullopt},
        {"doubled slash", "Album//track.flac", folder, 0, std::nullopt},
        {"relative save folder", "track.flac", "Downloads", 0, std::nullopt},
        {"unknown index", "Album/Disc 1/track.flac", folder, 7, std::nullopt},
    };
    auto store = makeStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TorrentSnapshot torrent = transferSnapshot("t", TorrentState::paused, 0, {TorrentFile{0, c.name, 10, 10, true}});
        torrent.savePath = c.savePath;
        // The recorded calls pile up over all cases, so each one looks only at what it adds.
        const qsizetype before = services.calls().size();
        // The snapshot is handed over directly and never applied to the store. The outcome is
        // checked without waiting, so the call must reach the services before it returns.
        store->revealFile(torrent, c.index);
        if (!c.expected) {
            EXPECT_EQ(services.calls().size(), before);
            continue;
        }
        ASSERT_EQ(services.calls().size(), before + 1);
        EXPECT_EQ(services.calls().last().what, c.expected->what);
        EXPECT_EQ(services.calls().last().path, c.expected->path);
    }
}
