/*
 * Turns a request body into one method call and its reply. A body that names JSON-RPC goes to
 * handleJsonRpc; any other is checked here and reaches its method through a table of member
 * pointers. Methods that act on transfers resolve "ids" with select(), then queue their work on
 * the store's chain, and the shared Responder answers when that link completes. The tables of ids,
 * rows and recent changes are shared by these steps: the store's change signal feeds them, and the
 * rows are rebuilt only when next asked for.
 */
#include "server/rpc_service.h"

#include "server/rpc_responder.h"
#include "server/url_fetcher.h"

#include "model/store/torrent_store.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace {

// How long a change counts as recent for "recently-active", as the reference daemon has it.
constexpr qint64 kRecentSeconds = 60;

// Takes 40 digits (the length of a SHA-1) or 64 (SHA-256) and nothing between, so 50 digits are
// refused.
bool isHash(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^([0-9a-fA-F]{40}|[0-9a-fA-F]{64})$"));
    return hex.match(text).hasMatch();
}

} // namespace

RpcService::RpcService(TorrentStore& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_fetcher(std::make_unique<UrlFetcher>())
{
    // The zero point for the "secondsActive" that session-stats reports.
    m_startedAt = QDateTime::currentSecsSinceEpoch();
    m_handlers = {
        {QStringLiteral("session-get"), &RpcService::sessionGet},
        {QStringLiteral("session-set"), &RpcService::sessionSet},
        {QStringLiteral("session-stats"), &RpcService::sessionStats},
        {QStringLiteral("session-close"), &RpcService::sessionClose},
        {QStringLiteral("free-space"), &RpcService::freeSpace},
        {QStringLiteral("torrent-get"), &RpcService::torrentGet},
        {QStringLiteral("torrent-add"), &RpcService::torrentAdd},
        {QStringLiteral("torrent-start"), &RpcService::torrentStart},
        {QStringLiteral("torrent-start-now"), &RpcService::torrentStartNow},
        {QStringLiteral("torrent-stop"), &RpcService::torrentStop},
        {QStringLiteral("torrent-verify"), &RpcService::torrentVerify},
        {QStringLiteral("torrent-reannounce"), &RpcService::torrentReannounce},
        {QStringLiteral("torrent-remove"), &RpcService::torrentRemove},
        {QStringLiteral("torrent-set"), &RpcService::torrentSet},
        {QStringLiteral("torrent-set-location"), &RpcService::torrentSetLocation},
        {QStringLiteral("queue-move-top"), &RpcService::queueMoveTop},
        {QStringLiteral("queue-move-up"), &RpcService::queueMoveUp},
        {QStringLiteral("queue-move-down"), &RpcService::queueMoveDown},
        {QStringLiteral("queue-move-bottom"), &RpcService::queueMoveBottom},
    };
    // The rows by hash are made again only once some transfer's index moved.
    connect(&m_store, &TransferFeed::transfersChanged, this,
            [this](const QStringList& changed, const QStringList& removed, bool orderChanged) {
                // The flag is only ever raised here: a later signal without an order change must
                // not hide an earlier one before snapshotOf() has rebuilt the rows.
                m_rowsStale = m_rowsStale || orderChanged;
                noteChanges(changed, removed);
            });
}

// Defined here because the header only declares UrlFetcher, and unique_ptr needs the whole type to
// delete it.
RpcService::~RpcService() = default;

void RpcService::handle(const QByteArray& body, Reply reply)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    const bool parsed = parseError.error == QJsonParseError::NoError;
    // Version 18 clients send a "jsonrpc" member, or a batch; a broken body that names it is
    // answered in that form too.
    if ((parsed && (document.isArray() || document.object().contains(QLatin1String("jsonrpc"))))
        || (!parsed && body.contains("\"jsonrpc\"")))
        return handleJsonRpc(document, parsed, std::move(reply));

    // Shared, because a method may answer from a store callback long after this call has returned.
    auto responder = std::make_shared<Responder>(std::move(reply));
    if (!parsed || !document.isObject())
        return responder->fail(QStringLiteral("The request is not a JSON object: %1.")
                                   .arg(!parsed ? parseError.errorString() : QStringLiteral("another JSON value")));
    const QJsonObject request = document.object();
    responder->tag = request.value(QLatin1String("tag"));
    // Only a numeric tag is kept. A tag of another type, such as the string "7", becomes null,
    // while a missing one stays undefined.
    if (!responder->tag.isUndefined() && !responder->tag.isDouble())
        responder->tag = QJsonValue();
    const QJsonValue method = request.value(QLatin1String("method"));
    if (!method.isString())
        return responder->fail(QStringLiteral("The request names no method."));
    const QJsonValue arguments = request.value(QLatin1String("arguments"));
    // Missing arguments are fine and reach the method as an empty object; an explicit null is
    // refused.
    if (!arguments.isUndefined() && !arguments.isObject())
        return responder->fail(QStringLiteral("\"arguments\" must be an object."));
    dispatch(method.toString(), arguments.toObject(), responder);
}

void RpcService::dispatch(const QString& method, const QJsonObject& arguments,
                          const std::shared_ptr<Responder>& responder)
{
    // Names match exactly, case included. An unknown one is cut to 64 characters before it is
    // echoed, which bounds the answer.
    const auto handler = m_handlers.constFind(method);
    if (handler == m_handlers.cend())
        return responder->fail(QStringLiteral("Kelvor does not know the method \"%1\".").arg(method.left(64)),
                               RpcErrorCode::methodNotFound);
    (this->*(*handler))(arguments, responder);
}

// The two maps are each other's inverse and must be filled together. A removal leaves them alone,
// so a transfer that had id 1 and is added again is still 1.
int RpcService::idFor(const QString& hash)
{
    const auto found = m_idByHash.constFind(hash);
    if (found != m_idByHash.cend())
        return *found;
    const int id = m_nextID++;
    m_idByHash.insert(hash, id);
    m_hashByID.insert(id, hash);
    return id;
}

// Returns null for an unknown hash. The pointer leads into the store's list, so it must not be
// held across a change to that list.
const TorrentSnapshot* RpcService::snapshotOf(const QString& hash)
{
    const QList<TorrentSnapshot>& torrents = m_store.torrents();
    if (m_rowsStale) {
        m_rowByHash.clear();
        m_rowByHash.reserve(torrents.size());
        // Oldest first, so that a library's first ids follow the order it was built in.
        for (qsizetype row = torrents.size() - 1; row >= 0; --row) {
            // With three new transfers, row 2 gets id 1 and row 0 gets id 3; a hash that already
            // has an id keeps it.
            m_rowByHash.insert(torrents[row].id, row);
            idFor(torrents[row].id);
        }
        m_rowsStale = false;
    }
    const auto found = m_rowByHash.constFind(hash);
    return found == m_rowByHash.cend() ? nullptr : &torrents[*found];
}

void RpcService::noteChanges(const QStringList& changed, const QStringList& removed)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString& hash : changed) {
        const TorrentSnapshot* torrent = m_store.find(hash);
        if (!torrent)
            continue;
        // Compared with the seeding clock zeroed: a seed that goes from 100 to 101 seconds and is
        // otherwise the same equals its last copy and gets no new time. A transfer without such a
        // copy counts as changed.
        TorrentSnapshot aged = *torrent;
        aged.seedingSeconds = 0;
        auto last = m_lastActive.find(hash);
        if (last != m_lastActive.end() && *last == aged)
            continue;
        if (last == m_lastActive.end())
            m_lastActive.insert(hash, std::move(aged));
        else
            *last = std::move(aged);
        m_recentChanges.insert(hash, now);
    }
    for (const QString& hash : removed) {
        m_recentChanges.remove(hash);
        m_lastActive.remove(hash);
        // Looked up rather than asked of idFor(), which would hand out a new id just to report it
        // as gone.
        const auto id = m_idByHash.constFind(hash);
        if (id != m_idByHash.cend())
            m_recentRemovals.insert(*id, now);
    }
    // Only what changed within the minute stays: a quiet library keeps these tables empty.
    const qint64 oldest = now - kRecentSeconds;
    // An entry exactly 60 seconds old stays: at 1000 the limit is 940, so 940 is kept and 939
    // dropped.
    m_recentChanges.removeIf([oldest](const auto& entry) { return entry.value() < oldest; });
    m_recentRemovals.removeIf([oldest](const auto& entry) { return entry.value() < oldest; });
}

// Callers must look at `error` first, since `hashes` may already be partly filled when it is set.
RpcService::Selection RpcService::select(const QJsonObject& arguments, bool forGet)
{
    Selection selection;
    snapshotOf(QString()); // brings the rows and ids up to date
    const QJsonValue ids = arguments.value(QLatin1String("ids"));
    if (ids.isUndefined() || ids.isNull()) {
        // No "ids" means every transfer, and forEachSelected() adds no check of its own, so a
        // change sent without them applies to the whole library.
        for (const TorrentSnapshot& torrent : m_store.torrents())
            selection.hashes.append(torrent.id);
        return selection;
    }
    if (ids.isString() && ids.toString() == QLatin1String("recently-active")) {
        selection.recentlyActive = true;
        const qint64 oldest = QDateTime::currentSecsSinceEpoch() - kRecentSeconds;
        for (auto it = m_recentChanges.cbegin(); it != m_recentChanges.cend(); ++it) {
            // The age is tested again because old entries are pruned only when a change signal
            // arrives, which may be long ago in a quiet library.
            if (it.value() >= oldest && snapshotOf(it.key()))
                selection.hashes.append(it.key());
        }
        return selection;
    }
    // A lone number or hash is treated as a list of one.
    const QJsonArray list = ids.isArray() ? ids.toArray() : QJsonArray{ids};
    // Bounds the loop below, whose duplicate check walks the chosen hashes for each entry.
    if (list.size() > 100000) {
        selection.error = QStringLiteral("Too many ids in one request.");
        return selection;
    }
    for (const QJsonValue& entry : list) {
        QString hash;
        if (entry.isDouble()) {
            const double number = entry.toDouble();
            // The range is tested before the casts, which would be undefined for a huge number. 3
            // is looked up; 0, 3.5 and 2147483648 leave the hash empty.
            if (number >= 1 && number <= 2147483647.0 && number == double(qint64(number)))
                hash = m_hashByID.value(int(number));
            if (hash.isEmpty() && !forGet) {
                selection.error = QStringLiteral("No transfer has the id %1.").arg(QString::number(number, 'g', 17));
                return selection;
            }
        } else if (entry.isString() && isHash(entry.toString())) {
            // Table lookups are case-sensitive, so upper-case digits are folded first.
            hash = entry.toString().toLower();
        } else {
            selection.error = QStringLiteral("An id must be a number, a hash of 40 or 64 hexadecimal digits, or "
                                             "\"recently-active\".");
            return selection;
        }
        if (hash.isEmpty())
            continue;
        if (!snapshotOf(hash)) {
            if (!forGet) {
                selection.error = QStringLiteral("No transfer has the hash %1.").arg(hash);
                return selection;
            }
            continue;
        }
        // Compared after resolving, so a transfer named both by id and by hash is acted on once.
        if (!selection.hashes.contains(hash))
            selection.hashes.append(hash);
    }
    return selection;
}

// The shared text starts out as a failure, so a link that completes without running `body` is not
// answered as a success. `arguments` is called only after success, on completion, so that it can
// read the refreshed store.
void RpcService::onEngine(const std::shared_ptr<Responder>& responder, std::function<QString(KLVTorrentEngine&)> body,
                          std::function<QJsonObject()> arguments)
{
    // Written on the engine's thread before the link completes, read after it.
    auto failure = std::make_shared<QString>(QStringLiteral("Kelvor stopped before the change was made."));
    const bool queued = m_store.performInOrder(
        [body = std::move(body), failure](KLVTorrentEngine& engine) {
            *failure = body(engine);
            return workDone();
        },
        [responder, failure, arguments = std::move(arguments)] {
            if (!failure->isEmpty())
                responder->fail(*failure, RpcErrorCode::failed);
            else
                responder->succeed(arguments ? arguments() : QJsonObject());
        });
    if (!queued)
        responder->fail(QStringLiteral("Kelvor is starting or stopping; try again in a moment."),
                        RpcErrorCode::failed);
}

// `body` must fill in its failure text whenever it returns false: an empty text reads as success
// in onEngine(). An empty selection succeeds without doing anything.
void RpcService::forEachSelected(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder,
                                 std::function<bool(KLVTorrentEngine&, const std::string&, QString&)> body)
{
    const Selection selection = select(arguments, false);
    if (!selection.error.isEmpty())
        return responder->fail(selection.error);
    std::vector<std::string> hashes;
    // Copied into plain strings here, so that the engine's thread never touches the service's own
    // tables.
    for (const QString& hash : selection.hashes)
        hashes.push_back(hash.toStdString());
    onEngine(responder, [hashes, body = std::move(body)](KLVTorrentEngine& engine) {
        QStringList failures;
        // A failure does not stop the loop: if the second of three transfers fails, the first and
        // third are still changed, and the request is answered as failed.
        for (const std::string& hash : hashes) {
            QString failure;
            if (!body(engine, hash, failure))
                failures << failure;
        }
        // One reason shared by many transfers is said once.
        failures.removeDuplicates();
        return failures.join(QLatin1Char(' '));
    });
}
