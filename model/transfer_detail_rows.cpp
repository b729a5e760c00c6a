/*
 * Feeds the peer and tracker views by turning each new list into row changes instead of a model
 * reset. apply() gives every wanted position to placeRow() with a lambda naming the roles that
 * differ, then cuts off the rows past the new end. The views read the result from m_rows through
 * data(), under the names roleNames() gives. Peers are sorted first, while trackers keep the order
 * they come in.
 */
#include "model/transfer_detail_rows.h"

#include "model/keyed_rows.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

// The engine's words for a peer's flags, in the user's language.
constexpr std::array peerFlagWords = {
    QT_TRANSLATE_NOOP("PeerFlags", "outgoing"),
    QT_TRANSLATE_NOOP("PeerFlags", "incoming"),
    QT_TRANSLATE_NOOP("PeerFlags", "encrypted"),
    QT_TRANSLATE_NOOP("PeerFlags", "seed"),
    QT_TRANSLATE_NOOP("PeerFlags", "has pieces we want"),
    QT_TRANSLATE_NOOP("PeerFlags", "choking us"),
    QT_TRANSLATE_NOOP("PeerFlags", "wants our pieces"),
    QT_TRANSLATE_NOOP("PeerFlags", "choked by us"),
    QT_TRANSLATE_NOOP("PeerFlags", "snubbed"),
    QT_TRANSLATE_NOOP("PeerFlags", "on parole"),
};

// Translates the words found in the table and passes others through as they came, so an unfamiliar
// flag still shows.
QString flagsText(const QStringList& flags)
{
    QStringList words;
    for (const QString& flag : flags) {
        // The match is exact and case-sensitive: "seed" is known, "Seed" is not.
        const bool known = std::any_of(peerFlagWords.begin(), peerFlagWords.end(),
                                       [&](const char* word) { return flag == QLatin1String(word); });
        // The temporary from toUtf8() lives until the end of the statement, so its pointer holds
        // for the whole translate() call.
        words << (known ? QCoreApplication::translate("PeerFlags", flag.toUtf8().constData()) : flag);
    }
    return words.join(QStringLiteral(", "));
}

} // namespace

QString peerHostOf(const QString& endpoint)
{
    // `close > 1` turns away both a missing bracket (-1) and empty brackets (1). For "[::1]:51413"
    // it is 4, and mid(1, 3) gives "::1".
    if (endpoint.startsWith(QLatin1Char('['))) {
        const qsizetype close = endpoint.indexOf(QLatin1Char(']'));
        return close > 1 ? endpoint.mid(1, close - 1) : QString();
    }
    // Exactly one colon is accepted, and not at the start. A bare "fe80::1" has its first colon at
    // 4 and its last at 5, so it gives an empty result rather than a cut address.
    const qsizetype colon = endpoint.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0 || endpoint.indexOf(QLatin1Char(':')) != colon)
        return {};
    return endpoint.left(colon);
}

int PeerListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PeerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const PeerRow& row = m_rows[index.row()];
    switch (role) {
    case AddressRole:
        return row.id;
    case ClientRole:
        return row.client;
    case KindRole:
        return row.kind;
    // The row keeps the raw words and they are translated on each read, so apply() compares flags
    // independently of the language.
    case FlagsRole: return flagsText(row.flags);
    case DownloadRateRole:
        return row.downloadRate;
    case UploadRateRole:
        return row.uploadRate;
    case ProgressRole:
        return row.progress;
    default:
        return {};
    }
}

QHash<int, QByteArray> PeerListModel::roleNames() const
{
    return {{AddressRole, "address"}, {ClientRole, "client"}, {KindRole, "kind"}, {FlagsRole, "flags"},
            {DownloadRateRole, "downloadRate"}, {UploadRateRole, "uploadRate"}, {ProgressRole, "progress"}};
}

// Taken by value because the list is sorted in place.
void PeerListModel::apply(QList<PeerRow> peers)
{
    // Equal totals fall back to the id, so such peers do not swap places between polls: 300 + 0
    // and 100 + 200 tie at 300.
    std::stable_sort(peers.begin(), peers.end(), [](const PeerRow& a, const PeerRow& b) {
        const qint64 rateA = a.downloadRate + a.uploadRate, rateB = b.downloadRate + b.uploadRate;
        return rateA != rateB ? rateA > rateB : a.id < b.id;
    });
    for (int row = 0; row < peers.size(); ++row) {
        // The id has no test because rows are matched by it. A field newly offered by data() needs
        // a test here, or its change goes unreported.
        placeRow(*this, m_rows, row, peers[row], [](const PeerRow& now, const PeerRow& wanted) {
            QList<int> roles;
            if (now.client != wanted.client)
                roles << ClientRole;
            if (now.kind != wanted.kind)
                roles << KindRole;
            if (now.flags != wanted.flags)
                roles << FlagsRole;
            if (now.downloadRate != wanted.downloadRate)
                roles << DownloadRateRole;
            if (now.uploadRate != wanted.uploadRate)
                roles << UploadRateRole;
            if (now.progress != wanted.progress)
                roles << ProgressRole;
            return roles;
        });
    }
    // The range is inclusive and must be announced before the erase: going from 5 rows to 3
    // removes rows 3 to 4. An empty list removes them all.
    if (m_rows.size() > peers.size()) {
        beginRemoveRows({}, int(peers.size()), int(m_rows.size()) - 1);
        m_rows.erase(m_rows.begin() + peers.size(), m_rows.end());
        endRemoveRows();
    }
}

int TrackerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TrackerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TrackerRow& row = m_rows[index.row()];
    switch (role) {
    case URLRole:
        return row.id;
    case TierRole:
        return row.tier;
    case StatusRole:
        return row.status;
    case MessageRole:
        return row.message;
    case SeedsRole:
        // An unknown count goes out as -1; putting it into words is left to whoever reads the
        // role.
        return row.seeds;
    case PeersRole:
        return row.peers;
    case NextAnnounceInRole:
        return row.nextAnnounceIn;
    default:
        return {};
    }
}

QHash<int, QByteArray> TrackerListModel::roleNames() const
{
    return {{URLRole, "url"}, {TierRole, "tier"}, {StatusRole, "status"}, {MessageRole, "message"},
            {SeedsRole, "seeds"}, {PeersRole, "peers"}, {NextAnnounceInRole, "nextAnnounceIn"}};
}

void TrackerListModel::apply(const QList<TrackerRow>& trackers)
{
    for (int row = 0; row < trackers.size(); ++row) {
        placeRow(*this, m_rows, row, trackers[row], [](const TrackerRow& now, const TrackerRow& wanted) {
            QList<int> roles;
            if (now.tier != wanted.tier)
                roles << TierRole;
            if (now.status != wanted.status)
                roles << StatusRole;
            if (now.message != wanted.message)
                roles << MessageRole;
            if (now.seeds != wanted.seeds)
                roles << SeedsRole;
            if (now.peers != wanted.peers)
                roles << PeersRole;
            if (now.nextAnnounceIn != wanted.nextAnnounceIn)
                roles << NextAnnounceInRole;
            return roles;
        });
    }
    // The check also keeps an empty range from being announced: with 4 rows held and 4 wanted, it
    // would run from 4 to 3.
    if (m_rows.size() > trackers.size()) {
        beginRemoveRows({}, int(trackers.size()), int(m_rows.size()) - 1);
        m_rows.erase(m_rows.begin() + trackers.size(), m_rows.end());
        endRemoveRows();
    }
}
