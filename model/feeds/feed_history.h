#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>

// What each rule has taken, ever: the articles it added and, for the smart episode filter, which
// releases of each episode. It lives in a file of its own beside the library, so neither a restart
// nor a rebuilt list of transfers makes a rule take anything twice.
struct RuleHistory {
    enum Release { Regular = 1, Proper = 2, Repack = 4 };

    QHash<QString, qint64> articles;     // article identity → when it was taken (seconds since the epoch)
    QHash<QString, int> episodes;        // episode key → the Release flags taken
    QHash<QString, qint64> firstSeen;    // best release: episode key → when its first release appeared

    bool operator==(const RuleHistory&) const = default;
};

struct FeedHistory {
    // Articles remembered per rule, at most: the oldest are forgotten first. Far more than a feed
    // ever lists at once, so a forgotten one is long gone from its feed.
    static constexpr int kMaxArticlesPerRule = 20000;

    QHash<QString, RuleHistory> rules; // by rule id

    QJsonObject toJson() const;
    static FeedHistory fromJson(const QJsonObject& object);
    bool operator==(const FeedHistory&) const = default;
};
