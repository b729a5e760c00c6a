#include "model/views/main_window/visible_transfers_model.h"

#include "model/keyed_rows.h"
#include "model/views/main_window/main_window_texts.h"
#include "model/views/main_window/selection_moves.h"
#include "model/views/main_window/transfer_filter.h"
#include "model/transfer_presenter.h"

#include <QHash>
#include <QSet>

#include <algorithm>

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
        {HeldForFilesRole, "heldForFiles"},
        {WaitingForDataRole, "waitingForData"},
    };
}

QVariant VisibleTransfersModel::data(const QModelIndex& index, int role) const
{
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
    case HeldForFilesRole: return row.heldForFiles;
    case WaitingForDataRole: return row.waitingForData;
    default: return {};
    }
}

QList<int> VisibleTransfersModel::changedRoles(const Row& before, const Row& after)
{
    QList<int> roles;
    for (int role = TorrentIDRole; role <= WaitingForDataRole; ++role) {
        if (value(before, role) != value(after, role))
            roles.append(role);
    }
    return roles;
}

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
    row.heldForFiles = torrent.heldForFiles;
    row.waitingForData = torrent.waitingForData;
    return row;
}

void VisibleTransfersModel::setStore(TransferStore* store)
{
    if (!followStore(m_store, store, this, &VisibleTransfersModel::reload))
        return;
    emit storeChanged();
    reload();
}

void VisibleTransfersModel::reload()
{
    setTorrents(m_store ? m_store->torrents() : QList<TorrentSnapshot>());
}

void VisibleTransfersModel::setTorrents(const QList<TorrentSnapshot>& torrents)
{
    const int total = totalCount();
    // Texts are made again only for transfers that changed: a poll that touched one transfer
    // presents one row, and a new filter or search presents none.
    QList<Row> presented;
    const bool sameOrder = torrents.size() == m_all.size()
        && std::equal(torrents.cbegin(), torrents.cend(), m_all.cbegin(),
                      [](const TorrentSnapshot& a, const TorrentSnapshot& b) { return a.id == b.id; });
    if (sameOrder) {
        presented = m_presented;
        for (qsizetype i = 0; i < torrents.size(); ++i) {
            if (!(torrents.at(i) == m_all.at(i)))
                presented[i] = present(torrents.at(i));
        }
    } else {
        QHash<QString, qsizetype> before;
        before.reserve(m_all.size());
        for (qsizetype i = 0; i < m_all.size(); ++i)
            before.insert(m_all.at(i).id, i);
        presented.reserve(torrents.size());
        for (const TorrentSnapshot& torrent : torrents) {
            const auto found = before.constFind(torrent.id);
            if (found != before.cend() && m_all.at(*found) == torrent)
                presented.append(m_presented.at(*found));
            else
                presented.append(present(torrent));
        }
    }
    m_all = torrents;
    m_presented = std::move(presented);
    showVisibleRows();
    if (totalCount() != total)
        emit totalCountChanged();
    const QString subtitle = windowSubtitle(m_all);
    if (subtitle != m_subtitle) {
        m_subtitle = subtitle;
        emit subtitleChanged();
    }
}

void VisibleTransfersModel::showVisibleRows()
{
    QList<Row> next;
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        const TorrentSnapshot& torrent = m_all.at(i);
        if (passesFilter(m_filter, torrent.state) && matchesQuery(torrent.name, m_query))
            next.append(m_presented.at(i));
    }
    applyRows(next);
}

void VisibleTransfersModel::setFilter(const QString& raw)
{
    const TransferFilter filter = transferFilterFromRawValue(raw).value_or(TransferFilter::all);
    if (filter == m_filter)
        return;
    m_filter = filter;
    showVisibleRows();
    emit filterChanged();
}

void VisibleTransfersModel::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    showVisibleRows();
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

void VisibleTransfersModel::applyRows(const QList<Row>& next)
{
    // Equal rows are told apart at once, before any role is compared.
    const auto changed = [](const Row& before, const Row& after) {
        return before == after ? QList<int>() : changedRoles(before, after);
    };
    if (applyKeyedRows(*this, m_rows, next, changed))
        emit idsChanged();
}

QString VisibleTransfersModel::selectionAfterMove(const QString& selectedID, bool up) const
{
    return movedSelection(ids(), selectedID, up ? MoveDirection::up : MoveDirection::down).value_or(selectedID);
}

QString VisibleTransfersModel::keptSelection(const QString& selectedID) const
{
    return ::keptSelection(ids(), selectedID);
}

int VisibleTransfersModel::rowOf(const QString& id) const
{
    return rowWithID(m_rows, id);
}

QString VisibleTransfersModel::idAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : QString();
}
