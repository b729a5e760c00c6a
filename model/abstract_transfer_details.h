#pragma once

#include "model/transfer_detail_rows.h"

#include <QBitArray>
#include <QList>
#include <QObject>
#include <QString>

// What the detail shelf's sections read and call inside the transfer it shows: its peers,
// trackers and pieces, the rate graphs' samples, the current file of the file list. TransferDetails
// (model/store/) is the real one; view tests hand in stand-ins. Everything is pure virtual, so a
// stand-in that misses a member does not compile, and the signals are declared here only.
class AbstractTransferDetails : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString transferID READ transferID WRITE setTransferID NOTIFY transferIDChanged)
    // "peers", "trackers", "pieces", "activity", or anything else (the files, none) for no details.
    Q_PROPERTY(QString section READ section WRITE setSection NOTIFY sectionChanged)
    Q_PROPERTY(PeerListModel* peers READ peers CONSTANT)
    Q_PROPERTY(TrackerListModel* trackers READ trackers CONSTANT)
    Q_PROPERTY(bool downloadInOrder READ downloadInOrder NOTIFY detailsChanged)
    // Connections refused by the IP filter or a ban since Kelvor started, over all transfers.
    Q_PROPERTY(qint64 blockedPeers READ blockedPeers NOTIFY detailsChanged)
    Q_PROPERTY(int pieceCount READ pieceCount NOTIFY detailsChanged)
    Q_PROPERTY(QBitArray pieces READ pieces NOTIFY detailsChanged)
    // The file that is current in the file list (libtorrent's file index), -1 for none; it stays
    // while other sections show, and goes with the transfer.
    Q_PROPERTY(int selectedFile READ selectedFile NOTIFY selectedFileChanged)
    // The pieces of that file, -1 for both when it holds none or none is current, and the line
    // under the piece bar.
    Q_PROPERTY(int emphasisFirst READ emphasisFirst NOTIFY piecesCaptionChanged)
    Q_PROPERTY(int emphasisLast READ emphasisLast NOTIFY piecesCaptionChanged)
    Q_PROPERTY(QString piecesCaption READ piecesCaption NOTIFY piecesCaptionChanged)

public:
    explicit AbstractTransferDetails(QObject* parent = nullptr);
    ~AbstractTransferDetails() override;

    virtual const QString& transferID() const = 0;
    virtual void setTransferID(const QString& id) = 0;
    virtual const QString& section() const = 0;
    virtual void setSection(const QString& section) = 0;
    virtual PeerListModel* peers() = 0;
    virtual TrackerListModel* trackers() = 0;
    virtual bool downloadInOrder() const = 0;
    virtual qint64 blockedPeers() const = 0;
    virtual int pieceCount() const = 0;
    virtual const QBitArray& pieces() const = 0;
    virtual int selectedFile() const = 0;
    virtual int emphasisFirst() const = 0;
    virtual int emphasisLast() const = 0;
    virtual QString piecesCaption() const = 0;

    // `index` -1 for none; `name` is the file's whole name, as the caption shows its last part.
    Q_INVOKABLE virtual void selectFile(int index, const QString& name) = 0;
    // A history as the graph draws it: download and upload of each sample in turn, oldest first;
    // the empty id for all transfers. Empty for a transfer without a history.
    Q_INVOKABLE virtual QList<qreal> rateSamples(const QString& id) const = 0;

    Q_INVOKABLE virtual void addTracker(const QString& url) = 0;
    Q_INVOKABLE virtual void removeTracker(const QString& url) = 0;
    Q_INVOKABLE virtual void announceNow() = 0;
    // Bans the peer at this address ("1.2.3.4:6881", "[::1]:51413") for the rest of the session:
    // its connections end and it is refused from then on, in every transfer.
    Q_INVOKABLE virtual void banPeer(const QString& endpoint) = 0;
    Q_INVOKABLE virtual void setDownloadInOrder(bool inOrder) = 0;
    Q_INVOKABLE virtual void setDownloadInOrderFor(const QString& id, bool inOrder) = 0;

signals:
    void transferIDChanged();
    void sectionChanged();
    void detailsChanged();
    void selectedFileChanged();
    void piecesCaptionChanged();
    void historyChanged();
};
