#pragma once

#include "model/feeds/feed_history.h"
#include "model/feeds/feed_parser.h"
#include "model/feeds/feed_port.h"
#include "model/feeds/feed_settings.h"
#include "model/feeds/rule_decisions.h"
#include "model/store/feed_fetch.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class TorrentStore;

// Follows the feeds of the feeds file and adds what the rules take. Fetches go through one
// QNetworkAccessManager that the composition root hands over (where a proxy is set for every
// fetch), and never block the main thread: the documents are parsed and the rules run on a
// thread of the pool, one feed at a time, and the files are written on another, in order.
//
// Three files in the state directory, each written atomically: "feeds.json" (the feeds and the
// rules, shared with the console), "feeds-state.json" (the articles of each feed, at most
// FeedState::kMaxArticles, their read marks and the server's validators) and
// "feeds-history.json" (what each rule took: kept apart from the library so that a rebuilt list
// of transfers or a removed transfer never makes a rule take anything again).
//
// Adds go through the store's operation chain, to the rule's folder or the default one, started
// unless the rule says paused. The rule's category and tags are kept with it; the store's add has
// no place for them yet.
class FeedManager : public FeedPort {
    Q_OBJECT

public:
    static constexpr const char* kSettingsFile = "feeds.json";
    static constexpr const char* kStateFile = "feeds-state.json";
    static constexpr const char* kHistoryFile = "feeds-history.json";

    FeedManager(TorrentStore& store, QNetworkAccessManager& network, QObject* parent = nullptr);
    ~FeedManager() override;

    // Reads the three files and starts following the feeds. Called by itself with the engine's
    // state directory once the store is ready; until then nothing is fetched.
    void open(const QString& stateDirectory);
    bool isOpen() const { return !m_directory.isEmpty(); }
    QNetworkAccessManager& network() { return m_network; }

    const QList<FeedSubscription>& feeds() const override { return m_settings.feeds; }
    const QList<FeedRule>& rules() const override { return m_settings.rules; }
    const FeedState& state(const QString& feedId) const override;
    std::optional<FeedSubscription> feed(const QString& feedId) const;
    // "Updated 12 minutes ago", "Updating…", "The feed could not be read: …".
    QString statusText(const QString& feedId, const QDateTime& now = QDateTime::currentDateTimeUtc()) const override;
    // Every article of every feed, newest first per feed.
    QList<FeedItem> items() const override;
    // Whether an article was added (by a rule or by hand).
    bool wasAdded(const QString& feedId, const QString& key) const override;

    // The new feed's id, or empty with `error` saying why (not http or https, a duplicate).
    QString addFeed(const QString& url, const QString& name, int intervalMinutes = FeedSubscription::kDefaultIntervalMinutes,
                    QString* error = nullptr) override;
    bool updateFeed(const FeedSubscription& feed, QString* error = nullptr) override;
    void removeFeed(const QString& feedId) override;
    // Adds or replaces the rule of that id (a new id when empty); returns the id. A rule with an
    // error is kept, and applies nothing until mended.
    QString saveRule(FeedRule rule) override;
    void removeRule(const QString& ruleId) override;

    void refresh(const QString& feedId) override;
    void refreshAll() override;
    void markRead(const QString& feedId, const QString& key) override;
    void markAllRead(const QString& feedId) override;
    // Adds an article by hand, to the default folder, started.
    void download(const QString& feedId, const QString& key) override;

    // Tests: bounds, the scheduler's tick and how long a feed's "minute" of refresh interval is.
    void setLimitsForTesting(const FetchLimits& feeds, const FetchLimits& torrents);
    void setTickForTesting(std::chrono::milliseconds tick, std::chrono::milliseconds minute = std::chrono::minutes(1));
    // Tests: documents parsed so far (a 304 parses none).
    int parsedDocuments() const { return m_parsedDocuments; }
    // Tests: true when no fetch, parse, rule run, add or file write is under way.
    bool isIdle() const;

private:
    struct Fetching {
        std::shared_ptr<FeedFetch> fetch;
    };
    struct Undo {
        QString ruleId;
        QStringList identities;
        QHash<QString, int> episodes;
    };

    void tick();
    void fetched(const QString& feedId, const FetchResult& result);
    void parsed(const QString& feedId, const ParsedFeed& feed);
    // Runs the rules over every article on the pool, unless a run is under way (then once more after it).
    void runRules();
    void rulesDone(QList<RuleDownload> downloads, FeedHistory history, std::optional<QDateTime> next);
    void add(const QString& feedId, const FeedArticle& article, const QString& folder, bool start,
             std::optional<Undo> undo);
    void addSource(const QString& feedId, const FeedArticle& article, const QString& source, const QString& folder,
                   bool start, std::optional<Undo> undo, std::shared_ptr<QByteArray> torrent);
    void addFinished(const QString& feedId, const FeedArticle& article, bool ok, const QString& error,
                     const std::optional<Undo>& undo);
    void setFailure(const QString& feedId, const QString& failure);
    void saveSettings();
    // Written soon after, once for a burst of changes, and at the latest when the manager goes.
    void saveState();
    void saveHistory();
    void writeOwed();
    void writeState();
    void writeHistory();
    void write(const QString& name, QByteArray bytes);
    void pending(int change);
    // Why feeds cannot be added or changed while the manager is not open.
    QString notOpenText() const;

    TorrentStore& m_store;
    QNetworkAccessManager& m_network;
    QString m_directory;
    QString m_unreadable; // why the feeds file could not be read, when it could not
    FeedSettings m_settings;
    QHash<QString, FeedState> m_states;
    FeedHistory m_history;
    QHash<QString, QDateTime> m_lastAttempt;
    QHash<QString, Fetching> m_fetching;
    QSet<QString> m_parsing;
    QHash<QString, QString> m_notices; // what the last read left out, beside its status
    QTimer m_tick;
    std::chrono::milliseconds m_minute = std::chrono::minutes(1);
    QTimer m_saveSoon;
    bool m_stateOwed = false;
    bool m_historyOwed = false;
    FetchLimits m_feedLimits;
    FetchLimits m_torrentLimits {10'000'000, std::chrono::milliseconds(30'000), 5};
    QThreadPool m_parsePool;
    QThreadPool m_writePool;
    bool m_rulesRunning = false;
    bool m_rulesAgain = false;
    QList<Undo> m_undoneWhileRunning;
    std::optional<QDateTime> m_nextRuleRun;
    int m_parsedDocuments = 0;
    int m_pending = 0; // adds and writes under way
};
