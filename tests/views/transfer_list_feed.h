#pragma once

// A feed over transfers a view test hands in, naming in each change what the test changed.

#include "model/transfer_feed.h"

#include <QSet>

class TransferListFeed : public TransferFeed {
public:
    const QList<TorrentSnapshot>& torrents() const override { return m_torrents; }
    const TorrentSnapshot* find(const QString& id) const override
    {
        for (const TorrentSnapshot& torrent : m_torrents) {
            if (torrent.id == id)
                return &torrent;
        }
        return nullptr;
    }

    // A new list: every transfer named, the ones left out removed, indices moved.
    void publish(const QList<TorrentSnapshot>& torrents)
    {
        QSet<QString> kept;
        QStringList changed;
        for (const TorrentSnapshot& torrent : torrents) {
            kept.insert(torrent.id);
            changed.append(torrent.id);
        }
        QStringList removed;
        for (const TorrentSnapshot& torrent : std::as_const(m_torrents)) {
            if (!kept.contains(torrent.id))
                removed.append(torrent.id);
        }
        m_torrents = torrents;
        emit transfersChanged(changed, removed, true);
    }

    // Transfers already listed, changed where they are: only their ids are named.
    void change(const QList<TorrentSnapshot>& changedTorrents)
    {
        QStringList changed;
        for (const TorrentSnapshot& torrent : changedTorrents) {
            for (TorrentSnapshot& listed : m_torrents) {
                if (listed.id == torrent.id)
                    listed = torrent;
            }
            changed.append(torrent.id);
        }
        emit transfersChanged(changed, {}, false);
    }

private:
    QList<TorrentSnapshot> m_torrents;
};
