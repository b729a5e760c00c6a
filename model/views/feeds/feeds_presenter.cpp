/*
 * Stands between a feed port and the Feeds window, turning the port's feeds, articles and rules
 * into lists of maps and passing user actions back to it. Port signals become row signals here,
 * and each row signal makes the matching list model rebuild its rows from the port, so no rows are
 * cached outside the models. The selected feed id is the shared state: it chooses the article rows
 * and goes along with article actions. Without a port the row lists are empty. Rule drafts are
 * converted to rules and compiled for their error before they are saved.
 */
#include "model/views/feeds/feeds_presenter.h"

#include "model/formatting.h"
#include "model/printable_text.h"

#include <QJsonObject>
#include <QLocale>

namespace {

// Blank entries are dropped, so "1080p, , 720p" gives two items. SkipEmptyParts removes just the
// zero-length ones; an entry of spaces is caught by the trim test.
QStringList listOf(const QString& text)
{
    QStringList items;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

} // namespace

FeedsPresenter::FeedsPresenter(QObject* parent)
    : QObject(parent)
{
    // Connected first, so on a row signal the models are refilled before slots connected later
    // from outside run.
    connect(this, &FeedsPresenter::feedRowsChanged, this, [this] { m_feedModel.setRows(feedRows()); });
    connect(this, &FeedsPresenter::articleRowsChanged, this, [this] { m_articleModel.setRows(articleRows()); });
    connect(this, &FeedsPresenter::ruleRowsChanged, this, [this] { m_ruleModel.setRows(ruleRows()); });
    m_clock.setInterval(std::chrono::seconds(30));
    // The status text can depend on the time passed, so the rows are rebuilt every 30 seconds
    // without any change in the port.
    connect(&m_clock, &QTimer::timeout, this, &FeedsPresenter::feedRowsChanged);
    m_clock.start();
}

void FeedsPresenter::setFeeds(FeedPort* port)
{
    if (m_port == port)
        return;
    if (m_port)
        m_port->disconnect(this);
    m_port = port;
    if (m_port) {
        connect(m_port, &FeedPort::feedsChanged, this, [this] {
            // An empty status is what selectedStatus() gives when no feed has the selected id, so
            // the first feed takes over after the selected one disappears or when feeds first
            // arrive.
            if (m_port && !m_port->feeds().isEmpty() && selectedStatus().isEmpty())
                setSelectedFeedId(m_port->feeds().first().id);
            emit feedRowsChanged();
        });
        connect(m_port, &FeedPort::statusChanged, this, &FeedsPresenter::feedRowsChanged);
        connect(m_port, &FeedPort::rulesChanged, this, &FeedsPresenter::ruleRowsChanged);
        // Unread counts sit in the feed rows, so articles of any feed refresh those; the article
        // rows matter just for the selected feed.
        connect(m_port, &FeedPort::articlesChanged, this, [this](const QString& id) {
            emit feedRowsChanged();
            if (id == m_selected)
                emit articleRowsChanged();
        });
        // Assigned directly instead of through the setter, because the signals below announce the
        // selection along with the rest, once the port and the id are both in place.
        if (!m_port->feeds().isEmpty())
            m_selected = m_port->feeds().first().id;
    }
    emit portChanged();
    emit feedRowsChanged();
    emit selectionChanged();
    emit articleRowsChanged();
    emit ruleRowsChanged();
}

QVariantList FeedsPresenter::feedRows() const
{
    QVariantList rows;
    if (!m_port)
        return rows;
    for (const FeedSubscription& feed : m_port->feeds()) {
        const int unread = m_port->state(feed.id).unreadCount();
        // The id stays raw because it is handed back to the port, while name, url and status pass
        // through printableText() for display.
        rows << QVariantMap {{QStringLiteral("id"), feed.id},
                             {QStringLiteral("name"), printableText(feed.name)},
                             {QStringLiteral("url"), printableText(feed.url)},
                             {QStringLiteral("unread"), unread},
                             {QStringLiteral("enabled"), feed.enabled},
                             {QStringLiteral("interval"), feed.intervalMinutes},
                             {QStringLiteral("unreadText"), unread > 0 ? QLocale().toString(unread) : QString()},
                             {QStringLiteral("status"), printableText(m_port->statusText(feed.id))},
                             {QStringLiteral("failed"), !m_port->state(feed.id).failure.isEmpty()}};
    }
    return rows;
}

void FeedsPresenter::setSelectedFeedId(const QString& id)
{
    if (m_selected == id)
        return;
    m_selected = id;
    emit selectionChanged();
    emit articleRowsChanged();
    // selectedStatus is notified by feedRowsChanged, so without this it would keep showing the
    // previous feed's status.
    emit feedRowsChanged();
}

QString FeedsPresenter::selectedStatus() const
{
    if (!m_port)
        return {};
    for (const FeedSubscription& feed : m_port->feeds())
        if (feed.id == m_selected)
            return printableText(m_port->statusText(feed.id));
    return {};
}

QVariantList FeedsPresenter::articleRows() const
{
    QVariantList rows;
    if (!m_port || m_selected.isEmpty())
        return rows;
    const FeedState& state = m_port->state(m_selected);
    const QLocale locale;
    for (const FeedArticle& article : state.articles) {
        // Facts without a value are left out before joining, so no stray separators appear. A
        // negative size or seeder count adds no fact, while 0 is shown.
        QStringList facts;
        if (article.published.isValid())
            facts << locale.toString(article.published.toLocalTime(), QLocale::ShortFormat);
        if (article.size >= 0)
            facts << byteText(article.size);
        if (article.seeders >= 0)
            facts << tr("%n seeder(s)", nullptr, article.seeders);
        const bool added = state.added.contains(article.key);
        if (added)
            facts << tr("Added");
        rows << QVariantMap {{QStringLiteral("id"), article.key},
                             {QStringLiteral("title"), printableText(article.title)},
                             {QStringLiteral("facts"), facts.join(QStringLiteral(" · "))},
                             {QStringLiteral("added"), added},
                             {QStringLiteral("read"), state.read.contains(article.key)}};
    }
    return rows;
}

QVariantList FeedsPresenter::ruleRows() const
{
    QVariantList rows;
    if (!m_port)
        return rows;
    for (const FeedRule& rule : m_port->rules()) {
        const CompiledRule compiled(rule);
        rows << QVariantMap {{QStringLiteral("id"), rule.id},
                             {QStringLiteral("name"), rule.name.isEmpty() ? tr("Untitled rule") : printableText(rule.name)},
                             {QStringLiteral("enabled"), rule.enabled},
                             {QStringLiteral("error"), compiled.error()}};
    }
    return rows;
}

QString FeedsPresenter::addFeed(const QString& url, const QString& name, int intervalMinutes)
{
    if (!m_port)
        return {};
    QString error;
    const QString id = m_port->addFeed(url, name, intervalMinutes, &error);
    if (!id.isEmpty())
        setSelectedFeedId(id);
    return error;
}

void FeedsPresenter::removeFeed(const QString& id)
{
    if (!m_port)
        return;
    // Removed before a new selection is picked, so the choice is made from the feeds the port
    // lists afterwards; with none left the selection becomes empty.
    m_port->removeFeed(id);
    if (id == m_selected)
        setSelectedFeedId(m_port->feeds().isEmpty() ? QString() : m_port->feeds().first().id);
}

void FeedsPresenter::setFeedEnabled(const QString& id, bool enabled)
{
    if (!m_port)
        return;
    for (FeedSubscription feed : m_port->feeds()) {
        // The loop variable is a copy, so the edit reaches the port through updateFeed(), and not
        // at all when the value is already the wanted one.
        if (feed.id == id && feed.enabled != enabled) {
            feed.enabled = enabled;
            m_port->updateFeed(feed);
        }
    }
}

void FeedsPresenter::setFeedInterval(const QString& id, int minutes)
{
    if (!m_port)
        return;
    for (FeedSubscription feed : m_port->feeds()) {
        if (feed.id == id && feed.intervalMinutes != minutes) {
            feed.intervalMinutes = minutes;
            m_port->updateFeed(feed);
        }
    }
}

void FeedsPresenter::refresh(const QString& id)
{
    if (m_port)
        m_port->refresh(id);
}

void FeedsPresenter::refreshAll()
{
    if (m_port)
        m_port->refreshAll();
}

void FeedsPresenter::download(const QString& key)
{
    if (!m_port)
        return;
    m_port->markRead(m_selected, key);
    m_port->download(m_selected, key);
}

void FeedsPresenter::markRead(const QString& key)
{
    if (m_port)
        m_port->markRead(m_selected, key);
}

void FeedsPresenter::markAllRead()
{
    if (m_port)
        m_port->markAllRead(m_selected);
}

QVariantMap FeedsPresenter::newRuleDraft() const
{
    FeedRule rule;
    rule.name = tr("New rule");
    return draftFromRule(rule);
}

QVariantMap FeedsPresenter::ruleDraft(const QString& id) const
{
    if (m_port)
        for (const FeedRule& rule : m_port->rules())
            if (rule.id == id)
                return draftFromRule(rule);
    return newRuleDraft();
}

QVariantMap FeedsPresenter::preview(const QVariantMap& draft) const
{
    const CompiledRule rule(ruleFromDraft(draft));
    QVariantMap result {{QStringLiteral("error"), rule.error()}};
    if (!m_port || !rule.error().isEmpty()) {
        result.insert(QStringLiteral("titles"), QStringList());
        result.insert(QStringLiteral("summary"), QString());
        return result;
    }
    const QList<FeedItem> items = m_port->items();
    QStringList titles;
    // The summary's total counts items of the feeds this rule follows, not of all feeds: with 120
    // items, 100 of them in followed feeds, and 3 matches it reads "3 of 100 articles match".
    int followed = 0;
    for (const FeedItem& item : items)
        followed += rule.follows(item.feedId) ? 1 : 0;
    // The indices refer to this very list, so items must not be fetched again in between.
    for (int index : RuleDecisions::matchingIndices(rule, items))
        titles << printableText(items[index].article.title);
    result.insert(QStringLiteral("titles"), titles);
    result.insert(QStringLiteral("summary"), tr("%1 of %2 articles match").arg(QLocale().toString(titles.size()),
                                                                              QLocale().toString(followed)));
    return result;
}

QString FeedsPresenter::saveRule(const QVariantMap& draft)
{
    const FeedRule rule = ruleFromDraft(draft);
    const CompiledRule compiled(rule);
    if (!compiled.error().isEmpty())
        return compiled.error();
    if (m_port && m_port->saveRule(rule).isEmpty())
        return tr("The rule could not be saved: Kelvor has not read its feeds yet.");
    return {};
}

void FeedsPresenter::removeRule(const QString& id)
{
    if (m_port)
        m_port->removeRule(id);
}

FeedRule FeedsPresenter::ruleFromDraft(const QVariantMap& draft)
{
    QVariantMap fields = draft;
    // The editor's text becomes a list before fromJson() reads it: "a, b" turns into the items "a"
    // and "b", and a missing field into an empty list. The other fields pass unchanged.
    fields.insert(QStringLiteral("qualities"), listOf(draft.value(QStringLiteral("qualities")).toString()));
    fields.insert(QStringLiteral("tags"), listOf(draft.value(QStringLiteral("tags")).toString()));
    return FeedRule::fromJson(QJsonObject::fromVariantMap(fields));
}

QVariantMap FeedsPresenter::draftFromRule(const FeedRule& rule)
{
    QVariantMap draft = rule.toJson().toVariantMap();
    // Reverses ruleFromDraft() for the two comma-separated fields, overwriting anything toJson()
    // stored there with text the editor can show.
    draft.insert(QStringLiteral("qualities"), rule.qualities.join(QStringLiteral(", ")));
    draft.insert(QStringLiteral("tags"), rule.tags.join(QStringLiteral(", ")));
    draft.insert(QStringLiteral("feeds"), rule.feedIds);
    return draft;
}
