/*
 * Turns a caught exception into text for the user, its own words if it derives from
 * std::exception, else a general sentence, and prints it to stderr.
 */
#include "model/store/guarded_task.h"

#include "model/printable_text.h"

#include <QCoreApplication>

#include <cstdio>

QString unexpectedFailureText(const std::exception_ptr& failure)
{
    QString message = QCoreApplication::translate("TorrentStore", "Something went wrong. Try again.");
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    std::fprintf(stderr, "Kelvor: %s\n", printableText(message).toLocal8Bit().constData());
    return message;
}
