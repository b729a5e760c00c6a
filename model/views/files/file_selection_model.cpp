/*
 * Turns one transfer's snapshot, its draft selection and the filter text into flat list rows for a
 * view, and turns clicks back into signals. Each input setter stores its value, recomputes the
 * effective choice if that depends on it, and calls update(), which redoes the tree, the row list
 * or just the row contents. The resulting entries are diffed against the shown ones, so the view
 * receives narrow insert, remove and change notices. Edits build a new selection from the
 * effective choice and pass through setDraft(), which updates the rows first and then announces
 * the draft. Derived texts and flags are computed on demand from the same state, so viewChanged
 * must follow every change to it.
 */
#include "model/views/files/file_selection_model.h"

#include "model/formatting.h"
#include "model/printable_text.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

using Tree = TorrentFileTree;
using Selection = Tree::Folder::Selection;

constexpr int rowHeight = 32;
constexpr int visibleRowsBeforeScrolling = 5;

// QSet iterates in no defined order; sorting gives the signals and the chosenIndices property the
// same list for the same selection.
QList<int> ascending(const QSet<int>& indices)
{
    QList<int> list(indices.cbegin(), indices.cend());
    std::sort(list.begin(), list.end());
    return list;
}

// A value that holds no list yields an empty set, which as a draft means "nothing chosen" and not
// "no draft". Callers therefore test that the map has the key before converting its value.
QSet<int> indexSet(const QVariant& value)
{
    QSet<int> indices;
    for (const QVariant& item : value.toList())
        indices.insert(item.toInt());
    return indices;
}

// Compares position by position, so a reordering counts as a difference. The four-iterator form of
// std::equal also returns false when the lengths differ. Sizes, progress and wanted flags are
// ignored on purpose: they need no new tree.
bool sameNames(const QList<TorrentFile>& a, const QList<TorrentFile>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TorrentFile& x, const TorrentFile& y) { return x.name == y.name; });
}

// A file at depth 3 gets 3 × 16 + 20 = 68, a folder at depth 10 gets 8 × 16 = 128. Capping the
// depth keeps deep trees from pushing names out of the row.
int indentFor(int depth, bool file)
{
    return std::min(depth, 8) * 16 + (file ? 20 : 0);
}

double fractionOf(qint64 completed, qint64 size)
{
    // An empty file counts as complete, which also avoids dividing by zero.
    if (size < 1)
        return 1;
    return std::clamp(double(completed) / double(size), 0.0, 1.0);
}

// The whole percent, rounded down, in integers: 29 of 100 bytes is 29%, where the product of a
// floating-point fraction could floor to 28.
qint64 floorPercent(qint64 completed, qint64 size)
{
    if (size < 1)
        return 100;
    // The upper bound is at least 1 because of the check above, as std::clamp requires its bounds
    // in order.
    const qint64 done = std::clamp<qint64>(completed, 0, size);
    // Multiplying by 100 must not overflow qint64, so the exact integer path is taken just for
    // counts that leave room for it. Larger ones fall through to floating point, where exact
    // rounding is given up.
    if (done <= std::numeric_limits<qint64>::max() / 100)
        return done * 100 / size;
    return qint64(double(done) / double(size) * 100);
}

// Zero is tested first, so 0 of 0 is none rather than all. For a folder of three files, 0 gives
// none, 1 or 2 partial, and 3 all.
Selection selectionOf(int chosen, int total)
{
    if (chosen == 0)
        return Selection::none;
    return chosen >= total ? Selection::all : Selection::partial;
}

QString selectionName(Selection selection)
{
    switch (selection) {
    case Selection::none: return QStringLiteral("none");
    case Selection::partial: return QStringLiteral("partial");
    case Selection::all: return QStringLiteral("all");
    }
    // Reached just for a value outside the enumerators; leaving out a default case lets the
    // compiler warn when an enumerator is added.
    return {};
}

} // namespace

FileSelectionModel::FileSelectionModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int FileSelectionModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has children only under the invalid root index; returning the count for a real
    // row would make it look like a tree.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant FileSelectionModel::data(const QModelIndex& index, int role) const
{
    // Rejects an invalid index, one of another model and a row past the end, so the unchecked
    // access to m_entries below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The standard roles are aliases of the model's own. changedRoles() has to list both of each
    // pair, or views using the standard role would miss updates.
    if (role == Qt::DisplayRole)
        role = NameRole;
    else if (role == Qt::ToolTipRole)
        role = PathRole;
    return roleValue(m_entries[index.row()], role);
}

QHash<int, QByteArray> FileSelectionModel::roleNames() const
{
    // These names are what QML delegates bind to, so renaming one breaks its delegates without a
    // C++ compile error.
    static const QHash<int, QByteArray> names = {
        {RowKindRole, "rowKind"},
        {IsFolderRole, "isFolder"},
        {DepthRole, "depth"},
        {IndentRole, "indent"},
        {NameRole, "name"},
        {PathRole, "path"},
        {FileIndexRole, "fileIndex"},
        {SizeTextRole, "sizeText"},
        {CheckedRole, "checked"},
        {CheckStateRole, "checkState"},
        {SelectionRole, "selection"},
        {CountTextRole, "countText"},
        {CheckboxNameRole, "checkboxName"},
        {CheckboxHelpRole, "checkboxHelp"},
        {LockedRole, "locked"},
        {ExpandedRole, "expanded"},
        {DisclosureNameRole, "disclosureName"},
        {DisclosureSymbolRole, "disclosureSymbol"},
        {FractionRole, "fraction"},
        {PercentTextRole, "percentText"},
        {BarTintRole, "barTint"},
        {SkippedRole, "skipped"},
        {ProgressNameRole, "progressName"},
        {ProgressHelpRole, "progressHelp"},
        {RevealEnabledRole, "revealEnabled"},
        {RevealPathRole, "revealPath"},
        {RevealNameRole, "revealName"},
    };
    return names;
}

// Computes a role from the entry and the shown save path alone. Any new dependency added here also
// needs a line in changedRoles(), otherwise kept rows go on showing the old value.
QVariant FileSelectionModel::roleValue(const Entry& entry, int role) const
{
    const bool folder = entry.row.id.isFolder();
    // Works for both kinds of row: a file has a total of 1 and 0 or 1 chosen, so it can never come
    // out as partial.
    const Selection selection = selectionOf(entry.chosen, entry.total);
    const bool checked = folder ? selection == Selection::all : entry.chosen > 0;
    // The path the rows were last built with, not the one in m_torrent, which setTorrent()
    // replaces before the rows are updated.
    const QString& savePath = m_shownSavePath;
    // For the other kind of row these return a default-constructed value of the same type, such as
    // an empty string or 0.0. An invalid QVariant would not satisfy a typed required property in
    // QML.
    auto fileOnly = [folder](auto value) { return folder ? QVariant(decltype(value)()) : QVariant(value); };
    auto folderOnly = [folder](auto value) { return folder ? QVariant(value) : QVariant(decltype(value)()); };

    switch (role) {
    case RowKindRole: return folder ? QStringLiteral("folder") : QStringLiteral("file");
    case IsFolderRole: return folder;
    case DepthRole: return entry.row.depth;
    case IndentRole: return indentFor(entry.row.depth, !folder);
    case NameRole: return printableText(entry.row.name);
    case PathRole: return entry.path;
    case FileIndexRole: return folder ? -1 : entry.row.id.index();
    case SizeTextRole: return byteText(entry.size);
    case CheckedRole: return checked;
    case CheckStateRole:
        // Has to come before the two-state answer: a partial folder has checked == false and would
        // otherwise show as unchecked.
        if (folder && selection == Selection::partial)
            return int(Qt::PartiallyChecked);
        return int(checked ? Qt::Checked : Qt::Unchecked);
    case SelectionRole: return folderOnly(selectionName(selection));
    case CountTextRole:
        return folderOnly(QCoreApplication::translate("FileSelection", "%1 of %2 selected")
                              .arg(qint64(entry.chosen))
                              .arg(qint64(entry.total)));
    case CheckboxNameRole:
        if (folder && entry.filtered)
            return QCoreApplication::translate("FileSelection", "Download matches in %1").arg(entry.path);
        return QCoreApplication::translate("FileSelection", "Download %1").arg(entry.path);
    case CheckboxHelpRole:
        if (folder) {
            return entry.filtered
                ? QCoreApplication::translate("FileSelection", "Change only matching files in this folder")
                : QCoreApplication::translate("FileSelection", "Include or skip this folder and its subfolders");
        }
        return entry.locked ? QCoreApplication::translate("FileSelection", "File selection unavailable")
                            : QCoreApplication::translate("FileSelection", "Include in download");
    case LockedRole: return entry.locked;
    case ExpandedRole: return folder && entry.expanded;
    case DisclosureNameRole:
        return folderOnly((entry.expanded ? QCoreApplication::translate("FileSelection", "Collapse %1")
                                          : QCoreApplication::translate("FileSelection", "Expand %1"))
                              .arg(entry.path));
    case DisclosureSymbolRole:
        return folderOnly(entry.expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    case FractionRole: return fileOnly(fractionOf(entry.completed, entry.size));
    case PercentTextRole: {
        // A default QLocale supplies both the digits and the percent sign, so the two match. The
        // value is rounded down: 999 of 1000 bytes reads 99%, not 100%.
        const QLocale locale;
        return fileOnly(locale.toString(floorPercent(entry.completed, entry.size)) + locale.percent());
    }
    case BarTintRole:
        // "accent" marks a file with bytes still missing; a finished or empty file gets "teal".
        return fileOnly(entry.size > 0 && entry.completed < entry.size ? QStringLiteral("accent") : QStringLiteral("teal"));
    case SkippedRole: return !folder && !checked;
    case ProgressNameRole:
        return fileOnly(QCoreApplication::translate("FileSelection", "Progress of %1").arg(entry.path));
    case ProgressHelpRole:
        return fileOnly(QCoreApplication::translate("FileSelection", "%1 of %2", "bytes done of total")
                            .arg(byteText(entry.completed), byteText(entry.size)));
    case RevealEnabledRole:
        if (folder)
            return false;
        // Nothing to show while a non-empty file has no byte on disk yet.
        return Tree::fileLocation(entry.path, savePath).has_value() && !(entry.size > 0 && entry.completed <= 0);
    // A file without a location gives an empty string, so the role keeps its string type.
    case RevealPathRole: return fileOnly(Tree::fileLocation(entry.path, savePath).value_or(QString()));
    case RevealNameRole:
        return fileOnly(QCoreApplication::translate("FileSelection", "Show %1 in File Manager").arg(printableText(entry.row.name)));
    default: return {};
    }
}

// Lists the roles whose value may differ between two versions of the same row. Both entries must
// have equal row ids, which is why the roles derived from the id (row kind, folder flag, file
// index) are absent.
QList<int> FileSelectionModel::changedRoles(const Entry& a, const Entry& b, bool savePathChanged) const
{
    QList<int> roles;
    // Several causes can affect one role, for instance size and progress both change the percent
    // text; the contains() check keeps it from being listed twice.
    auto check = [&roles](bool changed, std::initializer_list<int> affected) {
        if (changed) {
            for (int role : affected) {
                if (!roles.contains(role))
                    roles.append(role);
            }
        }
    };
    const bool file = !b.row.id.isFolder();
    check(a.row.depth != b.row.depth, {DepthRole, IndentRole});
    check(a.row.name != b.row.name, {NameRole, Qt::DisplayRole, RevealNameRole});
    check(a.path != b.path, {PathRole, Qt::ToolTipRole, CheckboxNameRole, DisclosureNameRole, ProgressNameRole,
                             RevealPathRole, RevealEnabledRole});
    check(a.size != b.size, {SizeTextRole, FractionRole, PercentTextRole, BarTintRole, ProgressHelpRole,
                             RevealEnabledRole});
    check(a.completed != b.completed, {FractionRole, PercentTextRole, BarTintRole, ProgressHelpRole, RevealEnabledRole});
    check(a.chosen != b.chosen || a.total != b.total, {CheckedRole, CheckStateRole, SelectionRole, CountTextRole,
                                                       SkippedRole});
    // The locked state changes the checkbox help of files, while folder help depends on the filter
    // instead. The type is spelled out because a bare braced list cannot be an operand of the
    // conditional operator.
    check(a.locked != b.locked, file ? std::initializer_list<int>{LockedRole, CheckboxHelpRole}
                                     : std::initializer_list<int>{LockedRole});
    check(a.filtered != b.filtered, {CheckboxNameRole, CheckboxHelpRole});
    check(a.expanded != b.expanded, {ExpandedRole, DisclosureNameRole, DisclosureSymbolRole});
    // The save path is shared by the whole list and not kept in Entry, so comparing entries cannot
    // reveal that it changed; the caller passes it in.
    check(file && savePathChanged, {RevealPathRole, RevealEnabledRole});
    return roles;
}

// ---- inputs

void FileSelectionModel::setTorrent(const std::optional<TorrentSnapshot>& torrent)
{
    // An equal snapshot ends here without any signal, so repeated publishing of unchanged
    // transfers costs one comparison.
    if (torrent == m_torrent)
        return;
    // Going from no torrent to one, or back, counts as another transfer, just like a different id.
    const bool otherTransfer = torrent.has_value() != m_torrent.has_value()
        || (torrent && m_torrent && torrent->id != m_torrent->id);
    // Decided before m_torrent is overwritten, since it compares the old snapshot with the new. If
    // just a file's progress moved from 10 to 20 bytes, this is false and the tree is kept.
    const bool rebuild = otherTransfer || (torrent && m_torrent
        && (torrent->name != m_torrent->name || !sameNames(torrent->files, m_torrent->files)));
    m_torrent = torrent;

    if (otherTransfer) {
        // A view of another transfer starts with fresh state of its own.
        m_expanded.clear();
        m_filteredExpansion.clear();
        // Clears the member directly instead of calling setSearch(), which would update the rows
        // while the index tables below still describe the previous transfer. The update at the end
        // covers the cleared filter.
        if (!m_search.isEmpty()) {
            m_search.clear();
            emit searchChanged();
        }
        // The draft held belongs to the previous transfer: take this one's from the map, or
        // none until the caller gives it.
        const QString id = transferID();
        m_draft = m_draftsFromMap && m_torrent && m_draftsMap.contains(id)
            ? std::optional(indexSet(m_draftsMap.value(id))) : std::nullopt;
    }
    // The positions refer to m_torrent->files and go stale with each new snapshot, even when the
    // names are equal, so all three values are rebuilt every time.
    m_positionOfIndex.clear();
    m_wanted.clear();
    m_anyIncomplete = false;
    if (m_torrent) {
        for (qsizetype i = 0; i < m_torrent->files.size(); ++i) {
            const TorrentFile& file = m_torrent->files[i];
            m_positionOfIndex.insert(file.index, i);
            if (file.wanted)
                m_wanted.insert(file.index);
            // Counts files that are not wanted too: one unfinished file anywhere keeps the
            // selection editable. An empty file never qualifies, as 0 < 0 is false.
            if (file.completed < file.size)
                m_anyIncomplete = true;
        }
    }
    // Needs both the new wanted set and the new draft, and must precede update(), whose entries
    // count the chosen files.
    recomputeChoice();
    emit torrentChanged();
    update(rebuild ? Rows::rebuild : Rows::same);
}

void FileSelectionModel::setStoredDraft(const std::optional<QSet<int>>& draft)
{
    // Also ends the round trip of an edit: when the owner hands back the draft this model has just
    // announced, nothing is left to do. A draft arriving here is not announced through
    // draftEdited, since it came from the owner.
    if (draft == m_draft)
        return;
    m_draft = draft;
    recomputeChoice();
    update(Rows::same);
}

void FileSelectionModel::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    emit savingChanged();
    // Saving is part of locked(), which is copied into each entry, so the rows need a refresh
    // although the files are the same.
    update(Rows::same);
}

void FileSelectionModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    emit searchChanged();
    // The filter text also selects which expansion set is in use. m_expanded is left alone while
    // filtering, so clearing the filter brings back the folders the user had open.
    update(Rows::rebuild);
}

void FileSelectionModel::setDraftsMap(const QVariantMap& drafts)
{
    // Set even when the map equals the held one, as a first empty map does. From then on
    // setTorrent() looks up the draft of a new transfer by itself.
    m_draftsFromMap = true;
    if (drafts != m_draftsMap) {
        m_draftsMap = drafts;
        emit draftsChanged();
    }
    const QString id = transferID();
    // Runs for an unchanged map as well, so afterwards the held draft matches this map's entry for
    // the transfer, or is gone if there is none.
    setStoredDraft(m_torrent && drafts.contains(id) ? std::optional(indexSet(drafts.value(id))) : std::nullopt);
}

void FileSelectionModel::recomputeChoice()
{
    // A draft replaces the wanted set as a whole; they are not merged. With files 0, 1 and 2
    // wanted and a draft of just 1, the choice is 1; an empty draft chooses nothing.
    m_chosen = m_draft.value_or(m_wanted);
}

// ---- rows

const TorrentFile* FileSelectionModel::fileAt(int index) const
{
    // Returns null for an unknown index. The table is empty when there is no torrent, so a hit
    // implies m_torrent has a value. The pointer leads into the current snapshot and must not be
    // kept across setTorrent().
    const auto found = m_positionOfIndex.constFind(index);
    return found == m_positionOfIndex.cend() ? nullptr : &m_torrent->files[*found];
}

// Each level includes the ones below it: rebuild makes a new tree, relist flattens the present
// tree again, and same reuses m_rows and refreshes just their contents. Choosing too low a level
// leaves stale rows; choosing too high a one costs time and, while filtered, reopens collapsed
// folders.
void FileSelectionModel::update(Rows rows)
{
    if (rows == Rows::rebuild) {
        m_tree = m_torrent ? Tree(m_torrent->files, m_torrent->name, m_search) : Tree();
        // Must happen before the rows are listed, because the expansion decides which of them are
        // visible.
        if (!m_search.isEmpty())
            m_filteredExpansion = m_tree.allFolderPaths();
    }
    if (rows != Rows::same)
        m_rows = m_tree.rows(currentExpansion());
    applyEntries(entriesFor(m_rows));
    // Sent last, since listHeight and noMatches read m_entries and would otherwise be evaluated
    // against the old rows.
    emit viewChanged();
}

// Joins the row structure with live values from the snapshot. Sizes and progress are looked up
// through fileAt() rather than taken from the tree, which is not rebuilt when just those change.
QList<FileSelectionModel::Entry> FileSelectionModel::entriesFor(const QList<Tree::Row>& rows) const
{
    const bool isLocked = locked();
    const bool isFiltered = filtered();
    const QSet<QString>& expansion = currentExpansion();
    QList<Entry> entries;
    entries.reserve(rows.size());
    for (const Tree::Row& row : rows) {
        Entry entry;
        entry.row = row;
        entry.locked = isLocked;
        entry.filtered = isFiltered;
        if (row.id.isFolder()) {
            const auto folder = m_tree.folders().constFind(row.id.path());
            // A row that cannot be resolved is dropped, so the result may be shorter than the
            // input. rowCount() uses the entries and not m_rows for that reason.
            if (folder == m_tree.folders().cend())
                continue;
            entry.path = folder->path;
            entry.total = int(folder->indices.size());
            // For files of 10, 20 and 30 bytes with the first two chosen, this gives chosen 2,
            // total 3 and size 60, which roleValue() shows as partial. Completed bytes stay 0 for
            // a folder, as no folder role uses them.
            for (int index : folder->indices) {
                if (m_chosen.contains(index))
                    ++entry.chosen;
                if (const TorrentFile* file = fileAt(index))
                    entry.size += file->size;
            }
            entry.expanded = expansion.contains(folder->path);
        } else {
            const TorrentFile* file = fileAt(row.id.index());
            if (!file)
                continue;
            entry.path = file->name;
            entry.size = file->size;
            entry.completed = file->completed;
            entry.chosen = m_chosen.contains(file->index) ? 1 : 0;
            entry.total = 1;
        }
        entries.append(std::move(entry));
    }
    return entries;
}

// Keeps the rows both lists share at the start and at the end, removes the old middle and inserts
// the new one: expanding or collapsing one folder touches exactly its contents. Rows kept keep
// their old values until the structure is settled, then get dataChanged for what differs.
void FileSelectionModel::applyEntries(QList<Entry> next)
{
    const qsizetype oldCount = m_entries.size();
    const qsizetype newCount = next.size();
    qsizetype prefix = 0;
    // Rows are matched by id alone; a row whose values changed still counts as kept and is handled
    // through its roles.
    while (prefix < oldCount && prefix < newCount && m_entries[prefix].row.id == next[prefix].row.id)
        ++prefix;
    qsizetype suffix = 0;
    // The limits leave out rows already in the prefix. With two identical lists of three rows the
    // prefix is 3 and the suffix 0; without the limits both would be 3 and the removed count
    // negative. Going from A B C to A X Y B C gives prefix 1, suffix 2, nothing removed and two
    // rows inserted at 1.
    while (suffix < oldCount - prefix && suffix < newCount - prefix
           && m_entries[oldCount - 1 - suffix].row.id == next[newCount - 1 - suffix].row.id)
        ++suffix;

    const QString savePath = m_torrent ? m_torrent->savePath : QString();
    const bool savePathChanged = savePath != m_shownSavePath;
    // Filled before m_entries changes, because the old values are needed at their old positions.
    // Inserted rows keep an empty role list, as the view reads them in full anyway.
    QList<QList<int>> roles(newCount);
    for (qsizetype i = 0; i < prefix; ++i)
        roles[i] = changedRoles(m_entries[i], next[i], savePathChanged);
    for (qsizetype i = 0; i < suffix; ++i)
        roles[newCount - 1 - i] = changedRoles(m_entries[oldCount - 1 - i], next[newCount - 1 - i], savePathChanged);

    if (const qsizetype removed = oldCount - prefix - suffix; removed > 0) {
        // Qt expects the last row inclusively, hence the minus one; the list must change between
        // the begin and end calls and not outside them.
        beginRemoveRows({}, int(prefix), int(prefix + removed - 1));
        m_entries.remove(prefix, removed);
        endRemoveRows();
    }
    // Inserted rows must read the new save path; the kept ones get dataChanged for it below.
    m_shownSavePath = savePath;
    if (const qsizetype inserted = newCount - prefix - suffix; inserted > 0) {
        beginInsertRows({}, int(prefix), int(prefix + inserted - 1));
        // Makes room with blank entries and copies into it before endInsertRows(), when views may
        // start reading. It copies rather than moves because next is still needed whole below.
        m_entries.insert(prefix, inserted, Entry{});
        std::copy(next.begin() + prefix, next.begin() + prefix + inserted, m_entries.begin() + prefix);
        endInsertRows();
    }
    // The row count is already right here, so this swaps values alone; the kept rows are then
    // announced through dataChanged.
    m_entries = std::move(next);

    // One signal per run of neighbouring rows with the same changed roles.
    qsizetype row = 0;
    // If rows 0, 1 and 3 have the same changed roles and row 2 has none, two signals go out: one
    // for 0 to 1 and one for 3.
    while (row < newCount) {
        if (roles[row].isEmpty()) {
            ++row;
            continue;
        }
        qsizetype end = row;
        while (end + 1 < newCount && roles[end + 1] == roles[row])
            ++end;
        emit dataChanged(index(int(row)), index(int(end)), roles[row]);
        row = end + 1;
    }
}

// ---- derived values

QString FileSelectionModel::transferID() const
{
    return m_torrent ? m_torrent->id : QString();
}

QString FileSelectionModel::savePath() const
{
    return m_torrent ? m_torrent->savePath : QString();
}

QString FileSelectionModel::listName() const
{
    return QCoreApplication::translate("FileSelection", "Files in %1")
               .arg(m_torrent ? printableText(m_torrent->name) : QString());
}

bool FileSelectionModel::hasFiles() const
{
    return m_torrent && !m_torrent->files.isEmpty();
}

QString FileSelectionModel::emptyMessage() const
{
    // Explains an empty file list, so it stays empty without a torrent as well as when there are
    // files.
    if (!m_torrent || !m_torrent->files.isEmpty())
        return {};
    switch (m_torrent->state) {
    case TorrentState::paused: return QCoreApplication::translate("FileSelection", "Resume this transfer to fetch its file list.");
    case TorrentState::error: return QCoreApplication::translate("FileSelection", "File information is unavailable.");
    default: return QCoreApplication::translate("FileSelection", "Waiting for torrent metadata…");
    }
}

bool FileSelectionModel::locked() const
{
    // With no torrent, or one without files, m_anyIncomplete is false, so the list is locked then
    // too.
    return !m_anyIncomplete || m_saving;
}

QList<int> FileSelectionModel::chosenIndexList() const
{
    return ascending(m_chosen);
}

qint64 FileSelectionModel::selectedBytes() const
{
    // Walks the snapshot's files rather than the chosen set, so a chosen index that the torrent
    // does not contain adds nothing.
    qint64 bytes = 0;
    if (m_torrent) {
        for (const TorrentFile& file : m_torrent->files) {
            if (m_chosen.contains(file.index))
                bytes += file.size;
        }
    }
    return bytes;
}

qint64 FileSelectionModel::selectedBytesToFetch() const
{
    // The difference is floored at 0 per file, not on the total. Files with 40 of 100 and 60 of 50
    // bytes done need 60 bytes; summing first would give 50.
    qint64 bytes = 0;
    if (m_torrent) {
        for (const TorrentFile& file : m_torrent->files) {
            if (m_chosen.contains(file.index))
                bytes += std::max<qint64>(file.size - file.completed, 0);
        }
    }
    return bytes;
}

QString FileSelectionModel::expandAllSymbol() const
{
    // One open folder is enough to offer collapsing, the same test toggleAllFolders() uses, so
    // symbol, text and action agree.
    return currentExpansion().isEmpty() ? QStringLiteral("chevron.down.chevron.up")
                                        : QStringLiteral("chevron.up.chevron.down");
}

QString FileSelectionModel::expandAllText() const
{
    return currentExpansion().isEmpty() ? QCoreApplication::translate("FileSelection", "Expand all folders")
                                        : QCoreApplication::translate("FileSelection", "Collapse all folders");
}

int FileSelectionModel::listHeight() const
{
    // Twelve rows give 5 × 32 = 160, after which the list scrolls. An empty list still takes one
    // row's height.
    return rowHeight * int(std::clamp<qsizetype>(m_entries.size(), 1, visibleRowsBeforeScrolling));
}

QString FileSelectionModel::selectAllText() const
{
    return filtered() ? QCoreApplication::translate("FileSelection", "Select matches")
                      : QCoreApplication::translate("FileSelection", "Select all");
}

bool FileSelectionModel::selectAllEnabled() const
{
    const QList<int>& matches = m_tree.matches();
    // True while at least one match is unchosen, and false without matches. With some matches
    // chosen and some not, both this and clearAllEnabled() are true.
    return std::any_of(matches.begin(), matches.end(), [this](int index) { return !m_chosen.contains(index); });
}

QString FileSelectionModel::clearAllText() const
{
    return filtered() ? QCoreApplication::translate("FileSelection", "Clear matches")
                      : QCoreApplication::translate("FileSelection", "Clear all");
}

bool FileSelectionModel::clearAllEnabled() const
{
    const QList<int>& matches = m_tree.matches();
    return std::any_of(matches.begin(), matches.end(), [this](int index) { return m_chosen.contains(index); });
}

QString FileSelectionModel::countText() const
{
    if (m_chosen.isEmpty())
        return QCoreApplication::translate("FileSelection", "Select at least one file");
    // The total covers the whole torrent even while a filter hides some files, in line with the
    // chosen count, which is not filtered either.
    return QCoreApplication::translate("FileSelection", "%1 of %2 selected · %3")
        .arg(qint64(m_chosen.size()))
        .arg(qint64(m_torrent ? m_torrent->files.size() : 0))
        .arg(byteText(selectedBytes()));
}

bool FileSelectionModel::downloadSelectedShown() const
{
    return m_torrent && m_torrent->state == TorrentState::paused && m_anyIncomplete;
}

// These texts back CONSTANT properties, for which QML gets no change signal, so they must not
// depend on the torrent, filter or selection. Texts that do, such as selectAllText(), have a
// notify signal.
QString FileSelectionModel::noMatchesText() { return QCoreApplication::translate("FileSelection", "No matching files"); }
QString FileSelectionModel::filterPlaceholder() { return QCoreApplication::translate("FileSelection", "Filter files"); }
QString FileSelectionModel::filterName() { return QCoreApplication::translate("FileSelection", "Filter files in this torrent"); }
QString FileSelectionModel::clearFilterName() { return QCoreApplication::translate("FileSelection", "Clear file filter"); }
QString FileSelectionModel::sizeTitle() { return QCoreApplication::translate("FileSelection", "Size"); }
QString FileSelectionModel::progressTitle() { return QCoreApplication::translate("FileSelection", "Progress"); }
QString FileSelectionModel::skippedText() { return QCoreApplication::translate("FileSelection", "Skipped"); }
QString FileSelectionModel::revealHelp() { return QCoreApplication::translate("FileSelection", "Show in File Manager"); }
QString FileSelectionModel::revertText() { return QCoreApplication::translate("FileSelection", "Revert"); }
QString FileSelectionModel::applyText() { return QCoreApplication::translate("FileSelection", "Apply"); }
QString FileSelectionModel::applyHelp() { return QCoreApplication::translate("FileSelection", "Save the selection and keep the current transfer state"); }
QString FileSelectionModel::downloadSelectedText() { return QCoreApplication::translate("FileSelection", "Download selected"); }

// ---- edits

void FileSelectionModel::setDraft(const QSet<int>& selection)
{
    // The lock is not checked here; the user-facing edits do that before calling.
    if (!m_torrent)
        return;
    std::optional<QSet<int>> next;
    // With files 0, 1 and 2 wanted and a draft of 0 and 1, checking 2 again leaves next empty, and
    // the draft is removed instead of stored as a copy.
    if (selection != m_wanted)
        next = selection;
    if (next == m_draft)
        return;
    m_draft = std::move(next);
    recomputeChoice();
    update(Rows::same);
    // Comes after the new draft is in place: a receiver that feeds its drafts straight back then
    // meets an equal draft in setStoredDraft() and stops there.
    emitDraft();
}

void FileSelectionModel::emitDraft()
{
    // The flag is needed because a draft that chooses nothing and a missing draft both carry an
    // empty list.
    emit draftEdited(transferID(), m_draft.has_value(), m_draft ? ascending(*m_draft) : QList<int>());
}

void FileSelectionModel::setFile(int index, bool checked)
{
    if (locked() || !fileAt(index))
        return;
    // Starts from the effective choice, draft or wanted set, so successive edits add up. It is a
    // copy, as setDraft() recomputes m_chosen itself.
    QSet<int> selection = m_chosen;
    if (checked)
        selection.insert(index);
    else
        selection.remove(index);
    setDraft(selection);
}

void FileSelectionModel::toggleFolder(const QString& path)
{
    const auto folder = m_tree.folders().constFind(path);
    if (locked() || folder == m_tree.folders().cend())
        return;
    QSet<int> selection = m_chosen;
    // A partly chosen folder is completed first: with 1 of 3 files chosen, one click gives 3 of 3
    // and the next gives 0.
    if (Tree::selectionState(folder->indices, m_chosen) == Selection::all) {
        for (int index : folder->indices)
            selection.remove(index);
    } else {
        for (int index : folder->indices)
            selection.insert(index);
    }
    setDraft(selection);
}

void FileSelectionModel::toggleAllFolders()
{
    // A reference to whichever set is active, so the change lands in the model's own state.
    // Expansion is not part of the selection and stays available while locked.
    QSet<QString>& expansion = currentExpansion();
    if (!expansion.isEmpty())
        expansion.clear();
    else
        expansion = m_tree.allFolderPaths();
    update(Rows::relist);
}

void FileSelectionModel::disclose(const QString& path)
{
    QSet<QString>& expansion = currentExpansion();
    // remove() reports whether the path was there, so one lookup both closes an open folder and
    // detects a closed one.
    if (!expansion.remove(path))
        expansion.insert(path);
    update(Rows::relist);
}

void FileSelectionModel::selectAll()
{
    if (locked())
        return;
    // Files outside the matches keep their state: with 0 and 5 chosen and matches 1 and 2, the
    // result is 0, 1, 2 and 5.
    QSet<int> selection = m_chosen;
    for (int index : m_tree.matches())
        selection.insert(index);
    setDraft(selection);
}

void FileSelectionModel::clearAll()
{
    if (locked())
        return;
    // May leave nothing chosen. That is a valid draft, but apply() and downloadSelected() refuse
    // to send it.
    QSet<int> selection = m_chosen;
    for (int index : m_tree.matches())
        selection.remove(index);
    setDraft(selection);
}

void FileSelectionModel::discardDraft()
{
    // Tests m_saving rather than locked(), so a leftover draft can still be dropped once every
    // file is complete.
    if (m_saving || !m_draft)
        return;
    m_draft.reset();
    recomputeChoice();
    update(Rows::same);
    emitDraft();
}

void FileSelectionModel::apply()
{
    if (m_saving || !m_torrent || m_chosen.isEmpty())
        return;
    // Sends the full choice and not a difference. The draft is kept here; it goes away when the
    // owner withdraws it or a snapshot of another transfer arrives.
    emit applyRequested(transferID(), ascending(m_chosen), false);
}

void FileSelectionModel::downloadSelected()
{
    // Repeats the condition for showing the button, so a call after the transfer has left the
    // paused state does nothing. Unlike apply(), the request asks for the transfer to be resumed.
    if (m_saving || !downloadSelectedShown() || m_chosen.isEmpty())
        return;
    emit applyRequested(transferID(), ascending(m_chosen), true);
}
