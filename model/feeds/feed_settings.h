#pragma once

#include "model/feeds/feed_article.h"
#include "model/feeds/feed_rule.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

// A feed the user follows.
struct FeedSubscription {
    static constexpr int kDefaultIntervalMinutes = 30;
    static constexpr int kMinimumIntervalMinutes = 5;

    QString id;
    QString name;
    QString url;
    int intervalMinutes = kDefaultIntervalMinutes;
    bool enabled = true;

    QJsonObject toJson() const;
    static FeedSubscription fromJson(const QJsonObject& object);
    bool operator==(const FeedSubscription&) const = default;
};

// The feeds file of the state directory: the feeds and the rules, which the window and the
// console share. Keys this version does not know are kept as they were.
struct FeedSettings {
    QList<FeedSubscription> feeds;
    QList<FeedRule> rules;
    QJsonObject unknown;

    QByteArray toBytes() const;
    // The settings, or nothing with `error` saying why (a damaged file is not overwritten).
    static std::optional<FeedSettings> fromBytes(const QByteArray& bytes, QString* error = nullptr);
};

// What Kelvor remembers of one feed between fetches: its articles (newest first, at most
// kMaxArticles), which of them were read, and what the server said to ask it next time.
struct FeedState {
    static constexpr int kMaxArticles = 500;

    QList<FeedArticle> articles;
    QSet<QString> read;  // article keys
    QSet<QString> added; // article keys added by a rule or by hand
    QString etag;
    QString lastModified;
    QDateTime updated;   // the last fetch that succeeded (also one answered "not modified")
    QString failure;     // why the last fetch failed, empty when it succeeded

    // Takes the articles of a fresh fetch: new ones in front, known ones brought up to date, the
    // oldest dropped beyond kMaxArticles (their read marks too). Returns how many were new.
    int merge(const QList<FeedArticle>& fresh);
    int unreadCount() const;

    QJsonObject toJson() const;
    static FeedState fromJson(const QJsonObject& object);
};
