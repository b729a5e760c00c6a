#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// "--remote URL --list [--user NAME]": the list of a library on a server, printed as the console
// prints its own. The password comes from KELVOR_REMOTE_PASSWORD or is asked for without echo;
// never from the command line.
struct RemoteOptions {
    QString address; // empty: no --remote
    QString user;
    bool list = false;
};

// Takes the options above out of `arguments` when --remote is among them; none, with `error`
// set, when they cannot be used as given.
std::optional<RemoteOptions> takeRemoteOptions(QStringList& arguments, QString* error);
QString remoteUsage();
// Connects once, prints the list or why it could not; the exit status.
int listRemote(const RemoteOptions& options);
