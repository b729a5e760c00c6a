/*
 * Decides which transfers a state filter and a search text let through, and converts filters to
 * and from their raw strings. allTransferFilters() is the list that the reverse lookup walks, so a
 * filter missing from it could not be read back from its raw value. The two functions that walk a
 * transfer list apply the same pair of tests.
 */
#include "model/views/main_window/transfer_filter.h"

#include <QtGlobal>

// The raw values are the filters' keys (settings, tests, object names) and stay English; the
// views show them through qsTranslate("TransferFilter", ...).

QList<TransferFilter> allTransferFilters()
{
    return {TransferFilter::all, TransferFilter::downloading, TransferFilter::seeding, TransferFilter::paused};
}

QString transferFilterRawValue(TransferFilter filter)
{
    switch (filter) {
    case TransferFilter::all: return QStringLiteral(QT_TRANSLATE_NOOP("TransferFilter", "All transfers"));
    case TransferFilter::downloading: return QStringLiteral(QT_TRANSLATE_NOOP("TransferFilter", "Downloading"));
    case TransferFilter::seeding: return QStringLiteral(QT_TRANSLATE_NOOP("TransferFilter", "Seeding"));
    case TransferFilter::paused: return QStringLiteral(QT_TRANSLATE_NOOP("TransferFilter", "Paused"));
    }
    // Reached only by a value outside the enum, as each case returns.
    return {};
}

std::optional<TransferFilter> transferFilterFromRawValue(QStringView raw)
{
    // The match is exact, letter case included: "seeding" finds nothing, "Seeding" does.
    for (const TransferFilter filter : allTransferFilters()) {
        if (transferFilterRawValue(filter) == raw)
            return filter;
    }
    return std::nullopt;
}

bool passesFilter(TransferFilter filter, TorrentState state)
{
    switch (filter) {
    case TransferFilter::all: return true;
    case TransferFilter::downloading:
        // Checking, fetching metadata and waiting in the queue count as downloading here, so such
        // transfers stay listed under this filter.
        return state == TorrentState::downloading || state == TorrentState::checking
            || state == TorrentState::metadata || state == TorrentState::queued;
    case TransferFilter::seeding: return state == TorrentState::seeding;
    case TransferFilter::paused: return state == TorrentState::paused;
    }
    return false;
}

bool matchesQuery(const QString& name, const QString& query)
{
    return query.isEmpty() || name.contains(query, Qt::CaseInsensitive);
}

QList<TorrentSnapshot> visibleTransfers(const QList<TorrentSnapshot>& torrents, TransferFilter filter,
                                        const QString& query)
{
    QList<TorrentSnapshot> visible;
    for (const TorrentSnapshot& torrent : torrents) {
        if (passesFilter(filter, torrent.state) && matchesQuery(torrent.name, query))
            visible.append(torrent);
    }
    return visible;
}

// Uses the same tests in the same order as visibleTransfers(), so the ids line up with its result;
// a change to one belongs in both.
QStringList visibleTransferIDs(const QList<TorrentSnapshot>& torrents, TransferFilter filter,
                               const QString& query)
{
    QStringList ids;
    for (const TorrentSnapshot& torrent : torrents) {
        if (passesFilter(filter, torrent.state) && matchesQuery(torrent.name, query))
            ids.append(torrent.id);
    }
    return ids;
}
