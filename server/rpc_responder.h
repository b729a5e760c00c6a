#pragma once

#include "server/json_text.h"
#include "server/rpc_names.h"
#include "server/rpc_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The error codes of JSON-RPC 2.0 answers: the standard's own, and one of its server range for
// a request that was understood but could not be carried out.
namespace RpcErrorCode {
constexpr int parseError = -32700;
constexpr int invalidRequest = -32600;
constexpr int methodNotFound = -32601;
constexpr int invalidParams = -32602;
constexpr int failed = -32000;
} // namespace RpcErrorCode

// One request's answer, sent once. In the older form: with the request's tag, the result
// "success" or the failure's text. In the JSON-RPC 2.0 form: with the request's id, a result or an
// error object, every name in snake_case; a notification (no id) gets no answer at all.
struct RpcService::Responder {
    explicit Responder(Reply send)
        : send(std::move(send))
    {
    }

    void succeed(const QJsonObject& arguments = {}) { answer(QStringLiteral("success"), arguments); }
    // A failure of the request's own values; engine failures pass RpcErrorCode::failed.
    void fail(const QString& text, int code = RpcErrorCode::invalidParams)
    {
        errorCode = code;
        answer(text, {});
    }

    // Success with arguments already written as JSON text (an object).
    void succeedWithText(const QByteArray& arguments)
    {
        if (!send)
            return;
        if (jsonRpc)
            return succeed(QJsonDocument::fromJson(arguments).object());
        QByteArray response = "{\"arguments\":" + arguments + ",\"result\":\"success\"";
        if (tag.isDouble()) {
            response += ",\"tag\":";
            appendJsonValue(response, tag);
        }
        response += '}';
        deliver(response);
    }

    void answer(const QString& result, const QJsonObject& arguments)
    {
        if (!send)
            return;
        if (jsonRpc)
            return deliver(jsonRpcAnswer(result, arguments));
        QJsonObject response{{QStringLiteral("result"), result}, {QStringLiteral("arguments"), arguments}};
        if (tag.isDouble())
            response.insert(QStringLiteral("tag"), tag);
        deliver(QJsonDocument(response).toJson(QJsonDocument::Compact));
    }

    // The JSON-RPC 2.0 answer (empty for a notification).
    QByteArray jsonRpcAnswer(const QString& result, const QJsonObject& arguments) const
    {
        if (notification)
            return {};
        QJsonObject response{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                             {QStringLiteral("id"), tag.isUndefined() ? QJsonValue() : tag}};
        if (result == QLatin1String("success")) {
            QJsonObject snake = rpcWithSnakeKeys(arguments).toObject();
            snakeTableHeader(snake);
            response.insert(QStringLiteral("result"), snake);
        } else {
            response.insert(QStringLiteral("error"),
                            QJsonObject{{QStringLiteral("code"), errorCode}, {QStringLiteral("message"), result}});
        }
        return QJsonDocument(response).toJson(QJsonDocument::Compact);
    }

    // torrent-get's table form names its fields in its first row, as values.
    static void snakeTableHeader(QJsonObject& result)
    {
        QJsonArray rows = result.value(QLatin1String("torrents")).toArray();
        if (rows.isEmpty() || !rows.first().isArray())
            return;
        QJsonArray header = rows.first().toArray();
        for (qsizetype i = 0; i < header.size(); ++i)
            header[i] = rpcSnakeName(header.at(i).toString());
        rows[0] = header;
        result.insert(QStringLiteral("torrents"), rows);
    }

    void deliver(const QByteArray& response)
    {
        const Reply reply = std::move(send);
        send = nullptr;
        reply(response);
    }

    Reply send;
    // The older form's tag, or the JSON-RPC id.
    QJsonValue tag;
    bool jsonRpc = false;
    bool notification = false;
    int errorCode = RpcErrorCode::invalidParams;
};
