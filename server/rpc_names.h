#pragma once

#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// The two spellings of the protocol's names: the older mix of kebab-case and camelCase
// ("rpc-version", "hashString") and the snake_case of version 18 ("rpc_version", "hash_string").
// The service works in the older spelling; version 18 requests and answers are translated at the
// edge.

// The snake_case spelling of an older name. A run of capitals is one word ("isUTP" is "is_utp").
QString rpcSnakeName(QStringView name);
// `value` with every object key in the snake_case spelling (values are left as they are).
QJsonValue rpcWithSnakeKeys(const QJsonValue& value);

// Snake_case names back to the older names they came from, for the names in `olderNames`.
class RpcNameBook {
public:
    void add(const QString& olderName);
    void add(const QStringList& olderNames);
    // The older name of `name`, or `name` itself when it is no snake_case name the book knows
    // (an older name sent in a version 18 request works as well).
    QString older(const QString& name) const;

private:
    QHash<QString, QString> m_olderBySnake;
};
