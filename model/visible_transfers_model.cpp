/*
 * Shows the store's transfers that pass the current filter and query as list rows with their texts
 * prepared in advance. A new list, filter or query ends in setTorrents, which selects, presents
 * and hands the rows to applyRows for a stepwise update. The full list is kept, so filter and
 * query can change without asking the store again. The subtitle comes from that full list, while
 * ids and the selection helpers work on the visible rows.
 */
#include "model/visible_transfers_model.h"

#include "model/keyed_rows.h"
#include "model/main_window_texts.h"
#include "model/selection_moves.h"
#include "model/store_torrents.h"
#include "model/transfer_presenter.h"

#include <QSet>

// Starting from the subtitle of an empty list means that a first, empty setTorrents does not emit
// subtitleChanged.
VisibleTransfersModel::VisibleTransfersModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_subtitle(windowSubtitle({}))
{
}

int VisibleTransfersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> VisibleTransfersModel::roleNames() const
{
    return {
        {TorrentIDRole, "torrentID"},
        {NameRole, "name"},
        {SymbolRole, "symbol"},
        {ProgressRole, "progress"},
        {ShowsPercentRole, "showsPercent"},
        {PercentTextRole, "percentText"},
        {AccessiblePercentRole, "accessiblePercent"},
        {TintRole, "tint"},
        {ProgressTextRole, "progressText"},
        {DetailTextRole, "detailText"},
        {SeedingRole, "seeding"},
        {IsRunningRole, "isRunning"},
        {PauseSymbolRole, "pauseSymbol"},
        {PauseLabelRole, "pauseLabel"},
        {ContextPauseTextRole, "contextPauseText"},
    };
}

QVariant VisibleTransfersModel::data(const QModelIndex& index, int role) const
{
    // A row outside the list gives an invalid QVariant instead of reaching at().
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    return value(m_rows.at(index.row()), role);
}

QVariant VisibleTransfersModel::value(const Row& row, int role)
{
    switch (role) {
    case TorrentIDRole: return row.id;
    case NameRole: return row.name;
    case SymbolRole: return row.symbol;
    case ProgressRole: return row.progress;
    case ShowsPercentRole: return row.showsPercent;
    case PercentTextRole: return row.percentText;
    case AccessiblePercentRole: return row.accessiblePercent;
    case TintRole: return row.tint;
    case ProgressTextRole: return row.progressText;
    case DetailTextRole: return row.detailText;
    case SeedingRole: return row.seeding;
    case IsRunningRole: return row.isRunning;
    case PauseSymbolRole: return row.pauseSymbol;
    case PauseLabelRole: return row.pauseLabel;
    case ContextPauseTextRole: return row.contextPauseText;
    default: return {};
    }
}

// Walks the role numbers from TorrentIDRole to ContextPauseTextRole, so a role outside that range
// is not compared. A role in the range but without a case in value gives an invalid QVariant on
// both sides, and its changes would go unreported.
QList<int> VisibleTransfersModel::changedRoles(const Row& before, const Row& after)
{
    QList<int> roles;
    for (int role = TorrentIDRole; role <= ContextPauseTextRole; ++role) {
        if (value(before, role) != value(after, role))
            roles.append(role);
    }
    return roles;
}

// Computes the displayed values once per update. Rows are compared by these values, so a snapshot
// change that alters none of them reports no changed role.
VisibleTransfersModel::Row VisibleTransfersModel::present(const TorrentSnapshot& torrent)
{
    Row row;
    row.id = torrent.id;
    row.name = torrent.name;
    row.symbol = fileTypeSymbol(torrent);
    row.progress = clampedProgress(torrent);
    row.showsPercent = showsPercent(torrent);
    row.percentText = percentText(torrent);
    row.accessiblePercent = accessiblePercentText(torrent);
    row.tint = progressTintName(progressTint(torrent.state));
    row.progressText = progressText(torrent);
    row.detailText = detailText(torrent);
    row.seeding = torrent.state == TorrentState::seeding;
    row.isRunning = isRunning(torrent);
    row.pauseSymbol = pauseButtonSymbol(torrent);
    row.pauseLabel = pauseButtonLabel(torrent);
    row.contextPauseText = contextPauseText(torrent);
    return row;
}

void VisibleTransfersModel::setStore(QObject* store)
{
    // When followStore returns false, nothing is signalled or reloaded.
    if (!followStore(m_store, store, this))
        return;
    emit storeChanged();
    reload();
}

void VisibleTransfersModel::reload()
{
    setTorrents(storeTorrents(m_store));
}

void VisibleTransfersModel::setTorrents(const QList<TorrentSnapshot>& torrents)
{
    // Has to be read before m_all is replaced, or the comparison below would find no difference.
    const int total = totalCount();
    // setFilter and setQuery pass m_all itself; assigning a QList to itself leaves it unchanged.
    m_all = torrents;
    QList<Row> next;
    for (const TorrentSnapshot& torrent : visibleTransfers(m_all, m_filter, m_query))
        next.append(present(torrent));
    applyRows(next);
    if (totalCount() != total)
        emit totalCountChanged();
    const QString subtitle = windowSubtitle(m_all);
    if (subtitle != m_subtitle) {
        m_subtitle = subtitle;
        emit subtitleChanged();
    }
}

void VisibleTransfersModel::setFilter(const QString& raw)
{
    // A raw value that matches no filter selects `all` rather than being ignored.
    const TransferFilter filter = transferFilterFromRawValue(raw).value_or(TransferFilter::all);
    if (filter == m_filter)
        return;
    m_filter = filter;
    // The rows are rebuilt before filterChanged goes out, so a handler of that signal already sees
    // the rows of the new filter. setQuery keeps the same order.
    setTorrents(m_all);
    emit filterChanged();
}

void VisibleTransfersModel::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    setTorrents(m_all);
    emit queryChanged();
}

QStringList VisibleTransfersModel::filters() const
{
    QStringList raw;
    for (const TransferFilter filter : allTransferFilters())
        raw.append(transferFilterRawValue(filter));
    return raw;
}

QStringList VisibleTransfersModel::ids() const
{
    QStringList ids;
    ids.reserve(m_rows.size());
    for (const Row& row : m_rows)
        ids.append(row.id);
    return ids;
}

// Drops the rows whose ids are gone, then lets placeRow bring each position in line with `next`,
// from the top down. Both steps change m_rows in place.
void VisibleTransfersModel::applyRows(const QList<Row>& next)
{
    const QStringList before = ids();
    QSet<QString> nextIDs;
    for (const Row& row : next)
        nextIDs.insert(row.id);
    // Runs from the bottom because a removal renumbers only the rows after it, and those have been
    // checked already.
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        if (!nextIDs.contains(m_rows.at(row).id)) {
            beginRemoveRows({}, row, row);
            m_rows.removeAt(row);
            endRemoveRows();
        }
    }
    for (int row = 0; row < next.size(); ++row)   // rows [0, row) already match `next`
        placeRow(*this, m_rows, row, next.at(row), &VisibleTransfersModel::changedRoles);
    // Compares ids and their order, so a moved row emits idsChanged, while a row that only changed
    // its progress does not.
    if (ids() != before)
        emit idsChanged();
}

QString VisibleTransfersModel::selectionAfterMove(const QString& selectedID, bool up) const
{
    // When there is no row to move to, movedSelection returns no value and the selection stays as
    // it was.
    return movedSelection(ids(), selectedID, up ? MoveDirection::up : MoveDirection::down).value_or(selectedID);
}

QString VisibleTransfersModel::keptSelection(const QString& selectedID) const
{
    // The :: is needed because this member hides the free function of the same name.
    return ::keptSelection(ids(), selectedID);
}

int VisibleTransfersModel::rowOf(const QString& id) const
{
    return rowWithID(m_rows, id);
}

// A row out of range, including a -1, gives an empty string.
QString VisibleTransfersModel::idAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : QString();
}
