#pragma once

#include "server/json_text.h"
#include "server/rpc_service.h"

#include <QJsonDocument>
#include <QJsonObject>

// One request's answer: sent once, with the request's tag, in the protocol's form (the result
// "success" or the failure's text).
struct RpcService::Responder {
    explicit Responder(Reply send)
        : send(std::move(send))
    {
    }

    void succeed(const QJsonObject& arguments = {}) { answer(QStringLiteral("success"), arguments); }
    void fail(const QString& text) { answer(text, {}); }

    // Success with arguments already written as JSON text (an object).
    void succeedWithText(const QByteArray& arguments)
    {
        if (!send)
            return;
        QByteArray response = "{\"arguments\":" + arguments + ",\"result\":\"success\"";
        if (tag.isDouble()) {
            response += ",\"tag\":";
            appendJsonValue(response, tag);
        }
        response += '}';
        const Reply reply = std::move(send);
        send = nullptr;
        reply(response);
    }

    void answer(const QString& result, const QJsonObject& arguments)
    {
        if (!send)
            return;
        QJsonObject response{{QStringLiteral("result"), result}, {QStringLiteral("arguments"), arguments}};
        if (tag.isDouble())
            response.insert(QStringLiteral("tag"), tag);
        const Reply reply = std::move(send);
        send = nullptr;
        reply(QJsonDocument(response).toJson(QJsonDocument::Compact));
    }

    Reply send;
    QJsonValue tag;
};
