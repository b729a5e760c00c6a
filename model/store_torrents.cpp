/*
 * Moves a view model from one store to another and reads transfers through Qt's property system,
 * without needing the store's class.
 */
#include "model/store_torrents.h"

bool followStore(QPointer<QObject>& current, QObject* store, QObject* receiver)
{
    if (current == store)
        return false;
    // The QPointer turns null when its store is destroyed, so a dead store is skipped.
    if (current)
        QObject::disconnect(current, nullptr, receiver, nullptr);
    current = store;
    // String-based on purpose: any object with the same signal will do.
    if (current)
        QObject::connect(current, SIGNAL(torrentsChanged()), receiver, SLOT(reload()));
    return true;
}

QList<TorrentSnapshot> storeTorrents(const QObject* store)
{
    return store ? store->property("torrents").value<QList<TorrentSnapshot>>() : QList<TorrentSnapshot>{};
}
