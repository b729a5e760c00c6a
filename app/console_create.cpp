#include "app/console_create.h"

#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cstdio>

#include <sys/signalfd.h>
#include <unistd.h>

std::optional<ConsoleCreated> createFromConsole(const CreateRequest& request, int signalFile)
{
    std::atomic<bool> cancel = false;
    int lastTenth = -1;
    EngineError error;
    std::printf("Creating %s\n", request.options.sourcePath.c_str());
    std::fflush(stdout);
    // libtorrent calls back on this thread after every piece.
    const auto created = kelvor::engine::createTorrent(request.options, [&](int done, int total) {
        signalfd_siginfo received{};
        if (signalFile >= 0 && ::read(signalFile, &received, sizeof received) == sizeof received)
            cancel = true;
        const int tenth = total > 0 ? int(qint64(done) * 10 / total) : 10;
        if (tenth != lastTenth) {
            lastTenth = tenth;
            std::printf("Hashing %d %%\n", tenth * 10);
            std::fflush(stdout);
        }
    }, &cancel, &error);
    if (!created) {
        std::fprintf(stderr, "%s\n", error.description.c_str());
        return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromStdString(created->bytes);
    QSaveFile file(request.output);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "The torrent could not be saved: %s\n", file.errorString().toLocal8Bit().constData());
        return std::nullopt;
    }
    std::printf("Saved %s (%d files, %lld bytes, %d KiB pieces)\n", request.output.toLocal8Bit().constData(),
                created->fileCount, static_cast<long long>(created->totalSize), created->pieceSize / 1024);
    std::fflush(stdout);
    return ConsoleCreated{bytes, QString::fromStdString(created->savePath)};
}
