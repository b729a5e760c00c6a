#pragma once

#include "model/feeds/feed_port.h"
#include "model/views/feeds/map_rows_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

// The Feeds window's state: the feeds with their unread counts and status, the selected feed's
// articles, the rules, and the rule editor's draft with its live preview. Rules travel to and from
// QML as drafts (maps of the editor's fields: lists of qualities and tags as comma-separated text).
class FeedsPresenter : public QObject {
    Q_OBJECT

    Q_PROPERTY(FeedPort* feeds READ feeds WRITE setFeeds NOTIFY portChanged)
    Q_PROPERTY(QVariantList feedRows READ feedRows NOTIFY feedRowsChanged)
    Q_PROPERTY(QString selectedFeedId READ selectedFeedId WRITE setSelectedFeedId NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList articleRows READ articleRows NOTIFY articleRowsChanged)
    Q_PROPERTY(QString selectedStatus READ selectedStatus NOTIFY feedRowsChanged)
    Q_PROPERTY(QVariantList ruleRows READ ruleRows NOTIFY ruleRowsChanged)
    // The same rows as list models that keep their delegates when a row changes.
    Q_PROPERTY(MapRowsModel* feedModel READ feedModel CONSTANT)
    Q_PROPERTY(MapRowsModel* articleModel READ articleModel CONSTANT)
    Q_PROPERTY(MapRowsModel* ruleModel READ ruleModel CONSTANT)

public:
    explicit FeedsPresenter(QObject* parent = nullptr);

    FeedPort* feeds() const { return m_port; }
    void setFeeds(FeedPort* port);
    QVariantList feedRows() const;
    const QString& selectedFeedId() const { return m_selected; }
    void setSelectedFeedId(const QString& id);
    QVariantList articleRows() const;
    QString selectedStatus() const;
    QVariantList ruleRows() const;
    MapRowsModel* feedModel() { return &m_feedModel; }
    MapRowsModel* articleModel() { return &m_articleModel; }
    MapRowsModel* ruleModel() { return &m_ruleModel; }

    // Empty when the feed was added (and selected), else why not.
    Q_INVOKABLE QString addFeed(const QString& url, const QString& name, int intervalMinutes);
    Q_INVOKABLE void removeFeed(const QString& id);
    // The selected feed's on/off and refresh interval (at least 5 minutes).
    Q_INVOKABLE void setFeedEnabled(const QString& id, bool enabled);
    Q_INVOKABLE void setFeedInterval(const QString& id, int minutes);
    Q_INVOKABLE void refresh(const QString& id);
    Q_INVOKABLE void refreshAll();
    Q_INVOKABLE void download(const QString& key);
    Q_INVOKABLE void markRead(const QString& key);
    Q_INVOKABLE void markAllRead();

    Q_INVOKABLE QVariantMap newRuleDraft() const;
    Q_INVOKABLE QVariantMap ruleDraft(const QString& id) const;
    // {"error": text or "", "titles": the matching articles' titles, "summary": "3 of 120 articles match"}
    Q_INVOKABLE QVariantMap preview(const QVariantMap& draft) const;
    // Empty when saved; the rule's error otherwise (a rule that cannot be applied is not saved).
    Q_INVOKABLE QString saveRule(const QVariantMap& draft);
    Q_INVOKABLE void removeRule(const QString& id);

    static FeedRule ruleFromDraft(const QVariantMap& draft);
    static QVariantMap draftFromRule(const FeedRule& rule);

signals:
    void portChanged();
    void feedRowsChanged();
    void selectionChanged();
    void articleRowsChanged();
    void ruleRowsChanged();

private:
    QPointer<FeedPort> m_port;
    QString m_selected;
    QTimer m_clock; // "Updated 12 minutes ago" moves on
    MapRowsModel m_feedModel;
    MapRowsModel m_articleModel;
    MapRowsModel m_ruleModel;
};
