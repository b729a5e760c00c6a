// The JSON-RPC 2.0 form of the protocol (its version 18): requests carry "jsonrpc", "method",
// "params" and an "id"; names are snake_case. They are translated to the older names, served by
// the same methods, and their answers translated back.

#include "server/rpc_responder.h"
#include "server/rpc_service.h"

#include <QJsonArray>

namespace {

// Names a request may carry besides the fields and session values.
const QStringList& olderRequestNames()
{
    // Built on the first call and kept. A name missing here, and from the other lists nameBook()
    // reads, would be passed on in snake_case as the client wrote it.
    static const QStringList names = {
        QStringLiteral("bandwidthPriority"), QStringLiteral("delete-local-data"), QStringLiteral("download-dir"),
        QStringLiteral("downloadLimit"), QStringLiteral("downloadLimited"), QStringLiteral("files-unwanted"),
        QStringLiteral("files-wanted"), QStringLiteral("honorsSessionLimits"), QStringLiteral("peer-limit"),
        QStringLiteral("priority-high"), QStringLiteral("priority-low"), QStringLiteral("priority-normal"),
        QStringLiteral("queuePosition"), QStringLiteral("seedIdleLimit"), QStringLiteral("seedIdleMode"),
        QStringLiteral("seedRatioLimit"), QStringLiteral("seedRatioMode"), QStringLiteral("sequentialDownload"),
        QStringLiteral("trackerAdd"), QStringLiteral("trackerList"), QStringLiteral("trackerRemove"),
        QStringLiteral("trackerReplace"), QStringLiteral("uploadLimit"), QStringLiteral("uploadLimited"),
    };
    return names;
}

// The most requests one batch may hold; a larger one is refused whole.
constexpr qsizetype kMaximumBatch = 1000;

// Answers a failure of the text or the batch as a whole, before any Responder exists, so the id is
// null.
QByteArray errorAnswer(int code, const QString& message)
{
    const QJsonObject response{
        {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
        {QStringLiteral("id"), QJsonValue()},
        {QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}};
    return QJsonDocument(response).toJson(QJsonDocument::Compact);
}

} // namespace

// Both books are filled together on the first call, so testing m_nameBook alone is enough. They
// are not rebuilt: names added to m_handlers afterwards stay unknown, and the references handed
// out stay good, which olderArguments() needs as it holds two.
const RpcNameBook& RpcService::nameBook(bool torrentFields)
{
    // Two books, since a torrent's "downloadDir" and a request's "download-dir" are both
    // "download_dir" now.
    if (!m_nameBook) {
        RpcNameBook book;
        book.add(m_handlers.keys());
        book.add(sessionValues().keys());
        book.add(olderRequestNames());
        // A value of "ids" rather than a key; olderArguments() looks it up in the same book.
        book.add(QStringLiteral("recently-active"));
        m_nameBook = std::move(book);
        RpcNameBook fields;
        for (const RpcField field : allRpcFields())
            fields.add(rpcFieldName(field));
        fields.add(rpcDetailFieldNames());
        m_fieldNameBook = std::move(fields);
    }
    return torrentFields ? *m_fieldNameBook : *m_nameBook;
}

// Renames the top-level keys, the strings in "fields" and a string in "ids"; other values go
// through as they are, nested keys included. If both "download-dir" and "download_dir" are sent,
// they meet in one key: the object is walked in key order, '-' sorts before '_', so the snake_case
// one's value stays.
QJsonObject RpcService::olderArguments(const QString& method, const QJsonObject& params)
{
    const RpcNameBook& book = nameBook(false);
    // Under "fields", "download_dir" becomes "downloadDir" for torrent-get but "download-dir" for
    // other methods.
    const RpcNameBook& fieldBook = nameBook(method == QLatin1String("torrent-get"));
    QJsonObject arguments;
    for (auto it = params.begin(); it != params.end(); ++it) {
        const QString key = book.older(it.key());
        QJsonValue value = it.value();
        if (key == QLatin1String("fields") && value.isArray()) {
            QJsonArray fields = value.toArray();
            for (qsizetype i = 0; i < fields.size(); ++i) {
                if (fields.at(i).isString())
                    fields[i] = fieldBook.older(fields.at(i).toString());
            }
            value = fields;
        } else if (key == QLatin1String("ids") && value.isString()) {
            value = book.older(value.toString());
        }
        arguments.insert(key, value);
    }
    return arguments;
}

void RpcService::handleJsonRpc(const QJsonDocument& document, bool parsed, Reply reply)
{
    if (!parsed)
        return reply(errorAnswer(RpcErrorCode::parseError, QStringLiteral("The request is not valid JSON.")));
    if (document.isObject())
        return answerJsonRpc(document.object(), std::move(reply));
    const QJsonArray batch = document.array();
    if (batch.isEmpty())
        return reply(errorAnswer(RpcErrorCode::invalidRequest, QStringLiteral("The batch holds no request.")));
    if (batch.size() > kMaximumBatch)
        return reply(errorAnswer(RpcErrorCode::invalidRequest,
                                 QStringLiteral("A batch may hold at most %1 requests.").arg(kMaximumBatch)));
    // The answers in the order of the requests, sent together once the last is in; notifications
    // leave no answer, and a batch of only those gets none.
    struct Collected {
        QList<QByteArray> answers;
        qsizetype pending = 0;
        Reply reply;
    };
    auto collected = std::make_shared<Collected>();
    // Sized up front so that an answer lands at its request's index, whatever order they arrive
    // in.
    collected->answers.resize(batch.size());
    // Counts the whole batch before the first request starts, since a method may answer at once:
    // of three, the first leaves 2 and waits. Counting up inside the loop could reach zero after
    // the first and send a partial batch.
    collected->pending = batch.size();
    collected->reply = std::move(reply);
    for (qsizetype i = 0; i < batch.size(); ++i) {
        answerJsonRpc(batch.at(i), [collected, i](const QByteArray& answer) {
            collected->answers[i] = answer;
            // A notification calls back too, with empty bytes, so it is counted here and left out
            // below. A request that is never answered would hold back the whole batch.
            if (--collected->pending > 0)
                return;
            QByteArrayList parts;
            for (const QByteArray& part : std::as_const(collected->answers)) {
                if (!part.isEmpty())
                    parts << part;
            }
            collected->reply(parts.isEmpty() ? QByteArray() : '[' + parts.join(',') + ']');
        });
    }
}

// The order of the checks decides who hears of a failure. Until `notification` is set, a malformed
// request is answered even without an id, with id null; from then on a missing id silences
// failures as well as results. So a request without an id whose method is 5 gets invalidRequest,
// while one with a list as "params" gets nothing.
void RpcService::answerJsonRpc(const QJsonValue& request, Reply reply)
{
    auto responder = std::make_shared<Responder>(std::move(reply));
    responder->jsonRpc = true;
    if (!request.isObject())
        return responder->fail(QStringLiteral("A request must be a JSON object."), RpcErrorCode::invalidRequest);
    const QJsonObject object = request.toObject();
    const QJsonValue id = object.value(QLatin1String("id"));
    // Stored before the remaining checks so that their failures carry the id. An explicit null
    // counts as an id and is answered; only an absent one makes a notification.
    if (id.isString() || id.isDouble() || id.isNull())
        responder->tag = id;
    else if (!id.isUndefined())
        return responder->fail(QStringLiteral("\"id\" must be a number, a string or null."),
                               RpcErrorCode::invalidRequest);
    if (object.value(QLatin1String("jsonrpc")) != QLatin1String("2.0"))
        return responder->fail(QStringLiteral("\"jsonrpc\" must be \"2.0\"."), RpcErrorCode::invalidRequest);
    const QJsonValue method = object.value(QLatin1String("method"));
    if (!method.isString())
        return responder->fail(QStringLiteral("The request names no method."), RpcErrorCode::invalidRequest);
    // A request without an id is a notification: carried out, never answered.
    responder->notification = id.isUndefined();
    const QJsonValue params = object.value(QLatin1String("params"));
    if (params.isArray())
        return responder->fail(QStringLiteral("Parameters are named, in an object; a list of them is not supported."));
    if (!params.isUndefined() && !params.isObject())
        return responder->fail(QStringLiteral("\"params\" must be an object."));
    // A name the book does not know passes unchanged, and judging it is left to dispatch().
    const QString olderMethod = nameBook(false).older(method.toString());
    dispatch(olderMethod, olderArguments(olderMethod, params.toObject()), responder);
}
