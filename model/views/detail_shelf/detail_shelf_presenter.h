/*
 * Offers the texts of a single transfer as read-only properties computed on each read from a held
 * snapshot. The writable properties pick the store, the transfer and whether files are shown; the
 * first two decide which snapshot is held, the last affects just the files button's symbol and
 * help. The two groups notify through different signals, so toggling the files leaves the other
 * texts' bindings alone.
 */
#pragma once

#include "model/torrent_snapshot.h"
#include "model/transfer_feed.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The texts of the detail shelf for one transfer of a store. `exists` is false while the store has
// no transfer with `transferID`; the texts are then empty.
class DetailShelfPresenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(TransferFeed* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString transferID READ transferID WRITE setTransferID NOTIFY transferIDChanged)
    Q_PROPERTY(bool showFiles READ showFiles WRITE setShowFiles NOTIFY showFilesChanged)

    Q_PROPERTY(bool exists READ exists NOTIFY textsChanged)
    Q_PROPERTY(QString name READ name NOTIFY textsChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY textsChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY textsChanged)
    Q_PROPERTY(QString peersText READ peersText NOTIFY textsChanged)
    Q_PROPERTY(QString uploadedText READ uploadedText NOTIFY textsChanged)
    Q_PROPERTY(QString ratioText READ ratioText NOTIFY textsChanged)
    Q_PROPERTY(QString filesText READ filesText NOTIFY textsChanged)
    Q_PROPERTY(QString filesSymbol READ filesSymbol NOTIFY showFilesChanged)
    Q_PROPERTY(QString filesHelp READ filesHelp NOTIFY showFilesChanged)

public:
    explicit DetailShelfPresenter(QObject* parent = nullptr);

    TransferFeed* store() const { return m_store; }
    void setStore(TransferFeed* store);
    const QString& transferID() const { return m_transferID; }
    void setTransferID(const QString& id);
    bool showFiles() const { return m_showFiles; }
    void setShowFiles(bool show);

    // Shows `torrent` directly (what a change of the chosen id in the feed does).
    void setTorrent(const std::optional<TorrentSnapshot>& torrent);

    bool exists() const { return m_torrent.has_value(); }
    QString name() const;
    QString statusText() const;
    QString folderName() const;
    QString peersText() const;
    QString uploadedText() const;
    QString ratioText() const;
    QString filesText() const;
    QString filesSymbol() const;
    QString filesHelp() const;

signals:
    void storeChanged();
    void transferIDChanged();
    void showFilesChanged();
    // One signal serves exists and the texts taken from the snapshot, since a new snapshot can
    // alter several of them at once.
    void textsChanged();

private:
    void reload();
    // orderChanged goes unused, as the order of transfers has no bearing on the texts of one.
    void applyChange(const QStringList& changed, const QStringList& removed, bool orderChanged);

    // Not owned; it turns null when the feed is destroyed, and reload() tests for that before
    // asking it.
    QPointer<TransferFeed> m_store;
    QString m_transferID;
    bool m_showFiles = false;
    // Left empty by reload() when the id is unset or not found, which is what exists() reports.
    std::optional<TorrentSnapshot> m_torrent;
};
