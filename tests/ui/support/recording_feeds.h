#pragma once

#include "model/feeds/feed_port.h"

#include <QHash>
#include <QStringList>

// Feeds kept in memory for the views' screens: a few subscriptions with articles as a tracker's
// feed lists them, one failing, and a rule. What the window asks it to do is recorded only.
class RecordingFeeds : public FeedPort {
    Q_OBJECT

public:
    explicit RecordingFeeds(QObject* parent = nullptr);

    // Two feeds, the first with six articles (one added, two read), the second failing.
    void fillWithSample();
    // The texts the sample shows as it is, in every language (titles, names).
    QStringList sampleTexts() const;

    const QList<FeedSubscription>& feeds() const override { return m_feeds; }
    const QList<FeedRule>& rules() const override { return m_rules; }
    const FeedState& state(const QString& feedId) const override;
    QString statusText(const QString& feedId, const QDateTime& now = QDateTime::currentDateTimeUtc()) const override;
    QList<FeedItem> items() const override;
    bool wasAdded(const QString& feedId, const QString& key) const override;
    QString addFeed(const QString& url, const QString& name, int intervalMinutes, QString* error) override;
    bool updateFeed(const FeedSubscription& feed, QString* error) override;
    void removeFeed(const QString& feedId) override;
    QString saveRule(FeedRule rule) override;
    void removeRule(const QString& ruleId) override;
    void refresh(const QString& feedId) override { m_calls << QStringLiteral("refresh ") + feedId; }
    void refreshAll() override { m_calls << QStringLiteral("refreshAll"); }
    void markRead(const QString& feedId, const QString& key) override;
    void markAllRead(const QString& feedId) override;
    void download(const QString& feedId, const QString& key) override { m_calls << QStringLiteral("download ") + feedId + QLatin1Char(' ') + key; }

    const QStringList& calls() const { return m_calls; }

private:
    QList<FeedSubscription> m_feeds;
    QList<FeedRule> m_rules;
    QHash<QString, FeedState> m_states;
    QStringList m_calls;
};
