#pragma once

#include "model/torrent_snapshot.h"

#include <QList>
#include <QObject>
#include <QPointer>

// The views' models read a store through its `torrents` property (QList<TorrentSnapshot>) and its
// torrentsChanged() signal only, so the real store and a recording stand-in serve alike.

// Makes `current` the store `store` and connects its torrentsChanged() to `receiver`'s reload()
// slot, dropping `receiver`'s connections to the previous store. False, changing nothing, when
// `store` is already the current one.
bool followStore(QPointer<QObject>& current, QObject* store, QObject* receiver);

// The store's transfers; none without a store.
QList<TorrentSnapshot> storeTorrents(const QObject* store);
