/*
 * Pushes the transfer with the chosen id from a feed into the selection model. A new feed, id or
 * model refreshes at once; later feed changes pass through applyChange().
 */
#include "ui/files/file_selection_feed.h"

#include "model/torrent_snapshot.h"

void FileSelectionFeed::setStore(TransferFeed* store)
{
    if (!followFeed(m_store, store, this, &FileSelectionFeed::applyChange))
        return;
    emit storeChanged();
    refresh();
}

void FileSelectionFeed::setTransferID(const QString& id)
{
    if (id == m_transferID)
        return;
    m_transferID = id;
    emit transferIDChanged();
    refresh();
}

void FileSelectionFeed::setModel(FileSelectionModel* model)
{
    if (model == m_model)
        return;
    m_model = model;
    emit modelChanged();
    refresh();
}

void FileSelectionFeed::refresh()
{
    if (!m_model)
        return;
    const TorrentSnapshot* found = m_store && !m_transferID.isEmpty() ? m_store->find(m_transferID) : nullptr;
    // A missing transfer is passed on as an empty optional, a found one as a copy.
    m_model->setTorrent(found ? std::optional<TorrentSnapshot>(*found) : std::nullopt);
}

void FileSelectionFeed::applyChange(const QStringList& changed, const QStringList& removed, bool)
{
    // Removals count too: the lookup must run again.
    if (!m_transferID.isEmpty() && (changed.contains(m_transferID) || removed.contains(m_transferID)))
        refresh();
}
