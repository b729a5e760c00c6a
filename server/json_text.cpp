/*
 * Appends JSON text to a byte buffer piece by piece. Strings go through the engine's escaper and
 * numbers are formatted here, while arrays and objects are handed to QJsonDocument.
 */
#include "server/json_text.h"

#include "engine/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

void appendJsonString(QByteArray& out, QStringView text)
{
    // The engine's writer escapes the snapshot's texts; its rules are the protocol's too.
    thread_local std::string escaped;
    // The scratch string keeps its capacity between calls and holds the last text until cleared;
    // being per thread, it needs no lock.
    escaped.clear();
    const QByteArray utf8 = text.toUtf8();
    kelvor::engine::JsonWriter::appendEscaped(escaped, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    out.append(escaped.data(), qsizetype(escaped.size()));
}

void appendJsonValue(QByteArray& out, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool: out += value.toBool() ? "true" : "false"; return;
    case QJsonValue::Double: {
        // JSON has no infinity or NaN, so those become null. Whole numbers below 2^53 in size,
        // which a double holds exactly, print as integers: 5.0 gives 5.
        const double number = value.toDouble();
        if (!std::isfinite(number))
            out += "null";
        else if (number == std::floor(number) && std::abs(number) < 9007199254740992.0)
            out += QByteArray::number(qint64(number));
        else
            out += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        return;
    }
    case QJsonValue::String: appendJsonString(out, value.toString()); return;
    case QJsonValue::Array: out += QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact); return;
    case QJsonValue::Object: out += QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact); return;
    default: out += "null";
    }
}
