#pragma once

#include <QList>
#include <QString>

#include <optional>

// The decoded form of the engine's snapshot document: plain values, copied between threads.
enum class TorrentState { downloading, seeding, paused, checking, metadata, queued, error };

struct TorrentFile {
    int index = 0;
    QString name;
    qint64 size = 0;
    qint64 completed = 0;
    bool wanted = true;

    friend bool operator==(const TorrentFile&, const TorrentFile&) = default;
};

struct TorrentSnapshot {
    QString id;
    QString name;
    TorrentState state = TorrentState::paused;
    qint64 totalBytes = 0;
    qint64 completedBytes = 0;
    double progress = 0;
    qint64 downloadRate = 0;
    qint64 uploadRate = 0;
    qint64 uploadPeers = 0;
    qint64 peers = 0;
    qint64 seeds = 0;
    qint64 uploadedBytes = 0;
    qint64 downloadedBytes = 0;
    double ratio = 0;
    qint64 etaSeconds = -1;
    QString savePath;
    double addedAt = 0;
    QList<TorrentFile> files;
    std::optional<QString> error;

    friend bool operator==(const TorrentSnapshot&, const TorrentSnapshot&) = default;
};

struct EngineSnapshot {
    QList<TorrentSnapshot> torrents;
    qint64 downloadRate = 0;
    qint64 uploadRate = 0;
    bool listening = false;
    qint64 dhtNodes = 0;
    std::optional<QString> error;

    friend bool operator==(const EngineSnapshot&, const EngineSnapshot&) = default;
};
