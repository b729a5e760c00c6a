#pragma once

// What the detail shelf shows inside one transfer beyond the snapshot: its peers, trackers and
// pieces, asked of the engine once a poll and only while a section that shows them is open, and
// the rate history of that transfer and of all transfers, kept from the snapshots the store
// receives anyway.

#include "engine/detail_kinds.h"
#include "engine/engine_error.h"
#include "model/abstract_transfer_details.h"
#include "model/file_pieces.h"
#include "model/rate_history.h"
#include "model/transfer_detail_rows.h"
#include "model/store/work_result.h"

#include <QBitArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>

class KLVTorrentEngine;
class TorrentStore;

// The engine's details decoded (on the engine's thread).
struct TransferDetailsData {
    QString id;
    bool downloadInOrder = false;
    // Connections refused by the IP filter or a ban, over the whole session.
    qint64 blockedPeers = 0;
    bool hasPeers = false, hasTrackers = false, hasPieces = false;
    QList<PeerRow> peers;
    QList<TrackerRow> trackers;
    QBitArray pieces;
    QList<QPair<int, int>> fileRanges; // first and last piece per file; -1 for none
};

// Decodes transferDetailsJSON's text; none when it is not that document.
std::optional<TransferDetailsData> decodeTransferDetails(const QByteArray& json);

class TransferDetails : public AbstractTransferDetails {
    Q_OBJECT

public:
    explicit TransferDetails(TorrentStore& store, QObject* parent = nullptr);

    const QString& transferID() const override { return m_transferID; }
    void setTransferID(const QString& id) override;
    const QString& section() const override { return m_section; }
    void setSection(const QString& section) override;
    PeerListModel* peers() override { return &m_peers; }
    TrackerListModel* trackers() override { return &m_trackers; }
    bool downloadInOrder() const override { return m_downloadInOrder; }
    qint64 blockedPeers() const override { return m_blockedPeers; }
    int pieceCount() const override { return int(m_pieces.size()); }
    const QBitArray& pieces() const override { return m_pieces; }
    const QList<QPair<int, int>>& fileRanges() const { return m_fileRanges; }
    int selectedFile() const override { return m_selectedFile; }
    int emphasisFirst() const override
    {
        return m_emphasis.kind == FilePieces::Kind::span ? m_emphasis.span.first : -1;
    }
    int emphasisLast() const override { return m_emphasis.kind == FilePieces::Kind::span ? m_emphasis.span.last : -1; }
    QString piecesCaption() const override { return m_piecesCaption; }
    void selectFile(int index, const QString& name) override;
    // What the engine is asked for in the current section.
    DetailKinds kinds() const;

    // All transfers (the status bar's rates), and one transfer's; null for a transfer that has not
    // moved in the last ten minutes.
    const RateHistory& totalHistory() const { return m_total; }
    const RateHistory* historyOf(const QString& id) const;
    QList<qreal> rateSamples(const QString& id) const override;

    void addTracker(const QString& url) override;
    void removeTracker(const QString& url) override;
    void announceNow() override;
    void banPeer(const QString& endpoint) override;
    void setDownloadInOrder(bool inOrder) override;
    void setDownloadInOrderFor(const QString& id, bool inOrder) override;

    // The details apply just handled, for tests and benchmarks.
    void applyDetails(const TransferDetailsData& details);
    // One poll's work as the store's snapshot triggers it.
    void onSnapshot();

signals:
    // After each answer from the engine has been applied (or refused).
    void detailsUpdated();

private:
    // Asks for the details unless nothing is shown or a request is still out.
    void onSnapshotFetchOnly();
    // Drops histories of transfers not in `present` (when given) and those idle all along.
    void pruneIdleHistories();
    // fetch() and act() are started through launch(), which shows an exception out of them the way
    // the store shows its own.
    void launch(QCoro::Task<> task);
    void reportUnexpected(const std::exception_ptr& failure);
    QCoro::Task<> fetch();
    QFuture<WorkResult<TransferDetailsData>> detailsJob(std::string id, DetailKinds asked);
    QFuture<WorkDone> actionJob(std::string id,
                                std::function<bool(KLVTorrentEngine&, const std::string&, EngineError*)> body);
    QCoro::Task<> act(QString id, std::function<bool(KLVTorrentEngine&, const std::string&, EngineError*)> body);
    void clear();
    void updateEmphasis();

    TorrentStore& m_store;
    QString m_transferID;
    QString m_section;
    PeerListModel m_peers;
    TrackerListModel m_trackers;
    bool m_downloadInOrder = false;
    qint64 m_blockedPeers = 0;
    QBitArray m_pieces;
    QList<QPair<int, int>> m_fileRanges;
    int m_selectedFile = -1;
    QString m_selectedFileName;
    FilePieces m_emphasis;
    QString m_piecesCaption = ::piecesCaption(0, {}, {});
    QSet<QString> m_changedSincePoll; // the transfers changes named since the last poll
    bool m_fetching = false; // one request at a time: a slow engine is not asked again meanwhile
    RateHistory m_total;
    QHash<QString, RateHistory> m_histories;
};
