#pragma once

#include "server/rpc_detail_fields.h"
#include "server/rpc_labels.h"
#include "server/rpc_names.h"
#include "server/rpc_torrent_fields.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class KLVTorrentEngine;
class TorrentStore;
class UrlFetcher;

// The protocol's methods over the store: every change is one link of the store's operation chain
// (performInOrder), every answer is read from the store's snapshot after that link's refresh.
// Numeric ids are handed out once per transfer hash and stay for the life of the process. Its
// answers are English, as the protocol's clients expect of any server, whatever its locale.
class RpcService : public QObject {
    Q_OBJECT
public:
    // The whole response document, ready to send.
    using Reply = std::function<void(const QByteArray&)>;

    explicit RpcService(TorrentStore& store, QObject* parent = nullptr);
    ~RpcService() override;

    // Answers one request body (exactly once, possibly later).
    void handle(const QByteArray& body, Reply reply);
    // The id the protocol knows a transfer by; one is given at first sight.
    int idFor(const QString& hash);
    // The value of the X-Transmission-Session-Id handshake, for session-get's "session-id".
    void setSessionID(const QString& id) { m_sessionID = id; }

signals:
    // session-close: the console saves everything and exits.
    void closeRequested();

private:
    struct Responder;
    using Handler = void (RpcService::*)(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    // The transfers a request's "ids" names. For torrent-get an id that does not exist is left out;
    // for every other method it is an error.
    struct Selection {
        QStringList hashes;
        bool recentlyActive = false;
        QString error;
    };
    Selection select(const QJsonObject& arguments, bool forGet);
    void dispatch(const QString& method, const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    // The JSON-RPC 2.0 form (rpc_jsonrpc.cpp): one request or a batch, answered in snake_case.
    void handleJsonRpc(const QJsonDocument& document, bool parsed, Reply reply);
    void answerJsonRpc(const QJsonValue& request, Reply reply);
    QJsonObject olderArguments(const QString& method, const QJsonObject& params);
    const RpcNameBook& nameBook(bool torrentFields);
    // Runs `body` on the chain; an empty text from it is success (with `arguments()` then), any
    // other text the failure it answers with.
    void onEngine(const std::shared_ptr<Responder>& responder, std::function<QString(KLVTorrentEngine&)> body,
                  std::function<QJsonObject()> arguments = {});
    // The same `body` for each selected transfer, failures collected into one text.
    void forEachSelected(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder,
                         std::function<bool(KLVTorrentEngine&, const std::string& hash, QString& failure)> body);
    void noteChanges(const QStringList& changed, const QStringList& removed);
    const TorrentSnapshot* snapshotOf(const QString& hash);

    // Methods (rpc_session_methods.cpp)
    void sessionGet(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void sessionSet(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void sessionStats(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void sessionClose(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void freeSpace(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    QJsonObject sessionValues() const;
    // Methods (rpc_torrent_methods.cpp)
    void torrentGet(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    // The arguments object of the answer, as JSON text.
    QByteArray torrentGetAnswer(const Selection& selection, const QList<RpcField>& fields,
                                const QList<RpcDetailField>& detailFields, const QHash<QString, QJsonObject>& details,
                                bool table);
    void torrentStart(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void torrentStartNow(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void torrentStop(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void torrentVerify(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void torrentReannounce(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void torrentRemove(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void torrentSet(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void torrentSetLocation(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void queueMoveTop(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void queueMoveUp(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void queueMoveDown(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void queueMoveBottom(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void queueMove(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder, int move);
    // Methods (rpc_torrent_add.cpp)
    void torrentAdd(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder);
    void addTorrentBytes(QByteArray bytes, QString folder, bool start, QList<int> unwanted,
                         std::optional<RpcLabelChange> labels, const std::shared_ptr<Responder>& responder);
    void answerAdded(const std::shared_ptr<Responder>& responder, const QString& hash, bool duplicate,
                     const std::optional<RpcLabelChange>& labels);
    QJsonObject addedArguments(const QString& hash, bool duplicate);

    TorrentStore& m_store;
    std::unique_ptr<UrlFetcher> m_fetcher;
    QHash<QString, Handler> m_handlers;
    std::optional<RpcNameBook> m_nameBook;
    std::optional<RpcNameBook> m_fieldNameBook;
    QString m_sessionID;
    QHash<QString, int> m_idByHash;
    QHash<int, QString> m_hashByID;
    int m_nextID = 1;
    // Row of each hash in the store's list, rebuilt after the list changed.
    QHash<QString, qsizetype> m_rowByHash;
    bool m_rowsStale = true;
    // Changes of the last minute, for "recently-active": hash → when, and ids gone → when.
    QHash<QString, qint64> m_recentChanges;
    // Each transfer as it last counted as active, with the clock of its seeding time stopped: a
    // seed that only ages is not activity (the reference daemon does not list it either).
    QHash<QString, TorrentSnapshot> m_lastActive;
    QHash<int, qint64> m_recentRemovals;
    // Whether torrent-add starts what it adds when the request does not say ("paused"); kept for
    // the life of the process.
    bool m_startAdded = true;
    qint64 m_startedAt = 0;
    qint64 m_uploadedAtStart = -1;
    qint64 m_downloadedAtStart = -1;
};
