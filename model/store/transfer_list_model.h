#pragma once

#include "model/torrent_snapshot.h"

#include <QAbstractListModel>
#include <QSet>
#include <QList>

// The store's transfers for list views: one row per transfer, in the store's order. Each applied
// list updates the rows with inserts, removals, moves and dataChanged for the roles that changed,
// never a reset, so a view keeps its scroll position, delegates and selection.
//
// One role per TorrentSnapshot field, named as the field except `torrentID` (QML reserves `id`)
// and `transferState` (the state's raw text; Item already has a `state`). `files` is a list of
// maps {index, name, size, completed, wanted}; `error` is empty when there is none. Three derived
// roles follow the fields: isRunning, statusText, activityText.
class TransferListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        TorrentIDRole = Qt::UserRole + 1,
        NameRole,
        TransferStateRole,
        TotalBytesRole,
        CompletedBytesRole,
        ProgressRole,
        DownloadRateRole,
        UploadRateRole,
        UploadPeersRole,
        PeersRole,
        SeedsRole,
        UploadedBytesRole,
        DownloadedBytesRole,
        RatioRole,
        EtaSecondsRole,
        SavePathRole,
        AddedAtRole,
        FilesRole,
        ErrorRole,
        IsRunningRole,
        StatusTextRole,
        ActivityTextRole,
        SeedGoalKeyRole,
        DownloadLimitRole,
        UploadLimitRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to `next` (ids unique) with the smallest signals described above.
    void apply(const QList<TorrentSnapshot>& next);

    const QList<TorrentSnapshot>& rows() const { return m_rows; }
    Q_INVOKABLE int rowOf(const QString& id) const;

    // A transfer as a map keyed by the role names (what the views get for one transfer).
    static QVariantMap toMap(const TorrentSnapshot& torrent);
    // toMap without "files": a list of every file as maps costs tens of milliseconds at 100,000
    // files, and views that only show a transfer's facts read it on every poll.
    static QVariantMap toMapWithoutFiles(const TorrentSnapshot& torrent);
    static QVariant roleValue(const TorrentSnapshot& torrent, int role);

private:
    template <typename Model, typename Row, typename ChangedRoles>
    friend void placeRow(Model& model, QList<Row>& rows, int row, const Row& wanted, ChangedRoles changedRoles);
    template <typename Model, typename Row, typename ChangedRoles>
    friend bool applyKeyedRows(Model& model, QList<Row>& rows, const QList<Row>& next, ChangedRoles changedRoles);

    QList<int> changedRoles(const TorrentSnapshot& before, const TorrentSnapshot& after) const;

    QList<TorrentSnapshot> m_rows;
};
