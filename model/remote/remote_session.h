#pragma once

#include "model/remote/remote_capabilities.h"
#include "model/remote/remote_endpoint.h"
#include "model/torrent_snapshot.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class CertificatePins;
class RpcTransport;
struct RpcReply;

// How an operation on the remote library ended: done, or a sentence saying why not.
struct RemoteResult {
    bool ok = false;
    QString text;
    QString addedID; // the hash of a transfer an add made or found already there

    static RemoteResult success(QString added = {}) { return {true, {}, std::move(added)}; }
    static RemoteResult failure(QString text) { return {false, std::move(text), {}}; }
};

// A library on another machine, kept in step by polling: the first poll after each connection
// takes the full list, every later one only what the server calls recently active (with the ids
// it removed), so an idle library of thousands costs a few hundred bytes a poll. Everything runs
// on the caller's event loop without blocking it. When the server goes away the last list stays
// (for the window to grey out) and the session retries with a growing delay; a refused login or
// certificate stops it until told otherwise. Operations made while it is not connected fail at
// once and are never sent later.
class RemoteSession : public QObject {
    Q_OBJECT
public:
    enum class State { idle, connecting, connected, reconnecting, refused };
    using Done = std::function<void(const RemoteResult&)>;

    // `pins` (may be null: in memory only) keeps the certificates trusted on first use.
    RemoteSession(RemoteEndpoint endpoint, CertificatePins* pins, QObject* parent = nullptr);
    ~RemoteSession() override;

    void open();
    void close();
    // A new login, e.g. after the server refused the old one; connects again when refused.
    void setCredentials(const QString& user, const QString& password);
    void setPollInterval(int milliseconds);
    // The waits between tries after a failure, in seconds; the last one repeats.
    void setRetryDelays(QList<int> seconds);
    void setCallTimeout(int milliseconds);

    State state() const { return m_state; }
    // A line for the status bar: "Connecting to nas.local…", "Reconnecting to nas.local… (next try
    // in 8 s)", or why the server refused.
    QString statusText() const;
    // Why the last try failed (empty while connected).
    QString lastFailure() const { return m_lastFailure; }
    const RemoteCapabilities& capabilities() const { return m_capabilities; }
    const RemoteEndpoint& endpoint() const;
    // Newest first, as the local list.
    const QList<TorrentSnapshot>& torrents() const { return m_torrents; }
    const TorrentSnapshot* torrent(const QString& hash) const;
    qint64 downloadRate() const;
    qint64 uploadRate() const;

    // The transfer whose files every poll brings too (one at a time: the one whose files are shown);
    // empty for none.
    void followFiles(const QString& hash);

    void start(const QStringList& hashes, Done done);
    void stop(const QStringList& hashes, Done done);
    void verify(const QStringList& hashes, Done done);
    void remove(const QStringList& hashes, bool deleteData, Done done);
    // An empty folder: the server's own default.
    void addMagnet(const QString& link, const QString& folder, bool paused, Done done);
    void addTorrentFile(const QByteArray& contents, const QString& folder, bool paused, Done done);
    void setFilesWanted(const QString& hash, const QList<int>& indices, bool wanted, Done done);
    // Bytes per second; 0: no limit of its own.
    void setTransferLimits(const QString& hash, qint64 download, qint64 upload, Done done);
    // The server's own global limits, in bytes per second; 0: none.
    void setSpeedLimits(qint64 download, qint64 upload, Done done);
    void setSequentialDownload(const QString& hash, bool inOrder, Done done);
    void setLabels(const QString& hash, const QStringList& labels, Done done);

signals:
    void stateChanged();
    void statusTextChanged();
    // After each poll that changed the list: the hashes new or changed, those gone; `complete`
    // when it was a full list.
    void torrentsChanged(const QStringList& changed, const QStringList& removed, bool complete);
    void certificateTrusted(const QString& fingerprint);

private:
    void connectNow();
    void takeSession(const RpcReply& reply);
    void poll();
    void schedulePoll(int milliseconds);
    void pollFinished();
    void takeTorrents(const RpcReply& reply, bool complete);
    void takeFiles(const RpcReply& reply);
    void fail(const RpcReply& reply);
    void setState(State state);
    void tick();

    QJsonObject getArguments(const QStringList& fields) const;
    // Sends one change of transfers; on success their rows are asked for again at once.
    void change(const QString& method, const QJsonObject& arguments, const QStringList& hashes, Done done);
    void answerLater(Done done, RemoteResult result);
    RemoteResult notConnected() const;

    std::unique_ptr<RpcTransport> m_transport;
    State m_state = State::idle;
    QString m_lastFailure;
    RemoteCapabilities m_capabilities;
    QList<TorrentSnapshot> m_torrents;
    QHash<QString, qsizetype> m_rowByHash;
    QHash<qint64, QString> m_hashByID;
    QString m_followed;
    QSet<QString> m_dirty; // changed by this session: asked for by hash on the next poll
    quint64 m_generation = 0; // answers of an earlier connection are dropped
    int m_pollsInFlight = 0;
    bool m_pollAgain = false;
    int m_pollIntervalMs = 1000;
    QList<int> m_retryDelays = {1, 2, 4, 8, 16, 30, 60};
    int m_attempts = 0;
    int m_secondsLeft = 0;
    QTimer m_pollTimer;
    QTimer m_retryTimer;
};
