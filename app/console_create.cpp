/*
 * Makes a torrent in a fixed order: hash the source, look at the output path once more, write the
 * file, report. The hashing blocks the calling thread, so its two progress callbacks also poll for
 * a termination signal and raise the cancel flag that the engine was handed. Each failure prints
 * to stderr and returns none. On success the bytes just saved go back with the save path, so the
 * caller can seed them without reading the file again.
 */
#include "app/console_create.h"

#include "app/console_output.h"
#include "model/engine_error_text.h"
#include "model/store/torrent_creation_form.h"
#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cstdio>

std::optional<ConsoleCreated> createFromConsole(const CreateRequest& request, TerminationSignals& signalWatcher)
{
    std::atomic<bool> cancel = false;
    // No tenth equals -1, so the first callback prints its line even at 0 %.
    int lastTenth = -1;
    EngineError error;
    printConsoleLine(QCoreApplication::translate("ConsoleCreate", "Creating %1")
                         .arg(QString::fromStdString(request.options.sourcePath)));
    // Ctrl+C stops the walk of a huge folder as well as the hashing.
    kelvor::engine::TorrentCreationOptions options = request.options;
    options.walkProgress = [&](int) {
        // main has not entered its event loop yet, so the signal is asked for here instead of
        // arriving through a slot.
        if (signalWatcher.takeReceived())
            cancel = true;
    };
    // libtorrent calls back on this thread after every piece.
    const auto created = kelvor::engine::createTorrent(options, [&](int done, int total) {
        if (signalWatcher.takeReceived())
            cancel = true;
        // Widened before the multiplication, since done * 10 could overflow an int. 37 of 150
        // pieces gives 370 / 150 = 2, printed as 20 %; a total of 0 counts as complete.
        const int tenth = total > 0 ? int(qint64(done) * 10 / total) : 10;
        if (tenth != lastTenth) {
            lastTenth = tenth;
            printConsoleLine(QCoreApplication::translate("ConsoleCreate", "Hashing %1 %").arg(tenth * 10));
        }
    }, &cancel, &error);
    if (!created) {
        printConsoleLine(engineErrorText(error), stderr);
        return std::nullopt;
    }
    // A file may have appeared there while the files were hashed.
    if (!request.force && QFileInfo::exists(request.output)) {
        printConsoleLine(existingOutputText(request.output), stderr);
        return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromStdString(created->bytes);
    QSaveFile file(request.output);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or short write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        printConsoleLine(
            QCoreApplication::translate("ConsoleCreate", "The torrent could not be saved: %1").arg(file.errorString()),
            stderr);
        return std::nullopt;
    }
    printConsoleLine(QCoreApplication::translate("ConsoleCreate", "Saved %1 (%2 files, %3 bytes, %4 KiB pieces)")
                         .arg(request.output, QString::number(created->fileCount), QString::number(created->totalSize),
                              QString::number(created->pieceSize / 1024)));
    if (const QString leftOut = leftOutText(*created); !leftOut.isEmpty())
        printConsoleLine(leftOut);
    return ConsoleCreated{bytes, QString::fromStdString(created->savePath)};
}
