// The file tree is rebuilt on every keystroke of the file filter: building it plus listing its
// rows with every folder expanded, for one transfer of 10,000 files and one of 100,000 files in
// nested folders. Prints the median over many runs.

#include "model/torrent_file_tree.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// root / 1..a / 1..b / files: folders at two levels below the (stripped) root.
QList<TorrentFile> nestedFiles(int folders, int subfolders, int filesEach)
{
    QList<TorrentFile> files;
    int index = 0;
    for (int a = 0; a < folders; ++a) {
        for (int b = 0; b < subfolders; ++b) {
            for (int f = 0; f < filesEach; ++f) {
                files.append(TorrentFile{index++,
                    QStringLiteral("Archive/Volume %1/Chapter %2/file %3 of the set.dat").arg(a + 1).arg(b + 1).arg(f + 1),
                    1000, 0, true});
            }
        }
    }
    return files;
}

double medianMilliseconds(const QList<TorrentFile>& files, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const TorrentFileTree tree(files, QStringLiteral("Archive"), QString());
        const QList<TorrentFileTree::Row> rows = tree.rows(tree.allFolderPaths());
        const auto end = std::chrono::steady_clock::now();
        if (rows.isEmpty())
            return -1;
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double small = medianMilliseconds(nestedFiles(10, 10, 100), 41);
    const double large = medianMilliseconds(nestedFiles(100, 10, 100), 15);
    std::printf("tree: build + rows, every folder expanded, locale %s: 10,000 files median %.2f ms, "
                "100,000 files median %.2f ms\n", qPrintable(QLocale().name()), small, large);
    std::printf("BAR tree_10k_ms %.1f < 25\n", small);
    std::printf("BAR tree_100k_ms %.1f < 300\n", large);
    return 0;
}
