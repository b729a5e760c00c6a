#include "app/console_create.h"

#include "model/engine_error_text.h"
#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cstdio>

namespace {

void printLine(FILE* stream, const QString& line)
{
    std::fprintf(stream, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stream);
}

}   // namespace

std::optional<ConsoleCreated> createFromConsole(const CreateRequest& request, TerminationSignals& signalWatcher)
{
    std::atomic<bool> cancel = false;
    int lastTenth = -1;
    EngineError error;
    printLine(stdout, QCoreApplication::translate("ConsoleCreate", "Creating %1")
                          .arg(QString::fromStdString(request.options.sourcePath)));
    // libtorrent calls back on this thread after every piece.
    const auto created = kelvor::engine::createTorrent(request.options, [&](int done, int total) {
        if (signalWatcher.takeReceived())
            cancel = true;
        const int tenth = total > 0 ? int(qint64(done) * 10 / total) : 10;
        if (tenth != lastTenth) {
            lastTenth = tenth;
            printLine(stdout, QCoreApplication::translate("ConsoleCreate", "Hashing %1 %").arg(tenth * 10));
        }
    }, &cancel, &error);
    if (!created) {
        printLine(stderr, engineErrorText(error));
        return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromStdString(created->bytes);
    QSaveFile file(request.output);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        printLine(stderr, QCoreApplication::translate("ConsoleCreate", "The torrent could not be saved: %1")
                              .arg(file.errorString()));
        return std::nullopt;
    }
    printLine(stdout, QCoreApplication::translate("ConsoleCreate", "Saved %1 (%2 files, %3 bytes, %4 KiB pieces)")
                          .arg(request.output, QString::number(created->fileCount), QString::number(created->totalSize),
                               QString::number(created->pieceSize / 1024)));
    return ConsoleCreated{bytes, QString::fromStdString(created->savePath)};
}
