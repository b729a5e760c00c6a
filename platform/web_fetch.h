#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// A file named by an http or https link, fetched for a launch that was given one. Bounded: at
// most `limit` bytes (a larger announced or received body is refused without reading on) and
// `timeoutMs` in all; redirects are followed at most five times and never from https to http.
// Blocks the caller in a local event loop: meant for a launch before it starts running.
struct WebFetch {
    QByteArray bytes;
    QString error; // empty when the bytes arrived whole
};

WebFetch fetchWebFile(const QUrl& url, qint64 limit, int timeoutMs);
