/*
 * Compares each look at the transfers with what earlier looks left behind, and signals those that
 * went from incomplete to seeding. observe() takes the full list and observeChanged() a
 * difference; both pass transfers through observeOne(), which needs m_known and m_heldForSpace as
 * the previous look left them, so both are updated only after it returns. An id in m_armed makes
 * the next seeding state news; checking or a recheck request takes it out.
 */
#include "model/store/completion_notifier.h"

#include "platform/preference_writer.h"

#include <QSettings>

namespace {

const QString kNotifyKey = QStringLiteral("notifyWhenFinished");

// Queued, paused and failed transfers go by their progress: 0.4 is incomplete, 1.0 is not. One
// fetching metadata is incomplete at any progress.
bool isIncomplete(const TorrentSnapshot& torrent)
{
    switch (torrent.state) {
    case TorrentState::downloading:
    case TorrentState::metadata:
        return true;
    case TorrentState::queued:
    case TorrentState::paused:
    case TorrentState::error:
        return torrent.progress < 1.0;
    case TorrentState::seeding:
    case TorrentState::checking:
        return false;
    }
    return false;
}

} // namespace

CompletionNotifier::CompletionNotifier(QSettings& settings, PreferenceWriter& writer, QObject* parent)
    : AbstractCompletionNotifier(parent)
    , m_writer(writer)
    , m_enabled(settings.value(kNotifyKey, true).toBool())
{
}

void CompletionNotifier::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    m_writer.write(kNotifyKey, enabled);
    emit enabledChanged();
}

bool CompletionNotifier::observeOne(const TorrentSnapshot& torrent)
{
    // Signals only the change into being held. A hold that begins while notifications are off is
    // still recorded, so turning them on later does not announce it.
    if (torrent.heldForSpace && !m_heldForSpace.contains(torrent.id) && m_enabled)
        emit transferHeldForSpace(torrent.id, torrent.name);
    // Nothing counts as new during the first look, so what is complete by then stays silent.
    const bool isNew = m_seenFirst && !m_known.contains(torrent.id);
    if (torrent.state == TorrentState::checking) {
        m_armed.remove(torrent.id);
    } else if (torrent.state == TorrentState::seeding) {
        // One the user added that finished before the first look still downloaded something;
        // one added complete never did, and a restored or imported one finished long ago.
        bool downloadedUnseen = false;
        if (isNew && torrent.downloadedBytes > 0) {
            downloadedUnseen = m_added.contains(torrent.id);
            if (!downloadedUnseen)
                m_completeAtFirst.insert(torrent.id, torrent.name);
        }
        // remove() stands first so that the id is disarmed in either case, even with notifications
        // off; a transfer that goes on seeding is then not announced again.
        if (m_armed.remove(torrent.id) || downloadedUnseen) {
            if (m_enabled)
                emit transferFinished(torrent.id, torrent.name);
        }
    } else if (isIncomplete(torrent)) {
        m_armed.insert(torrent.id);
    }
    return torrent.heldForSpace;
}

void CompletionNotifier::observe(const QList<TorrentSnapshot>& torrents)
{
    QSet<QString> present;
    present.reserve(torrents.size());
    QSet<QString> held;
    for (const TorrentSnapshot& torrent : torrents) {
        present.insert(torrent.id);
        if (observeOne(torrent))
            held.insert(torrent.id);
    }
    m_known = present;
    m_heldForSpace = held;
    m_armed.intersect(present);
    // An added id that is not listed yet stays, waiting for its first look.
    m_added.subtract(present);
    m_completeAtFirst.removeIf([&present](const auto& entry) { return !present.contains(entry.key()); });
    m_seenFirst = true;
}

void CompletionNotifier::observeChanged(const QList<const TorrentSnapshot*>& changed, const QStringList& removed)
{
    for (const TorrentSnapshot* torrent : changed) {
        if (observeOne(*torrent))
            m_heldForSpace.insert(torrent->id);
        else
            m_heldForSpace.remove(torrent->id);
        m_known.insert(torrent->id);
        m_added.remove(torrent->id);
    }
    for (const QString& id : removed) {
        m_known.remove(id);
        m_heldForSpace.remove(id);
        m_armed.remove(id);
        m_completeAtFirst.remove(id);
    }
    m_seenFirst = true;
}

void CompletionNotifier::addedInThisRun(const QString& id)
{
    if (!m_known.contains(id)) {
        m_added.insert(id);
        return;
    }
    // Listed already, complete at its first look: the add is what it finished downloading for.
    const QString name = m_completeAtFirst.take(id);
    // take() also drops the entry, so a second call for the same id is silent; a null name means
    // there was none.
    if (!name.isNull() && m_enabled)
        emit transferFinished(id, name);
}

void CompletionNotifier::recheckRequested(const QString& id)
{
    m_armed.remove(id);
    // Whatever the check finds is not a download finishing, even if the transfer had not been
    // seen yet.
    m_known.insert(id);
}
