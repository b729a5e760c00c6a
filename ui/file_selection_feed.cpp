/*
 * Finds one transfer by id in the store's `torrents` property and hands it to the selection model.
 * A new store, id or model triggers refresh(), as does the store's torrentsChanged().
 */
#include "ui/file_selection_feed.h"

#include "model/torrent_snapshot.h"

#include <QList>

void FileSelectionFeed::setStore(QObject* store)
{
    if (store == m_store)
        return;
    // Drops the old store's connection before switching, so its changes no longer cause a refresh.
    disconnect(m_connection);
    m_store = store;
    if (m_store)
        m_connection = connect(m_store, SIGNAL(torrentsChanged()), this, SLOT(refresh()));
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
        const QList<TorrentSnapshot> torrents = m_store->property("torrents").value<QList<TorrentSnapshot>>();
        for (const TorrentSnapshot& torrent : torrents) {
            if (torrent.id == m_transferID) {
                found = torrent;
                break;
            }
        }
    }
    // With no store, no id or no match this passes an empty optional, so the model does not keep
    // the previous transfer.
    m_model->setTorrent(found);
}
