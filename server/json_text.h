#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// JSON text written straight into a buffer, for answers too large to build as QJsonObjects first
// (a full torrent-get of a large library): the same text QJsonDocument's compact form gives.
void appendJsonString(QByteArray& out, QStringView text);
void appendJsonValue(QByteArray& out, const QJsonValue& value);
