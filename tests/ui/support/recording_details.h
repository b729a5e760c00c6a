#pragma once

// A stand-in for TransferDetails in the view tests and screens: AbstractTransferDetails backed by
// the real peer and tracker list models, filled from sample rows; the calls the views make are
// recorded ("addTracker:<url>").

#include "model/abstract_transfer_details.h"
#include "model/file_pieces.h"
#include "model/transfer_detail_rows.h"

#include <QBitArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class RecordingDetails : public AbstractTransferDetails {
    Q_OBJECT
    Q_PROPERTY(QStringList testCalls READ testCalls NOTIFY testCallsChanged)

public:
    explicit RecordingDetails(QObject* parent = nullptr);

    const QString& transferID() const override { return m_transferID; }
    void setTransferID(const QString& id) override;
    const QString& section() const override { return m_section; }
    void setSection(const QString& section) override;
    PeerListModel* peers() override { return &m_peers; }
    TrackerListModel* trackers() override { return &m_trackers; }
    bool downloadInOrder() const override { return m_downloadInOrder; }
    qint64 blockedPeers() const override { return 2; }
    int pieceCount() const override { return int(m_pieces.size()); }
    const QBitArray& pieces() const override { return m_pieces; }
    int selectedFile() const override { return m_selectedFile; }
    int emphasisFirst() const override
    {
        return m_emphasis.kind == FilePieces::Kind::span ? m_emphasis.span.first : -1;
    }
    int emphasisLast() const override { return m_emphasis.kind == FilePieces::Kind::span ? m_emphasis.span.last : -1; }
    // As TransferDetails words it, from the sample's pieces and file ranges.
    QString piecesCaption() const override;
    void selectFile(int index, const QString& name) override;
    const QStringList& testCalls() const { return m_calls; }

    void addTracker(const QString& url) override;
    void removeTracker(const QString& url) override;
    void announceNow() override;
    void banPeer(const QString& endpoint) override;
    void setDownloadInOrder(bool inOrder) override;
    void setDownloadInOrderFor(const QString& id, bool inOrder) override;
    QList<qreal> rateSamples(const QString& id) const override;

    // Sample peers, trackers (one of each status), pieces (1,800: twelve files of 150 each) and
    // ten minutes of rates.
    Q_INVOKABLE void fillSample();
    // What the engine would answer after a change.
    Q_INVOKABLE void setTestDownloadInOrder(bool inOrder);

signals:
    void testCallsChanged();

private:
    void record(const QString& call);
    void updateEmphasis();

    QString m_transferID;
    QString m_section;
    PeerListModel m_peers;
    TrackerListModel m_trackers;
    bool m_downloadInOrder = false;
    QBitArray m_pieces;
    QList<QPair<int, int>> m_fileRanges;
    int m_selectedFile = -1;
    QString m_selectedFileName;
    FilePieces m_emphasis;
    QHash<QString, QList<qreal>> m_histories; // "" for all transfers
    QStringList m_calls;
};
