// What the list's multiple selection asks of the store, and the categories and tags transfers are
// filed under. Each request is one link of the operation chain and one job on the engine, however
// many transfers it names, so that acting on a thousand transfers costs one manifest write.

#include "model/store/torrent_store.h"

#include "engine/torrent_engine.h"
#include "model/engine_error_text.h"
#include "model/path_names.h"
#include "platform/preference_writer.h"
#include "platform/store_services.h"

#include <QPointer>
#include <QSet>
#include <QSettings>

#include <map>
#include <memory>

namespace {

WorkDone failedWith(const EngineError& error)
{
    return WorkDone::failure(engineErrorText(error));
}

// Trims each name and drops those left empty, so {" iso ", "  "} becomes {"iso"}. Order and
// duplicates stay as given; an empty result tells addTags and removeTags that there is nothing to
// do.
std::vector<std::string> utf8Names(const QStringList& names)
{
    std::vector<std::string> out;
    out.reserve(std::size_t(names.size()));
    for (const QString& name : names) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            out.push_back(trimmed.toStdString());
    }
    return out;
}

// Preferences of the main window live in a group of their own, beside the store's keys.
QString viewKey(const QString& key)
{
    // For example, the key "sort" is kept as "mainWindow/sort". viewPreference and
    // setViewPreference both build their key here, which is what makes a written value readable
    // again.
    return QStringLiteral("mainWindow/") + key;
}

} // namespace

// Keeps the ids that are in the current list, in the caller's order, and converts them for the
// engine. The set is built once, so a selection of a thousand ids costs one pass over the
// transfers and not a thousand. It reads m_torrents, so it has to run before a job is queued and
// not inside the job's lambda. Callers treat an empty result as nothing to do.
std::vector<std::string> TorrentStore::knownIDs(const QStringList& ids) const
{
    QSet<QString> known;
    known.reserve(m_torrents.size());
    for (const TorrentSnapshot& torrent : m_torrents)
        known.insert(torrent.id);
    std::vector<std::string> out;
    out.reserve(std::size_t(ids.size()));
    for (const QString& id : ids) {
        if (known.contains(id))
            out.push_back(id.toStdString());
    }
    return out;
}

// One call hands the engine the whole list. What setPaused returns counts as success when it is
// empty; otherwise the link fails with the text of the error it filled in.
void TorrentStore::setPausedMany(const QStringList& ids, bool paused)
{
    std::vector<std::string> known = knownIDs(ids);
    if (known.empty())
        return;
    enqueue([ids = std::move(known), paused](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.setPaused(paused, ids, &error).empty() ? workDone() : failedWith(error);
    });
}

void TorrentStore::recheckMany(const QStringList& ids)
{
    std::vector<std::string> known = knownIDs(ids);
    if (known.empty())
        return;
    // The notifier is told before the job is queued, so it knows of each recheck before the engine
    // is asked to start one. It stays told even if the engine then refuses.
    for (const std::string& id : known)
        m_completions->recheckRequested(QString::fromStdString(id));
    enqueue([ids = std::move(known)](KLVTorrentEngine& engine) {
        EngineError error;
        bool ok = true;
        // The engine call stands left of the &&, so one failure does not stop the remaining ids
        // from being rechecked. Written the other way round, the first false would short-circuit
        // every later call.
        for (const std::string& id : ids)
            ok = engine.recheckTorrent(id, &error) && ok;
        return ok ? workDone() : failedWith(error);
    });
}

// Both figures are passed on unchanged and apply to each named transfer on its own call's terms:
// this method neither checks nor converts them.
void TorrentStore::setTransferLimitsMany(const QStringList& ids, qint64 download, qint64 upload)
{
    std::vector<std::string> known = knownIDs(ids);
    if (known.empty())
        return;
    enqueue([ids = std::move(known), download, upload](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.setTransferLimits(download, upload, ids, &error).empty() ? workDone() : failedWith(error);
    });
}

void TorrentStore::removeMany(const QStringList& ids)
{
    std::vector<std::string> known = knownIDs(ids);
    if (known.empty())
        return;
    enqueue([ids = std::move(known)](KLVTorrentEngine& engine) {
        EngineError error;
        bool ok = true;
        // As in recheckMany, each id is tried even after a failure. With three ids of which the
        // second fails, the first and third are still asked for and the link reports one error.
        for (const std::string& id : ids)
            ok = engine.removeTorrent(id, &error) && ok;
        return ok ? workDone() : failedWith(error);
    });
}

// Asks for a folder first and queues the move only once one is picked; a cancelled picker leaves
// the chain untouched. Without services there is no picker, so nothing happens.
void TorrentStore::chooseMoveFolderMany(const QStringList& ids)
{
    if (knownIDs(ids).empty() || !m_services)
        return;
    // ids.first() is valid because a non-empty knownIDs result means ids has an element. That
    // first id may itself be unknown, in which case the picker gets an empty starting path.
    const std::optional<TorrentSnapshot> first = torrent(ids.first());
    QPointer<TorrentStore> self(this);
    m_services->pick({StoreServices::PickerKind::folder, tr("Move Here"), first ? first->savePath : QString(),
                      tr("Move Data")},
                     [self, ids](std::optional<QString> path) {
                         if (!self || !path)
                             return;
                         // The ids are filtered again because transfers may have gone while the
                         // picker was open. If none is left, the job loops over nothing and
                         // succeeds.
                         self->enqueue([ids = self->knownIDs(ids), folder = path->toStdString()](KLVTorrentEngine& engine) {
                             EngineError error;
                             bool ok = true;
                             for (const std::string& id : ids)
                                 ok = engine.moveData(folder, id, &error) && ok;
                             return ok ? workDone() : failedWith(error);
                         });
                     });
}

// Files the known transfers under the trimmed name and, when asked, moves their data to the
// category's folder. Which transfers move is settled here from the snapshots, before the job runs,
// because the job sees only its own copies.
void TorrentStore::setCategory(const QStringList& ids, const QString& category, bool moveData)
{
    std::vector<std::string> known = knownIDs(ids);
    if (known.empty())
        return;
    const QString name = category.trimmed();
    // Only the data not already in the category's folder moves; a category without a folder
    // moves nothing.
    std::vector<std::string> moving;
    // An unknown name yields an empty value from the map, so it is treated like a category that
    // has no folder. The home shorthand is expanded before the comparison, since the text is
    // compared with savePath character by character.
    const QString folder = expandedHome(m_categories.value(name));
    if (moveData && !folder.isEmpty()) {
        for (const std::string& id : known) {
            const std::optional<TorrentSnapshot> found = torrent(QString::fromStdString(id));
            if (found && found->savePath != folder)
                moving.push_back(id);
        }
    }
    enqueue([ids = std::move(known), moving = std::move(moving), name = name.toStdString(),
             folder = folder.toStdString()](KLVTorrentEngine& engine) {
        EngineError error;
        // Filing comes before moving: if the engine refuses the category, no data is moved. A
        // failed move later on does not undo the filing.
        if (!engine.setCategory(name, ids, &error).empty())
            return failedWith(error);
        bool ok = true;
        for (const std::string& id : moving)
            ok = engine.moveData(folder, id, &error) && ok;
        return ok ? workDone() : failedWith(error);
    });
}

// Returns early when either list ends up empty, so tags made of blanks alone never reach the
// engine. The names are trimmed by utf8Names, and removeTags trims the same way, so a tag typed
// with stray spaces can be removed as it was added.
void TorrentStore::addTags(const QStringList& ids, const QStringList& tags)
{
    std::vector<std::string> known = knownIDs(ids);
    std::vector<std::string> names = utf8Names(tags);
    if (known.empty() || names.empty())
        return;
    enqueue([ids = std::move(known), names = std::move(names)](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.addTags(names, ids, &error).empty() ? workDone() : failedWith(error);
    });
}

void TorrentStore::removeTags(const QStringList& ids, const QStringList& tags)
{
    std::vector<std::string> known = knownIDs(ids);
    std::vector<std::string> names = utf8Names(tags);
    if (known.empty() || names.empty())
        return;
    enqueue([ids = std::move(known), names = std::move(names)](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.removeTags(names, ids, &error).empty() ? workDone() : failedWith(error);
    });
}

// Copies the folders as stored, without expanding the home shorthand; setCategory expands it when
// it needs a real path.
QVariantMap TorrentStore::categoriesForViews() const
{
    QVariantMap out;
    for (auto it = m_categories.cbegin(); it != m_categories.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// Collects the tags from the transfers themselves, so a tag disappears from the result once no
// listed transfer carries it. The set removes duplicates but has no useful order, hence the sort.
QStringList TorrentStore::tags() const
{
    QSet<QString> names;
    for (const TorrentSnapshot& torrent : m_torrents) {
        for (const QString& tag : torrent.tags)
            names.insert(tag);
    }
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
}

// Reads the categories and their rules in one engine job, then replaces the store's copies in the
// finishing callback. The methods that change categories call this afterwards instead of editing
// m_categories themselves, so the views show what the engine reports.
void TorrentStore::loadCategories()
{
    struct Read {
        std::map<std::string, std::string> folders;
        std::map<std::string, KLVTorrentEngine::CategoryRules> rules;
    };
    // Shared by both lambdas: the job fills it and the finishing callback reads it after the job.
    // It must outlive this call, which returns before either has to run.
    auto read = std::make_shared<Read>();
    QPointer<TorrentStore> self(this);
    enqueue(
        [read](KLVTorrentEngine& engine) {
            read->folders = engine.categories();
            read->rules = engine.categoryRules();
            return workDone();
        },
        [self, read] {
            if (!self)
                return;
            QMap<QString, QString> categories;
            for (const auto& [name, folder] : read->folders)
                categories.insert(QString::fromStdString(name), QString::fromStdString(folder));
            QVariantMap goals;
            for (const auto& [name, rules] : read->rules) {
                // A category without a goal gets an empty key, the same value that setCategoryGoal
                // takes as "no goal".
                goals.insert(QString::fromStdString(name),
                             QVariantMap{{QStringLiteral("goal"), rules.goal ? SeedingGoals::goalKey(rules.goal) : QString()},
                                         {QStringLiteral("remove"), rules.removeWhenMet}});
            }
            // Most reloads may find nothing new; returning here spares the views a needless
            // categoriesChanged.
            if (categories == self->m_categories && goals == self->m_categoryGoals)
                return;
            self->m_categories = std::move(categories);
            self->m_categoryGoals = std::move(goals);
            emit self->categoriesChanged();
        });
}

// Sets the seeding rules of an existing category. The name must match a key of m_categories
// exactly, as it is not trimmed here.
void TorrentStore::setCategoryGoal(const QString& name, const QString& kind, double ratio, int minutes,
                                   bool removeWhenMet)
{
    if (!m_categories.contains(name))
        return;
    KLVTorrentEngine::CategoryRules rules;
    rules.removeWhenMet = removeWhenMet;
    // An empty kind leaves the goal unset, which clears it in the engine while removeWhenMet is
    // still written. A kind that goalFrom turns into no goal changes nothing at all.
    if (!kind.isEmpty()) {
        rules.goal = SeedingGoals::goalFrom(kind, ratio, minutes);
        if (!rules.goal)
            return;
    }
    QPointer<TorrentStore> self(this);
    enqueue(
        [name = name.toStdString(), rules](KLVTorrentEngine& engine) {
            EngineError error;
            return engine.setCategoryRules(name, rules, &error) ? workDone() : failedWith(error);
        },
        [self] {
            if (self)
                self->loadCategories();
        });
}

// Adds a category or changes the folder of an existing one, since insert replaces the value of a
// key already present. An empty folder is accepted and means that setCategory moves nothing.
void TorrentStore::setCategoryFolder(const QString& name, const QString& folder)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    // The engine takes the full set of categories, so the change is made on a copy and the whole
    // map is sent. Sending just the one entry would leave out the others.
    QMap<QString, QString> next = m_categories;
    next.insert(trimmed, folder);
    std::map<std::string, std::string> written;
    for (auto it = next.cbegin(); it != next.cend(); ++it)
        written[it.key().toStdString()] = it.value().toStdString();
    QPointer<TorrentStore> self(this);
    enqueue(
        [written = std::move(written)](KLVTorrentEngine& engine) {
            EngineError error;
            return engine.setCategories(written, &error) ? workDone() : failedWith(error);
        },
        [self] {
            if (self)
                self->loadCategories();
        });
}

void TorrentStore::removeCategory(const QString& name)
{
    if (!m_categories.contains(name))
        return;
    QMap<QString, QString> next = m_categories;
    next.remove(name);
    std::map<std::string, std::string> written;
    for (auto it = next.cbegin(); it != next.cend(); ++it)
        written[it.key().toStdString()] = it.value().toStdString();
    // The transfers filed under the name are gathered now, from the snapshots, because the job
    // cannot read m_torrents on its own thread.
    std::vector<std::string> filed;
    for (const TorrentSnapshot& torrent : m_torrents) {
        if (torrent.category == name)
            filed.push_back(torrent.id.toStdString());
    }
    QPointer<TorrentStore> self(this);
    enqueue(
        [written = std::move(written), filed = std::move(filed)](KLVTorrentEngine& engine) {
            EngineError error;
            if (!engine.setCategories(written, &error))
                return failedWith(error);
            // The empty category name takes the transfers out of the removed one. It runs after
            // the new set was accepted, so a refused write leaves their filing alone. With no such
            // transfers the call is skipped.
            if (!filed.empty() && !engine.setCategory({}, filed, &error).empty())
                return failedWith(error);
            return workDone();
        },
        [self] {
            if (self)
                self->loadCategories();
        });
}

QVariant TorrentStore::viewPreference(const QString& key, const QVariant& fallback) const
{
    return m_defaults.value(viewKey(key), fallback);
}

void TorrentStore::setViewPreference(const QString& key, const QVariant& value)
{
    m_writer->write(viewKey(key), value);
}
