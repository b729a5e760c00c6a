#pragma once

#include "model/feeds/feed_settings.h"
#include "model/feeds/rule_decisions.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

// The feeds as the views see them: the store's feed manager implements it, a view's presenter
// reads it and asks it to act. Signals are declared here only.
class FeedPort : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual const QList<FeedSubscription>& feeds() const = 0;
    virtual const QList<FeedRule>& rules() const = 0;
    virtual const FeedState& state(const QString& feedId) const = 0;
    virtual QString statusText(const QString& feedId, const QDateTime& now = QDateTime::currentDateTimeUtc()) const = 0;
    virtual QList<FeedItem> items() const = 0;
    virtual bool wasAdded(const QString& feedId, const QString& key) const = 0;

    virtual QString addFeed(const QString& url, const QString& name,
                            int intervalMinutes = FeedSubscription::kDefaultIntervalMinutes, QString* error = nullptr) = 0;
    virtual bool updateFeed(const FeedSubscription& feed, QString* error = nullptr) = 0;
    virtual void removeFeed(const QString& feedId) = 0;
    virtual QString saveRule(FeedRule rule) = 0;
    virtual void removeRule(const QString& ruleId) = 0;
    virtual void refresh(const QString& feedId) = 0;
    virtual void refreshAll() = 0;
    virtual void markRead(const QString& feedId, const QString& key) = 0;
    virtual void markAllRead(const QString& feedId) = 0;
    virtual void download(const QString& feedId, const QString& key) = 0;

signals:
    void feedsChanged();
    void rulesChanged();
    void articlesChanged(const QString& feedId);
    void statusChanged(const QString& feedId);
    // A fetch of the feed has been handled to its end (rules run, adds queued).
    void refreshed(const QString& feedId);
    void added(const QString& feedId, const QString& key, const QString& title);
    void addFailed(const QString& feedId, const QString& key, const QString& reason);
};
