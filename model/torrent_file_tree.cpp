/*
 * Turns a flat file list into folders held in hash maps, and flattens them again into the rows to
 * show. The constructor filters, groups and sorts once; rows() then only walks the sorted child
 * lists, so expanding a folder needs no new sort. Child lists are keyed by folder path, with the
 * top level under the empty path, and both the build and the walk start from that key. The static
 * helpers use none of this state.
 */
#include "model/torrent_file_tree.h"

#include "model/natural_order.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <vector>

namespace {

// Folders first, then by name. One sort key per row: comparing raw strings through the collator
// costs a full collation per comparison, several times slower for large lists.
void sortRows(QList<TorrentFileTree::Row>& rows, const QCollator& collator)
{
    if (rows.size() < 2)
        return;
    struct Entry {
        bool folder;
        QCollatorSortKey key;
        qsizetype position;
    };
    std::vector<Entry> entries;
    entries.reserve(std::size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        entries.push_back({rows[i].id.isFolder(), collator.sortKey(rows[i].name), i});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder)
            return a.folder;
        return a.key.compare(b.key) < 0;
    });
    QList<TorrentFileTree::Row> sorted;
    sorted.reserve(rows.size());
    // Each position occurs once among the entries, so no row is moved from twice.
    for (const Entry& entry : entries)
        sorted.append(std::move(rows[entry.position]));
    rows = std::move(sorted);
}

} // namespace

TorrentFileTree::TorrentFileTree(const QList<TorrentFile>& files, const QString& rootName, const QString& query,
                                 const QLocale& locale)
{
    // The slash makes the whole first component match: root "Show" does not cover "Show 2/a.mkv".
    // All files are tested, not just those the query keeps, so filtering never changes the depth
    // of a row.
    const QString prefix = rootName + u'/';
    const bool stripRoot = !files.isEmpty()
        && std::all_of(files.begin(), files.end(), [&](const TorrentFile& file) { return file.name.startsWith(prefix); });

    m_matches.reserve(files.size());
    for (const TorrentFile& file : files) {
        if (!query.isEmpty() && !file.name.contains(query, Qt::CaseInsensitive))
            continue;
        m_matches.append(file.index);

        QList<QStringView> pieces = QStringView(file.name).split(u'/', Qt::SkipEmptyParts);
        if (pieces.isEmpty())
            continue;
        const QStringView fileName = pieces.takeLast();
        if (stripRoot && !pieces.isEmpty())
            pieces.removeFirst();

        // With the root "Show" dropped, "Show/S1/a.mkv" leaves the folder piece "S1": its row goes
        // under the empty path at depth 0, and "a.mkv" goes under "S1" at depth 1. A folder gets
        // its row only when its path is first seen, but takes the index of every file below it.
        QString parent;
        int depth = 0;
        for (const QStringView piece : pieces) {
            QString path = parent.isEmpty() ? piece.toString() : parent + u'/' + piece.toString();
            auto folder = m_folders.find(path);
            if (folder == m_folders.end()) {
                const QString name = piece.toString();
                folder = m_folders.insert(path, Folder{path, name, {}});
                m_children[parent].append(Row{Row::ID::folder(path), name, depth});
            }
            folder->indices.append(file.index);
            parent = std::move(path);
            ++depth;
        }
        m_children[parent].append(Row{Row::ID::file(file.index), fileName.toString(), depth});
    }

    const QCollator collator = naturalCollator(locale);
    for (QList<Row>& rows : m_children)
        sortRows(rows, collator);
}

QList<TorrentFileTree::Row> TorrentFileTree::rows(const QSet<QString>& expanded) const
{
    QList<Row> result;
    std::vector<const Row*> stack;
    const auto pushChildren = [&](const QString& path) {
        const auto children = m_children.constFind(path);
        if (children == m_children.constEnd())
            return;
        // Pushed in reverse, because the stack gives back the last row first: children A, B go on
        // as B, A and come off as A, B. An expanded folder's children land on top and so come out
        // before its next sibling.
        for (auto row = children->crbegin(); row != children->crend(); ++row)
            stack.push_back(&*row);
    };
    pushChildren(QString());
    while (!stack.empty()) {
        const Row* row = stack.back();
        stack.pop_back();
        result.append(*row);
        if (row->id.isFolder() && expanded.contains(row->id.path()))
            pushChildren(row->id.path());
    }
    return result;
}

QSet<QString> TorrentFileTree::allFolderPaths() const
{
    QSet<QString> paths;
    paths.reserve(m_folders.size());
    for (auto folder = m_folders.cbegin(); folder != m_folders.cend(); ++folder)
        paths.insert(folder.key());
    return paths;
}

TorrentFileTree::Folder::Selection TorrentFileTree::selectionState(const QList<int>& indices, const QSet<int>& selected)
{
    const auto count = std::count_if(indices.begin(), indices.end(), [&](int index) { return selected.contains(index); });
    // Tested before the comparison with the size, so an empty list gives none; there, 0 == 0 would
    // otherwise give all.
    if (count == 0)
        return Folder::Selection::none;
    if (count == indices.size())
        return Folder::Selection::all;
    return Folder::Selection::partial;
}

std::optional<QString> TorrentFileTree::fileLocation(const QString& name, const QString& savePath)
{
    if (!savePath.startsWith(u'/'))
        return std::nullopt;
    // This split keeps empty pieces, so "a//b", a leading slash and an empty name are all refused.
    const QList<QStringView> pieces = QStringView(name).split(u'/');
    for (const QStringView piece : pieces) {
        if (piece.isEmpty() || piece == u"." || piece == u"..")
            return std::nullopt;
    }
    return savePath.endsWith(u'/') ? savePath + name : savePath + u'/' + name;
}

// Hashes only the field that operator== compares for the kind, so equal IDs hash alike; the 0 or 1
// sets folders apart from files.
size_t qHash(const TorrentFileTree::Row::ID& id, size_t seed) noexcept
{
    return id.isFolder() ? qHashMulti(seed, 0, id.path()) : qHashMulti(seed, 1, id.index());
}
