#include "ui/files/file_selection_feed.h"

#include "model/torrent_snapshot.h"

void FileSelectionFeed::setStore(TransferStore* store)
{
    if (!followStore(m_store, store, this, &FileSelectionFeed::refresh))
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
    std::optional<TorrentSnapshot> found;
    if (m_store && !m_transferID.isEmpty()) {
        for (const TorrentSnapshot& torrent : m_store->torrents()) {
            if (torrent.id == m_transferID) {
                found = torrent;
                break;
            }
        }
    }
    m_model->setTorrent(found);
}
