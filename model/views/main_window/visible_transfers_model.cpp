/*
 * Turns the transfers of a feed into the rows of the main list, filtered by state, sidebar entry
 * and search text, then sorted. m_all, m_presented and m_indexOf describe the whole list in the
 * feed's order; m_rows and m_rowSource describe the visible part, row by row. A small change goes
 * through applyChange() and placeChanged(), which touch single rows, and anything else through
 * setTorrents() and showVisibleRows(). Both paths also update the sidebar's counts, the subtitle
 * and the selection, so a new piece of derived state has to be handled in each.
 */
#include "model/views/main_window/visible_transfers_model.h"

#include "model/keyed_rows.h"
#include "model/views/main_window/main_window_texts.h"
#include "model/views/main_window/selection_moves.h"
#include "model/views/main_window/selection_texts.h"
#include "model/views/main_window/transfer_filter.h"
#include "model/transfer_presenter.h"

#include "model/path_names.h"

#include <QHash>
#include <QSet>

#include <algorithm>

VisibleTransfersModel::VisibleTransfersModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_subtitle(windowSubtitle({}))
    , m_sidebar(new SidebarModel(this))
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
        {SelectedRole, "selected"},
        {HeldForFilesRole, "heldForFiles"},
        {WaitingForDataRole, "waitingForData"},
    };
}

QVariant VisibleTransfersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    // Being selected is not part of a Row, so a selection change rewrites no row and value() does
    // not know this role.
    if (role == SelectedRole)
        return m_selection.ids.contains(m_rows.at(index.row()).id);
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
    // Compares role by role through value(), so a role it does not answer looks equal on both
    // sides and is not reported. A new role has to lie within these bounds to be noticed.
    for (int role = TorrentIDRole; role <= WaitingForDataRole; ++role) {
        if (value(before, role) != value(after, role))
            roles.append(role);
    }
    return roles;
}

// Takes the snapshot and nothing else of the model, which is why a row can be reused for as long
// as its snapshot compares equal.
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
    if (m_store == store)
        return;
    // Drops just the selection signal; the connection for list changes belongs to followFeed().
    if (m_store)
        disconnect(m_store, &TransferStore::selectedIDChanged, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store.data(), &TransferStore::selectedIDChanged, this, &VisibleTransfersModel::followStoreSelection);
    emit storeChanged();
    // When the feed did not change, nothing has loaded the list yet, so it is loaded here. Either
    // way the rows are in place before the store's selection is taken over.
    if (!setFeedQuietly(store))
        reload();
    followStoreSelection();
}

void VisibleTransfersModel::setFeed(TransferFeed* feed)
{
    if (setFeedQuietly(feed))
        emit storeChanged();
}

// Switches the feed without announcing it and tells whether it changed, so setStore() and
// setFeed() can each emit storeChanged once.
bool VisibleTransfersModel::setFeedQuietly(TransferFeed* feed)
{
    if (!followFeed(m_feed, feed, this, &VisibleTransfersModel::applyChange))
        return false;
    reload();
    return true;
}

void VisibleTransfersModel::reload()
{
    // Without a feed the list becomes empty.
    setTorrents(m_feed ? m_feed->torrents() : QList<TorrentSnapshot>());
}

// Patches the rows of the changed ids one by one, and falls back to a full reload when that would
// not fit or not pay. The limit is 64 ids or a sixteenth of the list, whichever is more: with 1000
// transfers 65 changes reload, with 3200 it takes 201.
void VisibleTransfersModel::applyChange(const QStringList& changed, const QStringList& removed, bool orderChanged)
{
    // Placing a row costs a look along the rows: past a few dozen, one pass over the list is less.
    const bool many = changed.size() > std::max<qsizetype>(64, m_all.size() / 16);
    // Removed ids, a new order or another length would shift the indices that m_indexOf,
    // m_presented and m_rowSource rely on, so they are not patched in place.
    if (!m_feed || orderChanged || many || !removed.isEmpty() || m_feed->torrents().size() != m_all.size()) {
        reload();
        return;
    }
    SidebarCounts& counts = m_sidebar->counts();
    bool idsMoved = false;
    for (const QString& id : changed) {
        const auto found = m_indexOf.constFind(id);
        const TorrentSnapshot* now = m_feed->find(id);
        if (found == m_indexOf.cend() || !now) {
            // Not a change of the list this model holds: it is laid out afresh.
            reload();
            // Ids handled earlier in the loop are already stored in m_all, so the reload finds
            // them equal and does not count them a second time.
            return;
        }
        const qsizetype index = *found;
        if (*now == m_all.at(index))
            continue;
        // Both counters need the old snapshot, so they are updated before m_all is overwritten.
        counts.change(m_all.at(index), *now);
        countForSubtitle(m_all.at(index), -1);
        countForSubtitle(*now, 1);
        // The others still hold what they were placed by, so the rows stay in order around this one.
        m_all[index] = *now;
        Row next = present(*now);
        // Compared with the old presentation, which the next line replaces.
        const QList<int> roles = changedRoles(m_presented.at(index), next);
        m_presented[index] = std::move(next);
        // The call stands on the left of || so that it runs for each change; the other way round,
        // the first moved row would stop later ones from being placed.
        idsMoved = placeChanged(index, roles) || idsMoved;
    }
    // Called once after the loop, so several changes to the same entry lead to one repaint.
    m_sidebar->countsChanged();
    if (idsMoved) {
        emit idsChanged();
        keepVisibleSelection();
    }
    // The summary is computed from the transfers themselves, so with several selected it may
    // differ even though the selection did not change.
    if (m_selection.ids.size() > 1)
        emit selectionSummaryChanged();
    updateSubtitle();
}

void VisibleTransfersModel::countForSubtitle(const TorrentSnapshot& torrent, int step)
{
    // The step is 1 to count a transfer in and -1 to take it out; a change of state is one of
    // each.
    switch (subtitleKind(torrent)) {
    case SubtitleKind::downloading: m_downloadingCount += step; break;
    case SubtitleKind::seeding: m_seedingCount += step; break;
    case SubtitleKind::other: break;
    }
}

void VisibleTransfersModel::updateSubtitle()
{
    const QString subtitle = windowSubtitle(m_all.size(), m_downloadingCount, m_seedingCount);
    // Signals only when the text differs, as many changes leave the counts alone.
    if (subtitle != m_subtitle) {
        m_subtitle = subtitle;
        emit subtitleChanged();
    }
}

bool VisibleTransfersModel::shows(const TorrentSnapshot& torrent) const
{
    return passesFilter(m_filter, torrent.state) && isListedUnder(m_sidebarEntry, torrent)
        && matchesQuery(torrent.name, m_query);
}

// Has to agree with showVisibleRows(), which also leaves the default sort to index order;
// otherwise the search in placeChanged() would run over rows in another order.
bool VisibleTransfersModel::precedes(qsizetype left, qsizetype right)
{
    // The store's order is newest first already.
    if (m_sort == TransferSort())
        return left < right;
    return m_sorter.precedes(left, right, m_all, m_sort);
}

// Brings the row of one changed transfer up to date: removes, inserts, moves or repaints it.
// Returns whether the visible ids or their order changed; a mere repaint gives false. The other
// rows must already be in order, and m_all and m_presented must hold the new values.
bool VisibleTransfersModel::placeChanged(qsizetype index, const QList<int>& roles)
{
    // The row that shows this transfer, or -1 while it is hidden.
    const int at = int(m_rowSource.indexOf(index));
    if (!shows(m_all.at(index))) {
        if (at < 0)
            return false;
        beginRemoveRows({}, at, at);
        m_rows.removeAt(at);
        m_rowSource.removeAt(at);
        endRemoveRows();
        return true;
    }
    // The first of the other rows that comes after this one: its place once it is out of the way.
    const int others = int(m_rowSource.size()) - (at >= 0 ? 1 : 0);
    const auto other = [&](int k) { return m_rowSource.at(at >= 0 && k >= at ? k + 1 : k); };
    // Binary search over the other rows, skipping this one. With sources 4, 1, 7, 2 and transfer 7
    // changed, the others are 4, 1, 2. If 7 now belongs before 1 but after 4, the range shrinks
    // from 0..3 to 0..1 and then to 1, the new row.
    int low = 0;
    int high = others;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (precedes(index, other(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    const int target = low;
    if (at < 0) {
        beginInsertRows({}, target, target);
        // The row goes in with its new presentation, so no dataChanged is needed. m_rows and
        // m_rowSource change together to keep their rows matched.
        m_rows.insert(target, m_presented.at(index));
        m_rowSource.insert(target, index);
        endInsertRows();
        return true;
    }
    const bool moves = target != at;
    if (moves) {
        // Qt counts the destination before the row is taken out, while move() wants the final
        // position. From row 1 to row 3 the destination is therefore 4; moving up, the two are the
        // same.
        beginMoveRows({}, at, at, {}, target > at ? target + 1 : target);
        m_rows.move(at, target);
        m_rowSource.move(at, target);
        endMoveRows();
    }
    // Done after the move, so the signal names the row's final place. No roles means the snapshot
    // changed in something that is not displayed.
    if (!roles.isEmpty()) {
        m_rows[target] = m_presented.at(index);
        emit dataChanged(this->index(target), this->index(target), roles);
    }
    return moves;
}

void VisibleTransfersModel::setTorrents(const QList<TorrentSnapshot>& torrents)
{
    // Kept from before the switch, to tell at the end whether the total changed.
    const int total = totalCount();
    // Texts are made again only for transfers that changed: a poll that touched one transfer
    // presents one row, and a new filter or search presents none.
    QList<Row> presented;
    // The sidebar's counts change with the transfers found changed here, nothing else.
    SidebarCounts& counts = m_sidebar->counts();
    const bool firstList = m_all.isEmpty();
    // With nothing held before, the sidebar counts everything at once, and the loop below must not
    // add the same transfers again.
    if (firstList)
        counts.reset(torrents);
    const bool sameOrder = torrents.size() == m_all.size()
        && std::equal(torrents.cbegin(), torrents.cend(), m_all.cbegin(),
                      [](const TorrentSnapshot& a, const TorrentSnapshot& b) { return a.id == b.id; });
    // With the same ids in the same places, old and new are compared by index and no lookup table
    // is needed.
    if (sameOrder) {
        presented = m_presented;
        for (qsizetype i = 0; i < torrents.size(); ++i) {
            if (!(torrents.at(i) == m_all.at(i))) {
                presented[i] = present(torrents.at(i));
                counts.change(m_all.at(i), torrents.at(i));
            }
        }
    } else {
        QHash<QString, qsizetype> before;
        before.reserve(m_all.size());
        for (qsizetype i = 0; i < m_all.size(); ++i)
            before.insert(m_all.at(i).id, i);
        presented.reserve(torrents.size());
        // Marks which old transfers are still listed. Going from A, B, C to C, a changed A and D:
        // C reuses its row, A is presented again and recounted, D is added, and B stays unmarked
        // and is removed from the counts below.
        QList<bool> kept(m_all.size(), false);
        for (const TorrentSnapshot& torrent : torrents) {
            const auto found = before.constFind(torrent.id);
            if (found != before.cend())
                kept[*found] = true;
            if (found != before.cend() && m_all.at(*found) == torrent) {
                presented.append(m_presented.at(*found));
                continue;
            }
            presented.append(present(torrent));
            if (firstList)
                continue;
            if (found != before.cend())
                counts.change(m_all.at(*found), torrent);
            else
                counts.add(torrent);
        }
        for (qsizetype i = 0; i < m_all.size(); ++i) {
            if (!kept.at(i))
                counts.remove(m_all.at(i));
        }
    }
    // The comparisons above needed the old m_all, so it is replaced only from here on.
    m_sidebar->countsChanged();
    m_all = torrents;
    m_indexOf.clear();
    m_indexOf.reserve(m_all.size());
    // Counted from zero, which also replaces anything applyChange() had added up before it gave
    // way to a reload.
    m_downloadingCount = m_seedingCount = 0;
    for (qsizetype index = 0; index < m_all.size(); ++index) {
        m_indexOf.insert(m_all.at(index).id, index);
        countForSubtitle(m_all.at(index), 1);
    }
    m_presented = std::move(presented);
    // Needs the new m_all and m_presented together, as it uses the same index into both.
    showVisibleRows();
    if (m_selection.ids.size() > 1)
        emit selectionSummaryChanged();
    if (totalCount() != total)
        emit totalCountChanged();
    updateSubtitle();
}

// Works out the visible rows again from the filter, sidebar entry, search and sort. With reorder
// the model is reset; otherwise the old rows are matched to the new ones, and idsChanged is
// emitted only if that reports a change.
void VisibleTransfersModel::showVisibleRows(bool reorder)
{
    // Holds indices into m_all, not rows, so transfers are sorted without copying them.
    QList<qsizetype> order;
    order.reserve(m_all.size());
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        if (shows(m_all.at(i)))
            order.append(i);
    }
    // The store's order is newest first already.
    if (!(m_sort == TransferSort()))
        m_sorter.sort(order, m_all, m_sort);
    QList<Row> next;
    next.reserve(order.size());
    for (const qsizetype i : std::as_const(order))
        next.append(m_presented.at(i));
    if (reorder) {
        // Moving thousands of rows one by one costs a move signal and a search each; a new order
        // is laid out once instead.
        beginResetModel();
        m_rows = std::move(next);
        m_rowSource = std::move(order);
        endResetModel();
        emit idsChanged();
    } else {
        // Rows are matched by id; the sources follow the same order.
        m_rowSource = order;
        applyRows(next);
    }
    keepVisibleSelection();
}

// Fits the selection to the rows now listed. The store's own selected id is left as it is, so a
// transfer hidden by a filter can be chosen again when its row returns and nothing else is
// selected.
void VisibleTransfersModel::keepVisibleSelection()
{
    ListSelection kept = visibleSelection(ids(), m_selection);
    // The store's selected transfer is always among the chosen rows once it is listed (it may
    // have been chosen before its row arrived).
    if (kept.ids.isEmpty() && m_store && rowOf(m_store->selectedID()) >= 0)
        kept = onlySelection(m_store->selectedID());
    if (!(kept == m_selection))
        setSelection(kept);
}

void VisibleTransfersModel::setSidebarEntry(const QString& raw)
{
    // A raw value that cannot be read falls back to the entry for all transfers.
    const SidebarEntry entry = SidebarEntry::fromRawValue(raw).value_or(SidebarEntry());
    if (entry == m_sidebarEntry)
        return;
    m_sidebarEntry = entry;
    showVisibleRows();
    emit sidebarEntryChanged();
}

void VisibleTransfersModel::setSort(TransferSort sort)
{
    if (sort == m_sort)
        return;
    m_sort = sort;
    // A new order can move nearly every row, so this asks for the reset.
    showVisibleRows(true);
    emit sortChanged();
}

void VisibleTransfersModel::setSortKey(const QString& raw)
{
    // The direction is kept when the key changes; an unknown key becomes the date added.
    setSort({transferSortKeyFromRawValue(raw).value_or(TransferSortKey::added), m_sort.ascending});
}

void VisibleTransfersModel::setSortAscending(bool ascending)
{
    setSort({m_sort.key, ascending});
}

QStringList VisibleTransfersModel::sortKeys() const
{
    QStringList raw;
    for (const TransferSortKey key : allTransferSortKeys())
        raw.append(transferSortKeyRawValue(key));
    return raw;
}

QString VisibleTransfersModel::sortKeyTitle(const QString& raw)
{
    const auto key = transferSortKeyFromRawValue(raw);
    return key ? transferSortKeyTitle(*key) : QString();
}

QString VisibleTransfersModel::selectionTitle() const
{
    return ::selectionTitle(selectionCount());
}

QString VisibleTransfersModel::selectionSummary() const
{
    QList<TorrentSnapshot> selected;
    // Goes through the whole list, so the selected transfers are passed on in the feed's order,
    // not the displayed one.
    for (const TorrentSnapshot& torrent : m_all) {
        if (m_selection.ids.contains(torrent.id))
            selected.append(torrent);
    }
    return ::selectionSummary(selected);
}

// The one place where m_selection is replaced, so the revision and the signals stay in step with
// it. It does not tell the store; clickRow() and selectAll() do that themselves.
void VisibleTransfersModel::setSelection(ListSelection selection)
{
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    ++m_selectionRevision;
    // Only the delegates in sight read the role again.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole});
    emit selectionChanged();
    emit selectionSummaryChanged();
}

void VisibleTransfersModel::followStoreSelection()
{
    const QString id = m_store ? m_store->selectedID() : QString();
    // An id that is already selected changes nothing. This keeps a selection of several rows when
    // clickRow() sets the store's id and the store's signal comes back here.
    if (id.isEmpty())
        setSelection({});
    else if (!m_selection.ids.contains(id))
        setSelection(onlySelection(id));
}

void VisibleTransfersModel::clickRow(const QString& id, bool toggle, bool extend)
{
    // Extending wins when both flags are set.
    ListSelection next = extend ? extendedSelection(ids(), m_selection, id)
                       : toggle ? toggledSelection(m_selection, id)
                                : onlySelection(id);
    setSelection(std::move(next));
    if (!m_store)
        return;
    // If the click deselected the row, the store keeps its transfer while that one is still
    // selected; otherwise it gets the first selected id, or an empty one when none is left.
    if (m_selection.ids.contains(id))
        m_store->setSelectedID(id);
    else if (!m_selection.ids.contains(m_store->selectedID()))
        m_store->setSelectedID(selectedIDs().value(0));
}

void VisibleTransfersModel::selectAll()
{
    setSelection(everySelected(ids(), m_selection));
    // The store's transfer is kept if it is among the selected; otherwise the first row takes its
    // place, or an empty id when the list is empty.
    if (m_store && !m_selection.ids.contains(m_store->selectedID()))
        m_store->setSelectedID(ids().value(0));
}

void VisibleTransfersModel::setFilter(const QString& raw)
{
    // An unknown raw value shows all transfers.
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
    // When there is no row to move to, the selection stays where it was.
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

QStringList VisibleTransfersModel::commandTargets(const QString& id) const
{
    // A command on a row within a selection of several applies to the whole selection; on a row
    // outside it, to that row alone.
    if (m_selection.ids.size() > 1 && m_selection.ids.contains(id))
        return selectedIDs();
    return id.isEmpty() ? QStringList() : QStringList{id};
}

QString VisibleTransfersModel::categoryMoveQuestion(const QStringList& ids, const QString& folder) const
{
    const QString target = expandedHome(folder);
    if (target.isEmpty())
        return {};
    // As a set, an id given twice counts once.
    const QSet<QString> asked(ids.begin(), ids.end());
    int count = 0;
    qint64 bytes = 0;
    for (const TorrentSnapshot& torrent : m_all) {
        // Transfers already saved in the target folder are left out: of three asked about, with
        // one already there, the question speaks of two and their completed bytes. If none
        // remains, the text is empty.
        if (asked.contains(torrent.id) && torrent.savePath != target) {
            ++count;
            bytes += torrent.completedBytes;
        }
    }
    return count > 0 ? ::categoryMoveQuestion(count, bytes, target) : QString();
}

QString VisibleTransfersModel::removalMessageForMany(int count)
{
    // The :: reaches the free function; the bare name would mean this member and call itself
    // without end.
    return ::removalMessageForMany(count);
}
