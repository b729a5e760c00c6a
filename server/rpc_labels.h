#pragma once

#include "model/torrent_snapshot.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <string>
#include <variant>

// The protocol's "labels" over Kelvor's category and tags. A transfer's labels are its category
// (when it has one) followed by its tags. Labels sent by a client are read the same way back: the
// first that names one of the library's categories files the transfer there, every other label is
// a tag, and a list naming no category takes the transfer out of its category.
QStringList rpcLabels(const TorrentSnapshot& torrent);

struct RpcLabelChange {
    QString category; // empty: none
    QStringList tags; // each once, in the order given
};
// What `value` asks for, or the text saying why it cannot be read.
std::variant<RpcLabelChange, QString> rpcLabelChange(const QJsonValue& value, const QStringList& categories);

class KLVTorrentEngine;
// Files one transfer as `change` says, from its category and tags now: on the engine's thread, as
// one link of the operation chain. An empty text on success, else what failed.
QString applyRpcLabels(KLVTorrentEngine& engine, const std::string& hash, const RpcLabelChange& change,
                       const QString& currentCategory, const QStringList& currentTags);
