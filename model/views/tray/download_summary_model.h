#pragma once

#include "model/torrent_snapshot.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

// The rows of the tray's summary: the downloading transfers in list order, with their texts ready
// to show. Each applied list updates the rows with removals, inserts, moves and dataChanged, never
// a reset, so an open summary keeps its scroll position while the snapshots arrive. Also carries
// the header's count and the footer's session rates.
class DownloadSummaryModel : public QAbstractListModel {
    Q_OBJECT

    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)
    Q_PROPERTY(QString downloadRateText READ downloadRateText NOTIFY ratesChanged)
    Q_PROPERTY(QString uploadRateText READ uploadRateText NOTIFY ratesChanged)
    Q_PROPERTY(QString pauseHelp READ pauseHelp CONSTANT)

public:
    enum Role {
        TorrentIDRole = Qt::UserRole + 1,
        NameRole,
        FindsMetadataRole,
        ProgressRole,
        PercentTextRole,
        RateTextRole,
        RemainingTextRole,
        PauseNameRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Takes the store's whole list; only the downloading transfers become rows.
    void setTorrents(const QList<TorrentSnapshot>& torrents);
    // The session's rates, shown in the footer.
    void setSessionRates(qint64 downloadRate, qint64 uploadRate);

    const QList<TorrentSnapshot>& rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    QString countText() const;
    QString downloadRateText() const;
    QString uploadRateText() const;
    QString pauseHelp() const;

signals:
    void countChanged();
    void ratesChanged();

private:
    qsizetype findRow(const QString& id, qsizetype from) const;

    QList<TorrentSnapshot> m_rows;
    qint64 m_downloadRate = 0;
    qint64 m_uploadRate = 0;
};
