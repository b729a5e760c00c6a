#pragma once

#include "server/rpc_torrent_fields.h"

#include <QJsonObject>
#include <QList>

// Fields read from the engine's details of one transfer (peers, trackers, pieces), which the
// snapshot does not carry: fetched only when a request asks for one of them.
enum class RpcDetailField { peers, trackers, trackerStats, pieces, pieceCount, sequentialDownload };

// The detail fields among `names`, in their order.
QList<RpcDetailField> rpcDetailFieldsFrom(const QStringList& names);
QString rpcDetailFieldName(RpcDetailField field);
QStringList rpcDetailFieldNames();
// The engine's DetailKinds these fields need.
unsigned rpcDetailKinds(const QList<RpcDetailField>& fields);
// A field's value from the engine's details document of the transfer; `now` in Unix seconds.
QJsonValue rpcDetailFieldValue(const QJsonObject& details, RpcDetailField field, qint64 now);
