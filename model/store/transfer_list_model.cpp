/*
 * Presents a list of torrent snapshots to Qt views as a flat model, one row per torrent, and gives
 * the same values as maps keyed by name. A role turns into a value in roleValue(): data() calls it
 * for a row, while toMap() and toMapWithoutFiles() call it for a snapshot that need not be in the
 * list. roleNames() supplies the names for the views and the map keys alike. New snapshots enter
 * through apply(), which uses changedRoles() to find what differs in a row. A new role therefore
 * needs a name, a case in roleValue() and a check in changedRoles().
 */
#include "model/store/transfer_list_model.h"

#include "model/engine_error_text.h"
#include "model/store/seeding_goals.h"

#include "model/keyed_rows.h"
#include "model/printable_text.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace {

// Each file becomes a map, so that QML can read its parts by name. The whole list is built anew on
// each call, and a torrent without files gives an empty list.
QVariantList filesValue(const QList<TorrentFile>& files)
{
    QVariantList list;
    list.reserve(files.size());
    for (const TorrentFile& file : files) {
        list.append(QVariantMap{
            {QStringLiteral("index"), file.index},
            {QStringLiteral("name"), file.name},
            {QStringLiteral("size"), file.size},
            {QStringLiteral("completed"), file.completed},
            {QStringLiteral("wanted"), file.wanted},
        });
    }
    return list;
}

} // namespace

int TransferListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a torrent's row, and rows have no children. Answering with the full
    // count there would make a view that walks trees descend without end.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TransferListModel::data(const QModelIndex& index, int role) const
{
    // Turns away an index that is invalid, has a parent, belongs to another model or lies past the
    // current rows, so that the row lookup below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Generic views ask for DisplayRole and get the name in its printable form. changedRoles()
    // reports DisplayRole together with NameRole for this reason.
    if (role == Qt::DisplayRole)
        role = NameRole;
    return roleValue(m_rows[index.row()], role);
}

QVariant TransferListModel::roleValue(const TorrentSnapshot& torrent, int role)
{
    switch (role) {
    case TorrentIDRole: return torrent.id;
    // A name comes from the torrent or the magnet link: no control character is shown as it is.
    case NameRole: return printableText(torrent.name);
    case TransferStateRole: return torrentStateRawValue(torrent.state);
    case TotalBytesRole: return torrent.totalBytes;
    case CompletedBytesRole: return torrent.completedBytes;
    case ProgressRole: return torrent.progress;
    case DownloadRateRole: return torrent.downloadRate;
    case UploadRateRole: return torrent.uploadRate;
    case UploadPeersRole: return torrent.uploadPeers;
    case PeersRole: return torrent.peers;
    case SeedsRole: return torrent.seeds;
    case UploadedBytesRole: return torrent.uploadedBytes;
    case DownloadedBytesRole: return torrent.downloadedBytes;
    case RatioRole: return torrent.ratio;
    case EtaSecondsRole: return torrent.etaSeconds;
    case SavePathRole: return torrent.savePath;
    case AddedAtRole: return torrent.addedAt;
    case FilesRole: return filesValue(torrent.files);
    case ErrorRole: return engineReportText(torrent.error.value_or(QString()));
    case IsRunningRole: return isRunning(torrent);
    case StatusTextRole: return statusText(torrent);
    case ActivityTextRole: return activityText(torrent);
    case SeedGoalKeyRole: return SeedingGoals::goalKey(torrent.seedGoal);
    case DownloadLimitRole: return torrent.downloadLimit;
    case UploadLimitRole: return torrent.uploadLimit;
    default: return {};
    }
}

QHash<int, QByteArray> TransferListModel::roleNames() const
{
    // Built once and shared by later calls. These strings are what delegates bind to and also the
    // keys of the maps, so renaming one affects both.
    static const QHash<int, QByteArray> names = {
        {TorrentIDRole, "torrentID"},
        {NameRole, "name"},
        {TransferStateRole, "transferState"},
        {TotalBytesRole, "totalBytes"},
        {CompletedBytesRole, "completedBytes"},
        {ProgressRole, "progress"},
        {DownloadRateRole, "downloadRate"},
        {UploadRateRole, "uploadRate"},
        {UploadPeersRole, "uploadPeers"},
        {PeersRole, "peers"},
        {SeedsRole, "seeds"},
        {UploadedBytesRole, "uploadedBytes"},
        {DownloadedBytesRole, "downloadedBytes"},
        {RatioRole, "ratio"},
        {EtaSecondsRole, "etaSeconds"},
        {SavePathRole, "savePath"},
        {AddedAtRole, "addedAt"},
        {FilesRole, "files"},
        {ErrorRole, "error"},
        {IsRunningRole, "isRunning"},
        {StatusTextRole, "statusText"},
        {ActivityTextRole, "activityText"},
        {SeedGoalKeyRole, "seedGoalKey"},
        {DownloadLimitRole, "downloadLimit"},
        {UploadLimitRole, "uploadLimit"},
    };
    return names;
}

QVariantMap TransferListModel::toMap(const TorrentSnapshot& torrent)
{
    // roleNames() needs an instance, so an empty model is made once just to read the table. A role
    // without a name there is missing from the map too.
    static const QHash<int, QByteArray> names = TransferListModel().roleNames();
    QVariantMap map;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), roleValue(torrent, it.key()));
    return map;
}

QVariantMap TransferListModel::toMapWithoutFiles(const TorrentSnapshot& torrent)
{
    static const QHash<int, QByteArray> names = TransferListModel().roleNames();
    QVariantMap map;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        // The role is skipped before roleValue() runs, so filesValue() is not called; removing the
        // key from a finished map would already have paid for the list.
        if (it.key() != FilesRole)
            map.insert(QString::fromLatin1(it.value()), roleValue(torrent, it.key()));
    }
    return map;
}

int TransferListModel::rowOf(const QString& id) const
{
    return rowWithID(m_rows, id);
}

// Compares two states of a row field by field and collects the roles to refresh. Equal snapshots
// give an empty list.
QList<int> TransferListModel::changedRoles(const TorrentSnapshot& a, const TorrentSnapshot& b) const
{
    QList<int> roles;
    auto check = [&roles](bool changed, std::initializer_list<int> affected) {
        if (changed)
            roles.append(affected);
    };
    // Derived texts follow the fields they are made of.
    check(a.id != b.id, {TorrentIDRole});
    check(a.name != b.name, {NameRole, Qt::DisplayRole});
    check(a.state != b.state, {TransferStateRole, IsRunningRole});
    check(a.totalBytes != b.totalBytes, {TotalBytesRole});
    check(a.completedBytes != b.completedBytes, {CompletedBytesRole});
    check(a.progress != b.progress, {ProgressRole});
    check(a.downloadRate != b.downloadRate, {DownloadRateRole});
    check(a.uploadRate != b.uploadRate, {UploadRateRole});
    check(a.uploadPeers != b.uploadPeers, {UploadPeersRole});
    check(a.peers != b.peers, {PeersRole});
    check(a.seeds != b.seeds, {SeedsRole});
    check(a.uploadedBytes != b.uploadedBytes, {UploadedBytesRole});
    check(a.downloadedBytes != b.downloadedBytes, {DownloadedBytesRole});
    check(a.ratio != b.ratio, {RatioRole});
    check(a.etaSeconds != b.etaSeconds, {EtaSecondsRole});
    check(a.savePath != b.savePath, {SavePathRole});
    check(a.addedAt != b.addedAt, {AddedAtRole});
    // Views get the files as one value, so a change in a single file reports the whole list.
    check(a.files != b.files, {FilesRole});
    check(a.error != b.error, {ErrorRole});
    check(a.seedGoal != b.seedGoal, {SeedGoalKeyRole});
    check(a.downloadLimit != b.downloadLimit, {DownloadLimitRole});
    check(a.uploadLimit != b.uploadLimit, {UploadLimitRole});
    // The two texts are built and compared only when one of these five fields differs. A change of
    // the download rate alone, say, reports DownloadRateRole and stops there. If either text comes
    // to depend on another field, that field has to join this condition, or views keep the old
    // text.
    if (a.state != b.state || a.uploadPeers != b.uploadPeers || a.uploadRate != b.uploadRate
        || a.seedGoalMet != b.seedGoalMet || a.queuePlace != b.queuePlace) {
        // The texts themselves are compared because a changed field need not change the wording,
        // and an unchanged text needs no refresh.
        if (statusText(a) != statusText(b))
            roles.append(StatusTextRole);
        if (activityText(a) != activityText(b))
            roles.append(ActivityTextRole);
    }
    return roles;
}

void TransferListModel::apply(const QList<TorrentSnapshot>& next)
{
    const auto changed = [this](const TorrentSnapshot& before, const TorrentSnapshot& after) {
        return changedRoles(before, after);
    };
    // Passes m_rows itself and not a copy, along with the model, so the rows and what views are
    // told about them are updated together.
    applyKeyedRows(*this, m_rows, next, changed);
}
