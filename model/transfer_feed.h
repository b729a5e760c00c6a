#pragma once

#include "model/torrent_snapshot.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// The transfers as typed values, and what each change of them touched. The list models, the shelf,
// the file selection, the tray and the console follow this alone; the local store is one source of
// it, a stand-in in a view test another.
class TransferFeed : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~TransferFeed() override;

    // Newest first; at equal times by id.
    virtual const QList<TorrentSnapshot>& torrents() const = 0;
    // The transfer with `id`, or null; valid until the next change.
    virtual const TorrentSnapshot* find(const QString& id) const = 0;

signals:
    // `changed`: the transfers that are new or differ; `removed`: those gone. `orderChanged`:
    // some transfer's index in torrents() is not what it was (one came, went or moved); without
    // it, every transfer kept its index and only the named ones differ.
    void transfersChanged(const QStringList& changed, const QStringList& removed, bool orderChanged);
    // Every poll's answer, whether or not any transfer changed: what counts down or scrolls
    // between changes (the shelf's sections, the Activity graph) moves on with it.
    void polled();
};

// Makes `current` the feed `feed` and connects its transfersChanged() to `receiver`'s `apply`,
// dropping `receiver`'s connections to the previous feed. False, changing nothing, when `feed` is
// already the current one.
template <typename Feed, typename Receiver>
bool followFeed(QPointer<Feed>& current, Feed* feed, Receiver* receiver,
                void (Receiver::*apply)(const QStringList&, const QStringList&, bool))
{
    if (current == feed)
        return false;
    if (current)
        QObject::disconnect(current, nullptr, receiver, nullptr);
    current = feed;
    if (current)
        QObject::connect(current.data(), &TransferFeed::transfersChanged, receiver, apply);
    return true;
}
