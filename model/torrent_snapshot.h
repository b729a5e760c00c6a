#pragma once

#include "engine/seeding_goal.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>
#include <string_view>

using SeedingGoal = kelvor::engine::SeedingGoal;

// The decoded form of the engine's snapshot document: plain values, copied between threads.
// The case order of TorrentState is the order used wherever all states are listed.
enum class TorrentState { downloading, seeding, paused, checking, metadata, queued, error };

// The text the snapshot document writes for a state ("downloading", ..., "error").
QString torrentStateRawValue(TorrentState state);
// The state named by a document's `state` text; none for any other text (letter case matters).
std::optional<TorrentState> torrentStateFromRawValue(std::string_view utf8);

// How much a wanted file is wanted; the snapshot writes "low" and "high", normal by default.
enum class TorrentFilePriority { low, normal, high };

struct TorrentFile {
    int index = 0;
    QString name;
    qint64 size = 0;
    qint64 completed = 0;
    bool wanted = true;
    TorrentFilePriority priority = TorrentFilePriority::normal; // of a wanted file

    friend bool operator==(const TorrentFile&, const TorrentFile&) = default;
};

// What the torrent file says of itself; known once its metadata is, and sent with its files.
struct TorrentAbout {
    qint64 pieceSize = 0;
    QString comment;
    QString creator;
    qint64 createdAt = 0; // seconds since 1970; 0: not said
    bool isPrivate = false;

    friend bool operator==(const TorrentAbout&, const TorrentAbout&) = default;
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
    // None until the metadata is known, and for a transfer kept out of the session.
    std::optional<TorrentAbout> about;
    std::optional<QString> error;
    bool moving = false; // its data is on the way to another folder
    bool heldForSpace = false; // paused by the engine while its disk is nearly full
    // Kept out of the session: its folder holds none of its files (or is on another drive) while
    // it has progress; the user may choose to download it again.
    bool heldForFiles = false;
    // Kept out of the session until its folder or its files are back (heldForFiles or not): the
    // user may point it at the folder the files were moved to.
    bool waitingForData = false;
    double moveProgress = -1;  // 0…1 of the data at the move's target; -1 while unknown
    // Seeding: the time spent so far, the transfer's own goal (none: the default's), and the goal
    // that paused it (only while it stays paused).
    qint64 seedingSeconds = 0;
    std::optional<SeedingGoal> seedGoal;
    std::optional<SeedingGoal> seedGoalMet;
    // The transfer's own speed limits in bytes per second; 0: none.
    qint64 downloadLimit = 0;
    qint64 uploadLimit = 0;
    // While queued: its place among the queued transfers, 1 for the next; else 0.
    qint64 queuePlace = 0;
    // When it finished downloading (seconds since 1970), 0 while it has not.
    qint64 finishedAt = 0;
    // The category it is filed under ("Films/HD" inside "Films"; empty: none) and its tags, sorted.
    QString category;
    QList<QString> tags;
    // The host names of its trackers, each once, sorted ("tracker.example.org").
    QList<QString> trackerHosts;

    friend bool operator==(const TorrentSnapshot&, const TorrentSnapshot&) = default;
};

// How far the engine got restoring the library at start: `restored` of `total` transfers are in
// the documents so far. None once every transfer is restored.
struct RestoreProgress {
    qint64 restored = 0;
    qint64 total = 0;

    friend bool operator==(const RestoreProgress&, const RestoreProgress&) = default;
};

// Where the session listens, why it cannot, and the bound interface that is gone (if any).
struct NetworkState {
    qint64 listenPort = 0;
    std::optional<QString> listenFailure;
    std::optional<QString> interfaceGone;

    friend bool operator==(const NetworkState&, const NetworkState&) = default;
};

struct EngineSnapshot {
    QList<TorrentSnapshot> torrents;
    qint64 downloadRate = 0;
    qint64 uploadRate = 0;
    bool listening = false;
    qint64 dhtNodes = 0;
    std::optional<QString> error;
    std::optional<RestoreProgress> restoring;
    NetworkState network;

    friend bool operator==(const EngineSnapshot&, const EngineSnapshot&) = default;
};

// One transfer of the engine's changes document. Without files (hasFiles false) its file list and
// its "about" are the ones its consumer already has.
struct TransferChange {
    TorrentSnapshot torrent;
    bool hasFiles = true;

    friend bool operator==(const TransferChange&, const TransferChange&) = default;
};

// The decoded changes document: the transfers that changed or are new, the ids of those gone, and
// the session's figures (always all of them). A complete one lists every transfer there is.
struct EngineChanges {
    bool complete = false;
    QList<TransferChange> changed;
    QList<QString> removed;
    qint64 downloadRate = 0;
    qint64 uploadRate = 0;
    bool listening = false;
    qint64 dhtNodes = 0;
    std::optional<QString> error;
    std::optional<RestoreProgress> restoring;
    NetworkState network;

    friend bool operator==(const EngineChanges&, const EngineChanges&) = default;
};

// Whether the transfer counts as running for the pause toggle: every state but paused and error.
bool isRunning(const TorrentSnapshot& torrent);

// "Moving…", with the share already at the target when it is known ("Moving… 45%").
QString movingText(const TorrentSnapshot& torrent);

// One line naming the state, e.g. "Seeding · Uploading to 2 peers", or "Seeding goal reached ·
// Ratio 2.00" for a transfer its goal paused. Digits are plain, not localised.
QString statusText(const TorrentSnapshot& torrent);

// "Ratio 2.00", "Seed for 2 h 30 min", "Never stop".
QString seedingGoalText(const SeedingGoal& goal);

// statusText, plus " · ↑ " and the upload rate while the transfer seeds to someone. The rate is
// written in `locale` (the current default locale unless given).
QString activityText(const TorrentSnapshot& torrent, const QLocale& locale = QLocale());
