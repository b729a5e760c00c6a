#pragma once

#include <QString>

// The address of a peer's "address:port" text ("1.2.3.4:6881" → "1.2.3.4", "[::1]:51413" →
// "::1"); empty when the text is neither form.
QString peerHostOf(const QString& endpoint);

// The peers and trackers of the transfer the shelf shows, as list models that change row by row
// (a poll never resets them, so the views keep their scroll position). Rows are matched by `id`:
// a peer's address, a tracker's URL.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

struct PeerRow {
    QString id; // address:port
    QString client;
    QString kind;
    QStringList flags;
    qint64 downloadRate = 0;
    qint64 uploadRate = 0;
    double progress = 0;
    friend bool operator==(const PeerRow&, const PeerRow&) = default;
};

struct TrackerRow {
    QString id; // the URL
    int tier = 0;
    QString status; // working, updating, not contacted, error
    QString message;
    int seeds = -1; // -1: not known
    int peers = -1;
    qint64 nextAnnounceIn = -1; // seconds; -1: none due
    friend bool operator==(const TrackerRow&, const TrackerRow&) = default;
};

class PeerListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { AddressRole = Qt::UserRole + 1, ClientRole, KindRole, FlagsRole, DownloadRateRole,
                UploadRateRole, ProgressRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The new list, sorted here by total rate (fastest first, then by address).
    void apply(QList<PeerRow> peers);
    const QList<PeerRow>& rows() const { return m_rows; }

private:
    template <typename Model, typename Row, typename ChangedRoles>
    friend void placeRow(Model&, QList<Row>&, int, const Row&, ChangedRoles);
    QList<PeerRow> m_rows;
};

class TrackerListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { URLRole = Qt::UserRole + 1, TierRole, StatusRole, MessageRole, SeedsRole, PeersRole,
                NextAnnounceInRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // In the engine's order (by tier).
    void apply(const QList<TrackerRow>& trackers);
    const QList<TrackerRow>& rows() const { return m_rows; }

private:
    template <typename Model, typename Row, typename ChangedRoles>
    friend void placeRow(Model&, QList<Row>&, int, const Row&, ChangedRoles);
    QList<TrackerRow> m_rows;
};
