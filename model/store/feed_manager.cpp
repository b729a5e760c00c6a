/*
 * Follows the user's feeds and adds the articles that rules choose to the library. tick() starts
 * the fetches that are due; a result passes through fetched(), a parse on a background thread and
 * parsed(), which merges the articles and starts the rules. The rules are decided on that same
 * background thread from copies, and rulesDone() turns the decisions into adds, each ending in
 * addFinished(). Settings, feed states and rule history live in three files of the engine's state
 * directory, so open() must have succeeded before changes can be kept. Members are changed in the
 * callbacks, not by the background work.
 */
#include "model/store/feed_manager.h"

#include "engine/atomic_file.h"
#include "engine/engine_error.h"
#include "engine/torrent_engine.h"
#include "model/engine_error_text.h"
#include "model/path_names.h"
#include "model/feeds/feed_parser.h"
#include "model/store/engine_worker.h"
#include "model/store/network_preferences.h"
#include "model/store/torrent_store.h"
#include "model/store/web_proxy.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTemporaryFile>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A missing file and one that cannot be opened both give empty bytes; `exists` tells them apart,
// so that open() takes only a missing settings file for a fresh start. Reading stops at 64 MiB.
QByteArray readSmallFile(const QString& path, bool* exists)
{
    QFile file(path);
    *exists = file.exists();
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64 * 1024 * 1024);
}

} // namespace

FeedManager::FeedManager(TorrentStore& store, QNetworkAccessManager& network, QObject* parent)
    : FeedPort(parent)
    , m_store(store)
    , m_network(network)
{
    // Parsing and rule decisions share this pool, so with one thread they run one after another.
    // The single thread of the write pool keeps the files' writes in the order they were queued.
    m_parsePool.setMaxThreadCount(1);
    m_writePool.setMaxThreadCount(1);
    m_tick.setInterval(std::chrono::seconds(20));
    // Read marks and article lists change in bursts: their files are written once per burst.
    m_saveSoon.setSingleShot(true);
    m_saveSoon.setInterval(300);
    connect(&m_saveSoon, &QTimer::timeout, this, &FeedManager::writeOwed);
    connect(&m_tick, &QTimer::timeout, this, &FeedManager::tick);
    // Feeds go the way the network settings send tracker requests, and follow their changes.
    if (NetworkPreferences* preferences = m_store.network()) {
        const auto followProxy = [this, preferences] { m_network.setProxy(webProxyFor(preferences->settings().proxy)); };
        followProxy();
        connect(preferences, &AbstractNetworkPreferences::changed, this, followProxy);
    }
    // Adds wait for the store; so does the first fetch, which may add at once.
    connect(&m_store, &TransferStore::isReadyChanged, this, [this] {
        if (!m_store.isReady())
            return;
        // When the store becomes ready again the files are already loaded, so only the fetches
        // that are due are started.
        if (isOpen()) {
            tick();
            return;
        }
        // The state directory is the engine's to choose (and to import into): asked once it has.
        QPointer<FeedManager> self(this);
        m_store.worker()
            .perform<QString>([](KLVTorrentEngine& engine) {
                return WorkResult<QString>::success(QString::fromStdString(engine.stateDirectory()));
            })
            .then(this, [self](const WorkResult<QString>& directory) {
                if (self && directory.ok())
                    self->open(*directory.value);
            });
    });
}

// The order matters: writeOwed() queues what the save timer still held back, dropping the fetches
// cancels them without an answer, and waiting for the write pool then lets the queued files reach
// the disk.
FeedManager::~FeedManager()
{
    writeOwed();
    m_fetching.clear();
    m_parsePool.waitForDone();
    m_writePool.waitForDone();
}

void FeedManager::open(const QString& stateDirectory)
{
    // The directory is asked for asynchronously, so a second answer can arrive after the first has
    // opened everything; it must not load the files over newer state.
    if (isOpen() || stateDirectory.isEmpty())
        return;
    m_directory = stateDirectory;
    QDir dir(m_directory);
    bool exists = false;
    const QByteArray settingsBytes = readSmallFile(dir.filePath(QLatin1String(kSettingsFile)), &exists);
    if (exists) {
        QString error;
        if (auto settings = FeedSettings::fromBytes(settingsBytes, &error)) {
            m_settings = *settings;
        } else {
            // Kept as it is for the user to mend; nothing is written over it this run.
            m_unreadable = tr("Kelvor is not following any feed: %1 (%2)")
                               .arg(error, QDir::toNativeSeparators(dir.filePath(QLatin1String(kSettingsFile))));
            m_store.setErrorMessage(m_unreadable);
            m_directory.clear();
            return;
        }
    }
    // State and history are treated more leniently than the settings: a missing or damaged file
    // reads as an empty object, and the feeds start without what it held. States are taken only
    // for feeds in the settings, so those of other ids disappear with the next write.
    const QJsonObject states =
        QJsonDocument::fromJson(readSmallFile(dir.filePath(QLatin1String(kStateFile)), &exists)).object();
    for (const FeedSubscription& feed : std::as_const(m_settings.feeds))
        m_states.insert(feed.id, FeedState::fromJson(states.value(feed.id).toObject()));
    m_history = FeedHistory::fromJson(
        QJsonDocument::fromJson(readSmallFile(dir.filePath(QLatin1String(kHistoryFile)), &exists)).object());
    emit feedsChanged();
    emit rulesChanged();
    m_tick.start();
    tick();
}

// An unknown id gives a shared empty state instead of adding an entry. The reference otherwise
// points into m_states, so use it before that map changes.
const FeedState& FeedManager::state(const QString& feedId) const
{
    static const FeedState none;
    const auto it = m_states.constFind(feedId);
    return it == m_states.cend() ? none : *it;
}

// Returns a copy, which stays valid when the list of feeds is edited afterwards.
std::optional<FeedSubscription> FeedManager::feed(const QString& feedId) const
{
    for (const FeedSubscription& feed : m_settings.feeds)
        if (feed.id == feedId)
            return feed;
    return std::nullopt;
}

QString FeedManager::statusText(const QString& feedId, const QDateTime& now) const
{
    // The first case that applies wins: work under way, then a failure, then a feed that was never
    // updated, then the age. A failure therefore hides the time of the last good update, which the
    // state still keeps.
    if (m_fetching.contains(feedId) || m_parsing.contains(feedId))
        return tr("Updating…");
    const FeedState& current = state(feedId);
    const auto subscription = feed(feedId);
    QString text;
    if (!current.failure.isEmpty()) {
        text = tr("The feed could not be read: %1").arg(current.failure);
    } else if (!current.updated.isValid()) {
        text = subscription && !subscription->enabled ? tr("Not updated: the feed is turned off") : tr("Not updated yet");
    } else {
        // Whole minutes, rounded down: 150 seconds give 2. A clock set back would give a negative
        // age, which counts as 0 and shows as just now.
        const qint64 minutes = qMax<qint64>(0, current.updated.secsTo(now) / 60);
        text = minutes == 0 ? tr("Updated just now") : tr("Updated %n minute(s) ago", nullptr, int(qMin<qint64>(minutes, INT_MAX)));
    }
    const QString notice = m_notices.value(feedId);
    return notice.isEmpty() ? text : text + QStringLiteral(" · ") + notice;
}

QList<FeedItem> FeedManager::items() const
{
    QList<FeedItem> all;
    for (const FeedSubscription& feed : m_settings.feeds)
        for (const FeedArticle& article : state(feed.id).articles)
            all << FeedItem {feed.id, article};
    return all;
}

bool FeedManager::wasAdded(const QString& feedId, const QString& key) const
{
    return state(feedId).added.contains(key);
}

QString FeedManager::addFeed(const QString& url, const QString& name, int intervalMinutes, QString* error)
{
    const QString trimmed = url.trimmed();
    auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    if (!isOpen())
        return refuse(notOpenText());
    if (!FeedParser::isFetchableUrl(trimmed))
        return refuse(tr("Kelvor follows feeds at http and https addresses only."));
    // Addresses are compared as exact text after trimming, so two spellings of one address count
    // as two feeds.
    for (const FeedSubscription& feed : std::as_const(m_settings.feeds))
        if (feed.url == trimmed)
            return refuse(tr("Kelvor follows this feed already, as “%1”.").arg(feed.name));
    FeedSubscription feed;
    feed.id = newId();
    feed.url = trimmed;
    feed.name = name.trimmed().isEmpty() ? QUrl(trimmed).host() : name.trimmed();
    feed.intervalMinutes = qMax(FeedSubscription::kMinimumIntervalMinutes, intervalMinutes);
    // The feed and its state must both be in place before refresh(): that method looks the feed up
    // in the settings, and fetched() drops a result whose id has no state.
    m_settings.feeds << feed;
    m_states.insert(feed.id, FeedState {});
    saveSettings();
    emit feedsChanged();
    refresh(feed.id);
    return feed.id;
}

QString FeedManager::notOpenText() const
{
    return m_unreadable.isEmpty() ? tr("Wait for Kelvor to finish starting.") : m_unreadable;
}

bool FeedManager::updateFeed(const FeedSubscription& changed, QString* error)
{
    if (!isOpen()) {
        if (error)
            *error = notOpenText();
        return false;
    }
    if (!FeedParser::isFetchableUrl(changed.url.trimmed())) {
        if (error)
            *error = tr("Kelvor follows feeds at http and https addresses only.");
        return false;
    }
    // The whole subscription is replaced by the caller's copy, then the address is trimmed and the
    // interval raised to the minimum again, as addFeed() does. The articles and read marks stay,
    // even when the address changes.
    for (FeedSubscription& feed : m_settings.feeds) {
        if (feed.id != changed.id)
            continue;
        const bool moved = feed.url != changed.url.trimmed();
        feed = changed;
        feed.url = changed.url.trimmed();
        feed.intervalMinutes = qMax(FeedSubscription::kMinimumIntervalMinutes, changed.intervalMinutes);
        if (moved) {
            // Another address: its validators mean nothing there.
            m_states[feed.id].etag.clear();
            m_states[feed.id].lastModified.clear();
        }
        saveSettings();
        emit feedsChanged();
        return true;
    }
    // No feed has this id; `error` is left as it was.
    return false;
}

void FeedManager::removeFeed(const QString& feedId)
{
    m_settings.feeds.removeIf([&](const FeedSubscription& feed) { return feed.id == feedId; });
    // Removing the entry destroys its fetch, which cancels the request without calling back. A
    // parse cannot be stopped this way: parsed() later finds no state for the id and drops the
    // result.
    m_fetching.remove(feedId);
    m_states.remove(feedId);
    m_notices.remove(feedId);
    saveSettings();
    saveState();
    emit feedsChanged();
}

// An empty id makes a new rule, a known id replaces that rule in place, and an unknown one is
// appended as given. Returns an empty id when nothing can be saved yet.
QString FeedManager::saveRule(FeedRule rule)
{
    if (!isOpen())
        return {};
    if (rule.id.isEmpty())
        rule.id = newId();
    bool replaced = false;
    for (FeedRule& existing : m_settings.rules) {
        if (existing.id == rule.id) {
            existing = rule;
            replaced = true;
        }
    }
    if (!replaced)
        m_settings.rules << rule;
    saveSettings();
    emit rulesChanged();
    // The rules run at once so that the changed rule also sees the articles already held, without
    // waiting for the next fetch.
    runRules();
    return rule.id;
}

void FeedManager::removeRule(const QString& ruleId)
{
    m_settings.rules.removeIf([&](const FeedRule& rule) { return rule.id == ruleId; });
    saveSettings();
    emit rulesChanged();
}

void FeedManager::tick()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const FeedSubscription& feed : std::as_const(m_settings.feeds)) {
        if (!feed.enabled)
            continue;
        // Attempts are remembered in memory, so after a start each enabled feed is due at the
        // first tick. With a minute of 60,000 ms, a feed set to 30 minutes is due again once
        // 1,800,000 ms have passed.
        const QDateTime last = m_lastAttempt.value(feed.id);
        if (!last.isValid() || last.msecsTo(now) >= feed.intervalMinutes * m_minute.count())
            refresh(feed.id);
    }
    // The last decision may have named a time at which the rules are to be run again, even if no
    // new article arrives until then.
    if (m_nextRuleRun && *m_nextRuleRun <= now)
        runRules();
}

void FeedManager::refresh(const QString& feedId)
{
    const auto subscription = feed(feedId);
    // A feed has at most one fetch or parse under way, so a manual refresh during the automatic
    // one does nothing.
    if (!subscription || !isOpen() || m_fetching.contains(feedId) || m_parsing.contains(feedId))
        return;
    // The attempt is noted before its outcome is known, so a failing feed waits its full interval
    // too instead of being asked at every tick.
    m_lastAttempt.insert(feedId, QDateTime::currentDateTimeUtc());
    const FeedState& current = state(feedId);
    QPointer<FeedManager> self(this);
    auto fetch = std::make_shared<FeedFetch>(
        m_network, QUrl(subscription->url), FeedFetch::Validators {current.etag, current.lastModified}, m_feedLimits,
        [self, feedId](const FetchResult& result) {
            // The callback runs inside a method of the very FeedFetch that fetched() destroys by
            // removing it from m_fetching. Queuing the call lets that method return first. The
            // manager may go away in between, hence the second check.
            if (self)
                QMetaObject::invokeMethod(self, [self, feedId, result] {
                    if (self)
                        self->fetched(feedId, result);
                }, Qt::QueuedConnection);
        });
    m_fetching.insert(feedId, Fetching {std::move(fetch)});
    emit statusChanged(feedId);
}

void FeedManager::refreshAll()
{
    for (const FeedSubscription& feed : std::as_const(m_settings.feeds))
        if (feed.enabled)
            refresh(feed.id);
}

void FeedManager::fetched(const QString& feedId, const FetchResult& result)
{
    m_fetching.remove(feedId);
    if (!m_states.contains(feedId))
        return; // removed meanwhile
    if (!result.ok()) {
        setFailure(feedId, result.error);
        emit refreshed(feedId);
        return;
    }
    FeedState& current = m_states[feedId];
    if (!result.etag.isEmpty() || !result.lastModified.isEmpty()) {
        current.etag = result.etag;
        current.lastModified = result.lastModified;
    }
    // Nothing new on the server: the time is renewed and an old failure cleared, while the
    // articles stay and neither the parser nor the rules run.
    if (result.notModified) {
        current.updated = QDateTime::currentDateTimeUtc();
        current.failure.clear();
        saveState();
        emit statusChanged(feedId);
        emit refreshed(feedId);
        return;
    }
    m_parsing.insert(feedId);
    ++m_parsedDocuments;
    QPointer<FeedManager> self(this);
    // The body is captured by value because `result` is gone by the time the pool's thread reads
    // it.
    QtConcurrent::run(&m_parsePool, [body = result.body] { return FeedParser::parse(body, FeedState::kMaxArticles); })
        .then(this, [self, feedId](const ParsedFeed& feed) {
            if (self)
                self->parsed(feedId, feed);
        });
}

void FeedManager::parsed(const QString& feedId, const ParsedFeed& feed)
{
    m_parsing.remove(feedId);
    if (!m_states.contains(feedId))
        return;
    if (!feed.ok()) {
        setFailure(feedId, feed.error);
        emit refreshed(feedId);
        return;
    }
    FeedState& current = m_states[feedId];
    current.merge(feed.articles);
    current.updated = QDateTime::currentDateTimeUtc();
    current.failure.clear();
    QStringList notices;
    if (feed.refusedAddresses > 0)
        notices << tr("%n item(s) pointing at a local file or an address other than http or https left out", nullptr,
                      feed.refusedAddresses);
    if (feed.leftOut > 0)
        notices << tr("only the first %1 items kept").arg(QLocale().toString(FeedState::kMaxArticles));
    // An empty text is stored when there is nothing to tell, which also replaces the notice of an
    // earlier update.
    m_notices.insert(feedId, notices.join(QStringLiteral(" · ")));
    saveState();
    emit articlesChanged(feedId);
    emit statusChanged(feedId);
    runRules();
    emit refreshed(feedId);
}

// Only the failure text changes: the articles, validators and last update time stay, so a feed
// that cannot be reached still shows what it held.
void FeedManager::setFailure(const QString& feedId, const QString& failure)
{
    m_states[feedId].failure = failure;
    m_notices.remove(feedId);
    saveState();
    emit statusChanged(feedId);
}

void FeedManager::runRules()
{
    if (!isOpen())
        return;
    // One decision runs at a time. Requests made meanwhile collapse into a single further run,
    // started at the end of rulesDone(), so five of them cost one run more.
    if (m_rulesRunning) {
        m_rulesAgain = true;
        return;
    }
    m_rulesRunning = true;
    m_rulesAgain = false;
    m_undoneWhileRunning.clear();
    m_nextRuleRun.reset();
    // Counted until rulesDone() has started its adds, so isIdle() stays false between the decision
    // and what follows from it.
    pending(+1);
    QPointer<FeedManager> self(this);
    struct Outcome {
        QList<RuleDownload> downloads;
        FeedHistory history;
        std::optional<QDateTime> next;
    };
    // The job works on copies of the rules, articles and history, so the user can change the
    // members meanwhile. The price is that its history may be out of date when it returns, which
    // rulesDone() corrects.
    QtConcurrent::run(&m_parsePool,
                      [rules = m_settings.rules, items = items(), history = m_history] {
                          QList<CompiledRule> compiled;
                          for (const FeedRule& rule : rules)
                              compiled << CompiledRule(rule);
                          Outcome outcome {{}, history, std::nullopt};
                          outcome.downloads = RuleDecisions::decide(compiled, items, outcome.history,
                                                                    QDateTime::currentDateTimeUtc(), &outcome.next);
                          return outcome;
                      })
        .then(this, [self](const Outcome& outcome) {
            if (self)
                self->rulesDone(outcome.downloads, outcome.history, outcome.next);
        });
}

void FeedManager::rulesDone(QList<RuleDownload> downloads, FeedHistory history, std::optional<QDateTime> next)
{
    // What failed adds gave back while the rules ran is given back in the new history as well.
    for (const Undo& undo : std::as_const(m_undoneWhileRunning)) {
        // The running job started from a history that still held these entries, so simply taking
        // its result would bring them back and the failed article would count as taken.
        RuleHistory& rule = history.rules[undo.ruleId];
        for (const QString& identity : undo.identities)
            rule.articles.remove(identity);
        for (auto it = undo.episodes.cbegin(); it != undo.episodes.cend(); ++it)
            rule.episodes[it.key()] &= ~it.value();
    }
    m_undoneWhileRunning.clear();
    // The old history is kept for two comparisons below: whether anything changed at all, and
    // which episode bits are new.
    const FeedHistory before = m_history;
    m_history = std::move(history);
    m_nextRuleRun = next;
    m_rulesRunning = false;
    // With adds to make, the history is written as each one ends: a crash before that takes the
    // article again at the next start, where the engine finds it in the library already.
    if (downloads.isEmpty() && !(before == m_history))
        saveHistory();
    for (const RuleDownload& download : std::as_const(downloads)) {
        const FeedRule* rule = nullptr;
        // The rule is looked up again because it may have been removed or edited during the run. A
        // removed rule adds nothing, and an edited one gives its present folder and paused
        // setting.
        for (const FeedRule& candidate : std::as_const(m_settings.rules))
            if (candidate.id == download.ruleId)
                rule = &candidate;
        if (!rule)
            continue;
        // What this add took, to give back when it fails (the next refresh then tries again).
        Undo undo {download.ruleId, RuleDecisions::identitiesOf(FeedItem {download.feedId, download.article}), {}};
        const RuleHistory& was = before.rules.value(download.ruleId);
        const RuleHistory& now = m_history.rules[download.ruleId];
        const ReleaseName release = ReleaseNames::parse(download.article.title);
        for (const Episode& episode : release.episodes) {
            const QString key = release.episodeKey(episode);
            // The episode values are sets of bits. With 1 before and 3 now, 3 & ~1 gives 2, the
            // bit this run gained. If the add fails, 3 & ~2 leads back to 1, so what an earlier
            // download took is kept.
            const int gained = now.episodes.value(key) & ~was.episodes.value(key);
            if (gained)
                undo.episodes.insert(key, gained);
        }
        add(download.feedId, download.article, rule->folder, !rule->startPaused, undo);
    }
    // Comes after the adds, which have raised the count themselves, so it cannot touch zero while
    // they are under way.
    pending(-1);
    if (m_rulesAgain)
        runRules();
}

// A download asked for by hand carries no undo, so its outcome leaves the rules' history alone.
// The empty folder stands for the store's default directory.
void FeedManager::download(const QString& feedId, const QString& key)
{
    for (const FeedArticle& article : state(feedId).articles)
        if (article.key == key)
            add(feedId, article, QString(), true, std::nullopt);
}

void FeedManager::add(const QString& feedId, const FeedArticle& article, const QString& folder, bool start,
                      std::optional<Undo> undo)
{
    // A magnet link goes straight to the engine; without one, the torrent file is fetched first
    // and its bytes are passed on.
    if (!article.magnet.isEmpty()) {
        addSource(feedId, article, article.magnet, folder, start, std::move(undo), nullptr);
        return;
    }
    pending(+1);
    QPointer<FeedManager> self(this);
    // The callback needs the fetch it belongs to, which does not exist yet when the callback is
    // made. The shared pointer is filled afterwards, in time because FeedFetch never answers from
    // its constructor. The fetch is deleted later, as its own method is still running when it
    // calls back.
    auto holder = std::make_shared<QPointer<FeedFetch>>();
    *holder = new FeedFetch(
        m_network, QUrl(article.torrentUrl), {}, m_torrentLimits,
        [self, holder, feedId, article, folder, start, undo](const FetchResult& result) {
            if (*holder)
                (*holder)->deleteLater();
            if (!self)
                return;
            // Either branch below continues in the same call: a successful fetch raises the count
            // again in addSource() before control returns to the event loop.
            self->pending(-1);
            if (!result.ok()) {
                self->addFinished(feedId, article, false, tr("The torrent file could not be fetched: %1").arg(result.error),
                                  undo);
                return;
            }
            self->addSource(feedId, article, QString(), folder, start, undo, std::make_shared<QByteArray>(result.body));
        },
        this);
}

void FeedManager::addSource(const QString& feedId, const FeedArticle& article, const QString& source,
                            const QString& folder, bool start, std::optional<Undo> undo,
                            std::shared_ptr<QByteArray> torrent)
{
    const std::string destination = expandedHome(folder.isEmpty() ? m_store.defaultDownloadDirectory() : folder).toStdString();
    const std::string link = source.toStdString();
    pending(+1);
    QPointer<FeedManager> self(this);
    // The first function does the engine's part and captures copies only, no pointer to the
    // manager. The second one takes the result back to the manager, if it still exists.
    m_store.addOnChain(
        [link, destination, start, torrent](KLVTorrentEngine& engine) -> WorkResult<QString> {
            EngineError error;
            std::optional<std::string> id;
            if (torrent) {
                // The engine reads torrents from files; this one lives only for the add.
                QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kelvor-feed-XXXXXX.torrent"));
                // The engine opens the file by name, so buffered bytes must be flushed first or it
                // could read a torrent cut short. The temporary file is removed when it goes out
                // of scope, after the add has returned.
                if (!file.open() || file.write(*torrent) != torrent->size() || !file.flush())
                    return WorkResult<QString>::failure(tr("The torrent file could not be kept: %1").arg(file.errorString()));
                id = engine.addTorrentFile(file.fileName().toStdString(), destination, start, &error);
            } else {
                id = engine.addMagnet(link, destination, start, &error);
            }
            if (id)
                return WorkResult<QString>::success(QString::fromStdString(*id));
            // Already in the library: what the rule wanted is there.
            if (error.domain == kEngineDomain && error.code == EngineErrorCode::Duplicate)
                return WorkResult<QString>::success(QString());
            return WorkResult<QString>::failure(engineErrorText(error));
        },
        [self, feedId, article, undo](const WorkResult<QString>& result) {
            if (!self)
                return;
            self->pending(-1);
            self->addFinished(feedId, article, result.ok(), result.error, undo);
        });
}

void FeedManager::addFinished(const QString& feedId, const FeedArticle& article, bool ok, const QString& error,
                              const std::optional<Undo>& undo)
{
    if (ok) {
        // An undo means that a rule made this add. rulesDone() left the history unsaved for that
        // case, so it is saved here now that the article is really taken.
        if (undo)
            saveHistory();
        // The feed may have been removed during the add. The transfer exists all the same, so
        // added() is emitted in either case.
        if (m_states.contains(feedId)) {
            m_states[feedId].added.insert(article.key);
            saveState();
            emit articlesChanged(feedId);
        }
        emit added(feedId, article.key, article.title);
        return;
    }
    if (undo) {
        RuleHistory& rule = m_history.rules[undo->ruleId];
        for (const QString& identity : undo->identities)
            rule.articles.remove(identity);
        for (auto it = undo->episodes.cbegin(); it != undo->episodes.cend(); ++it)
            rule.episodes[it.key()] &= ~it.value();
        // A decision under way holds a copy of the history from before this undo. Noting the undo
        // lets rulesDone() repeat it on the new history.
        if (m_rulesRunning)
            m_undoneWhileRunning << *undo;
        saveHistory();
    }
    // The notice is shown behind the feed's status until the next parsed update, a failure or
    // another notice replaces or clears it.
    m_notices.insert(feedId, tr("“%1” could not be added: %2").arg(article.title, error));
    emit statusChanged(feedId);
    emit addFailed(feedId, article.key, error);
}

void FeedManager::markRead(const QString& feedId, const QString& key)
{
    // Marking an article twice changes nothing, so it causes neither a write nor a signal.
    if (!m_states.contains(feedId) || m_states[feedId].read.contains(key))
        return;
    m_states[feedId].read.insert(key);
    saveState();
    emit articlesChanged(feedId);
}

void FeedManager::markAllRead(const QString& feedId)
{
    if (!m_states.contains(feedId))
        return;
    FeedState& current = m_states[feedId];
    for (const FeedArticle& article : std::as_const(current.articles))
        current.read.insert(article.key);
    saveState();
    emit articlesChanged(feedId);
}

void FeedManager::saveSettings()
{
    write(QLatin1String(kSettingsFile), m_settings.toBytes());
}

void FeedManager::saveState()
{
    // A running timer is not restarted, so steady changes cannot put the write off for ever:
    // changes at 0, 100 and 250 ms are written together at 300 ms.
    m_stateOwed = true;
    if (!m_saveSoon.isActive())
        m_saveSoon.start();
}

void FeedManager::saveHistory()
{
    m_historyOwed = true;
    if (!m_saveSoon.isActive())
        m_saveSoon.start();
}

void FeedManager::writeOwed()
{
    // Also called directly by the destructor, where the timer may still be running; stopping it
    // prevents a second round.
    m_saveSoon.stop();
    if (m_stateOwed)
        writeState();
    if (m_historyOwed)
        writeHistory();
    m_stateOwed = m_historyOwed = false;
}

void FeedManager::writeState()
{
    QJsonObject object;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it)
        object.insert(it.key(), it->toJson());
    write(QLatin1String(kStateFile), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void FeedManager::writeHistory()
{
    write(QLatin1String(kHistoryFile), QJsonDocument(m_history.toJson()).toJson(QJsonDocument::Compact));
}

void FeedManager::write(const QString& name, QByteArray bytes)
{
    // Without an open state directory nothing is written, which also keeps a settings file that
    // could not be read from being replaced.
    if (!isOpen())
        return;
    const std::string path = QDir(m_directory).filePath(name).toStdString();
    pending(+1);
    QPointer<FeedManager> self(this);
    // In order on a thread of its own: a later state of a file never loses to an earlier one.
    QtConcurrent::run(&m_writePool, [path, bytes = std::move(bytes)] {
        EngineError error;
        const bool ok = kelvor::engine::writeFileAtomically(path, std::string_view(bytes.constData(), bytes.size()), &error);
        return ok ? QString() : QString::fromStdString(error.description);
    }).then(this, [self, name](const QString& failure) {
        if (!self)
            return;
        self->pending(-1);
        if (!failure.isEmpty())
            self->m_store.setErrorMessage(tr("Kelvor could not save “%1”: %2").arg(name, failure));
    });
}

void FeedManager::pending(int change)
{
    m_pending += change;
}

bool FeedManager::isIdle() const
{
    // Work can wait in several places, and all are checked: fetches, parses, a rule run, counted
    // adds and writes, and the save timer, whose files are owed but not yet queued.
    return m_fetching.isEmpty() && m_parsing.isEmpty() && !m_rulesRunning && m_pending == 0 && !m_saveSoon.isActive();
}

void FeedManager::setLimitsForTesting(const FetchLimits& feeds, const FetchLimits& torrents)
{
    m_feedLimits = feeds;
    m_torrentLimits = torrents;
}

void FeedManager::setTickForTesting(std::chrono::milliseconds tick, std::chrono::milliseconds minute)
{
    m_tick.setInterval(tick);
    // Shortens the minute that tick() multiplies the intervals by: with 10 ms, a feed set to 30
    // minutes is due after 300 ms.
    m_minute = minute;
}
