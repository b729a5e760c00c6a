#pragma once

#include "model/store/create_arguments.h"

#include <QByteArray>
#include <QString>

#include <optional>

class TerminationSignals;

struct ConsoleCreated {
    QByteArray torrent;
    QString savePath; // where a seed finds the data
};

// Hashes the request's files on this thread, printing the progress, and saves the torrent. A
// termination signal (Ctrl+C) cancels. None after a failure, which is printed.
std::optional<ConsoleCreated> createFromConsole(const CreateRequest& request, TerminationSignals& signalWatcher);
