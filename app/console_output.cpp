/*
 * Builds the text of a transfer and writes lines to the console. printConsoleLine does the
 * cleaning and encoding, so consoleTransferLine returns its text uncleaned and has to be printed
 * through it.
 */
#include "app/console_output.h"

#include "model/engine_error_text.h"
#include "model/formatting.h"
#include "model/printable_text.h"

#include <QCoreApplication>
#include <QLocale>

void printConsoleLine(const QString& line, FILE* stream)
{
    std::fprintf(stream, "%s\n", printableText(line).toLocal8Bit().constData());
    std::fflush(stream);
}

QString consoleTransferLine(const TorrentSnapshot& torrent)
{
    // "Needs attention" alone leaves the reader guessing: the reason goes beside it.
    QString activity = activityText(torrent);
    if (torrent.error && !torrent.error->isEmpty())
        activity = QCoreApplication::translate("ConsoleRunner", "%1: %2", "activity: the transfer's error")
                       .arg(activity, engineReportText(*torrent.error));
    // The cast cuts the fraction off: 0.999 shows as 99 %, and 100 % waits for a progress of 1.
    // One arg() call fills all places, so a “%2” inside a name stays text.
    return QStringLiteral("  ")
        + QCoreApplication::translate("ConsoleRunner", "%1 · %2 · %3 % · %4 of %5",
                                      "name · activity · percent done · bytes done of total")
              .arg(torrent.name, activity, QLocale().toString(int(torrent.progress * 100)),
                   byteText(torrent.completedBytes), byteText(torrent.totalBytes));
}
