/*
 * Turns the store's list into rows for the downloading transfers and edits the current rows step
 * by step until they match. Rows hold whole snapshots, and data formats them at the moment a view
 * asks. The session rates are kept beside the rows and signalled separately, so a new rate does
 * not touch any row.
 */
#include "model/views/tray/download_summary_model.h"

#include "model/views/tray/download_status.h"
#include "model/formatting.h"
#include "model/printable_text.h"

#include <QSet>

int DownloadSummaryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DownloadSummaryModel::data(const QModelIndex& index, int role) const
{
    // Also rejects an index that belongs to another model or lies past the last row, so at() below
    // gets an existing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TorrentSnapshot& torrent = m_rows.at(index.row());
    switch (role) {
    case TorrentIDRole: return torrent.id;
    case Qt::DisplayRole:
    case NameRole: return printableText(torrent.name);
    case FindsMetadataRole: return summaryFindsMetadata(torrent);
    case ProgressRole: return summaryProgress(torrent);
    case PercentTextRole: return summaryPercentText(torrent);
    case RateTextRole: return summaryRateText(torrent);
    case RemainingTextRole: return summaryRemainingText(torrent);
    case PauseNameRole: return summaryPauseName(torrent);
    default: return {};
    }
}

QHash<int, QByteArray> DownloadSummaryModel::roleNames() const
{
    return {
        {TorrentIDRole, "torrentID"},
        {NameRole, "name"},
        {FindsMetadataRole, "findsMetadata"},
        {ProgressRole, "progress"},
        {PercentTextRole, "percentText"},
        {RateTextRole, "rateText"},
        {RemainingTextRole, "remainingText"},
        {PauseNameRole, "pauseName"},
    };
}

// Starts at `from` so that setTorrents does not match a row it has already placed; -1 means not
// found.
qsizetype DownloadSummaryModel::findRow(const QString& id, qsizetype from) const
{
    for (qsizetype row = from; row < m_rows.size(); ++row) {
        if (m_rows.at(row).id == id)
            return row;
    }
    return -1;
}

// Removes first, then settles the rows from the top. With rows A, B, C and a new list C, A, D: B
// goes, C moves from 1 to 0, A is already in place at 1, and D is inserted at 2. This relies on
// ids being unique within the list.
void DownloadSummaryModel::setTorrents(const QList<TorrentSnapshot>& torrents)
{
    const QList<TorrentSnapshot> next = downloadingTransfers(torrents);
    const qsizetype before = m_rows.size();

    QSet<QString> nextIDs;
    for (const TorrentSnapshot& torrent : next)
        nextIDs.insert(torrent.id);
    // Bottom-up, so the rows still to look at keep their numbers.
    for (qsizetype row = m_rows.size() - 1; row >= 0; --row) {
        if (nextIDs.contains(m_rows.at(row).id))
            continue;
        beginRemoveRows({}, int(row), int(row));
        m_rows.removeAt(row);
        endRemoveRows();
    }

    for (qsizetype row = 0; row < next.size(); ++row) {   // rows [0, row) already match `next`
        const qsizetype at = findRow(next.at(row).id, row);
        if (at < 0) {
            beginInsertRows({}, int(row), int(row));
            m_rows.insert(row, next.at(row));
            endInsertRows();
            continue;
        }
        if (at != row) {
            // The row found is always below its target, so rows only move up. For such a move Qt's
            // destination row and QList::move's target index are the same number.
            beginMoveRows({}, int(at), int(at), {}, int(row));
            m_rows.move(at, row);
            endMoveRows();
        }
        // Compares the whole snapshot and names no roles, which tells views that any role of the
        // row may have changed.
        if (!(m_rows.at(row) == next.at(row))) {
            m_rows[row] = next.at(row);
            emit dataChanged(index(int(row)), index(int(row)));
        }
    }

    // Only the net size counts: one transfer removed and another inserted leaves the count as it
    // was and emits nothing.
    if (m_rows.size() != before)
        emit countChanged();
}

void DownloadSummaryModel::setSessionRates(qint64 downloadRate, qint64 uploadRate)
{
    if (downloadRate == m_downloadRate && uploadRate == m_uploadRate)
        return;
    m_downloadRate = downloadRate;
    m_uploadRate = uploadRate;
    emit ratesChanged();
}

QString DownloadSummaryModel::countText() const
{
    return downloadingCountText(m_rows.size());
}

QString DownloadSummaryModel::downloadRateText() const
{
    return rateText(m_downloadRate);
}

QString DownloadSummaryModel::uploadRateText() const
{
    return rateText(m_uploadRate);
}

QString DownloadSummaryModel::pauseHelp() const
{
    return summaryPauseHelp();
}
