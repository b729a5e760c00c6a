#pragma once

#include <QJsonObject>
#include <QString>

// What a server says of itself in session-get, and what follows from it for the operations: a
// change the server would ignore in silence is refused here, with a text naming the server.
struct RemoteCapabilities {
    QString version; // the server's own words: "3.00 (bb6b5a062e)", "4.0.0 (Kelvor 0.1.0)"
    int rpcVersion = 0;
    QString downloadDirectory;
    bool kelvor = false;
    bool tableFormat = false; // torrent-get answers as a table (16 and later)
    bool freeSpace = false; // the free-space method (15 and later)
    bool labels = false; // a transfer's labels can be set
    bool sequentialDownload = false; // pieces can be downloaded in order

    friend bool operator==(const RemoteCapabilities&, const RemoteCapabilities&) = default;
};

RemoteCapabilities remoteCapabilitiesFrom(const QJsonObject& sessionArguments);
