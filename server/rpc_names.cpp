/*
 * Converts older names to snake_case by rule and back by lookup, because the rule loses
 * information: "download-dir" and "downloadDir" both give "download_dir". RpcNameBook can
 * therefore restore only names added to it before. Answers need no book, as rpcWithSnakeKeys()
 * applies the rule to the keys alone, at any depth.
 */
#include "server/rpc_names.h"

#include <QJsonArray>
#include <QJsonObject>

QString rpcSnakeName(QStringView name)
{
    QString snake;
    snake.reserve(name.size() + 4);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == QLatin1Char('-')) {
            snake += QLatin1Char('_');
            continue;
        }
        if (!c.isUpper()) {
            snake += c;
            continue;
        }
        // A capital starts a word after a small letter or a digit, or as the last of a run before
        // a small letter: "isUTP" gives "is_utp", "RPCVersion" gives "rpc_version".
        const bool afterWord = i > 0 && (name[i - 1].isLower() || name[i - 1].isDigit());
        const bool endsCapitals = i > 0 && name[i - 1].isUpper() && i + 1 < name.size() && name[i + 1].isLower();
        if (afterWord || endsCapitals)
            snake += QLatin1Char('_');
        snake += c.toLower();
    }
    return snake;
}

QJsonValue rpcWithSnakeKeys(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (array.at(i).isArray() || array.at(i).isObject())
                array[i] = rpcWithSnakeKeys(array.at(i));
        }
        return array;
    }
    if (!value.isObject())
        return value;
    const QJsonObject object = value.toObject();
    QJsonObject snake;
    for (auto it = object.begin(); it != object.end(); ++it)
        snake.insert(rpcSnakeName(it.key()), rpcWithSnakeKeys(it.value()));
    return snake;
}

void RpcNameBook::add(const QString& olderName)
{
    const QString snake = rpcSnakeName(olderName);
    // Names the rule leaves alone need no entry. When two names share a snake_case form, the one
    // added last wins.
    if (snake != olderName)
        m_olderBySnake.insert(snake, olderName);
}

void RpcNameBook::add(const QStringList& olderNames)
{
    for (const QString& name : olderNames)
        add(name);
}

QString RpcNameBook::older(const QString& name) const
{
    return m_olderBySnake.value(name, name);
}
