// Typing in the file filter rebuilds the tree on every keystroke, then lists its rows with every
// filtered folder open and brings the list model's rows to them. This times one keystroke of
// typing "chapter 10" into the file choice of a transfer of 10,000 files in nested folders, and
// one snapshot that moves the progress of every file while the whole unfiltered tree is open.
// Prints the medians.

#include "model/views/files/file_selection_model.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Archive / Volume 1..a / Chapter 1..b / files: folders at two levels below the (stripped) root.
TorrentSnapshot nestedTransfer(int folders, int subfolders, int filesEach)
{
    TorrentSnapshot torrent;
    torrent.id = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    torrent.name = QStringLiteral("Archive");
    torrent.state = TorrentState::downloading;
    torrent.savePath = QStringLiteral("/srv/downloads");
    int index = 0;
    for (int a = 0; a < folders; ++a) {
        for (int b = 0; b < subfolders; ++b) {
            for (int f = 0; f < filesEach; ++f) {
                torrent.files.append(TorrentFile{index++,
                    QStringLiteral("Archive/Volume %1/Chapter %2/file %3 of the set.dat").arg(a + 1).arg(b + 1).arg(f + 1),
                    1'000'000, 0, index % 3 != 0});
            }
        }
    }
    return torrent;
}

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

template <typename Step>
double milliseconds(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TorrentSnapshot torrent = nestedTransfer(10, 10, 100);
    FileSelectionModel model;
    model.setTorrent(torrent);

    const QString typed = QStringLiteral("chapter 10");
    std::vector<double> keystrokes;
    int largestList = 0;
    for (int run = 0; run < 11; ++run) {
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            keystrokes.push_back(milliseconds([&] { model.setSearch(typed.left(length)); }));
            largestList = std::max(largestList, model.rowCount());
        }
        model.setSearch(QString());
    }

    model.toggleAllFolders();
    std::vector<double> snapshots;
    for (int run = 0; run < 21; ++run) {
        for (TorrentFile& file : torrent.files)
            file.completed = std::min(file.size, file.completed + 10'000);
        snapshots.push_back(milliseconds([&] { model.setTorrent(torrent); }));
    }
    if (largestList == 0 || model.rowCount() == 0)
        return 1;

    std::printf("file filter: %lld files, up to %d rows listed, locale %s: keystroke median %.2f ms, "
                "progress snapshot with %d rows open median %.2f ms\n",
                qint64(torrent.files.size()), largestList, qPrintable(QLocale().name()), median(keystrokes),
                model.rowCount(), median(snapshots));
    std::printf("BAR file_filter_10k_ms %.1f < 25\n", median(keystrokes));
    std::printf("BAR file_progress_10k_ms %.1f < 25\n", median(snapshots));
    return 0;
}
