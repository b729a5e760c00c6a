/*
 * Builds the map that describes one torrent, with plain fields copied from the snapshot and
 * derived texts worked out during the call. transferMapWithoutFiles() fills in every key but the
 * file list, and transferMap() adds that list to its result, so the two cannot disagree on the
 * keys they share.
 */
#include "model/store/transfer_map.h"

#include "model/engine_error_text.h"
#include "model/printable_text.h"
#include "model/store/seeding_goals.h"

#include <QVariantList>

namespace {

QVariantList filesValue(const QList<TorrentFile>& files)
{
    QVariantList list;
    // The number of entries is known, so one allocation is enough even for a torrent with very
    // many files.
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

QVariantMap transferMapWithoutFiles(const TorrentSnapshot& torrent)
{
    // The map is a picture of this moment and does not follow the snapshot afterwards. Keys must
    // stay distinct: a repeated one would silently replace the value listed before it.
    return {
        {QStringLiteral("torrentID"), torrent.id},
        // A name comes from the torrent or the magnet link: no control character is shown as it is.
        {QStringLiteral("name"), printableText(torrent.name)},
        {QStringLiteral("transferState"), torrentStateRawValue(torrent.state)},
        {QStringLiteral("totalBytes"), torrent.totalBytes},
        {QStringLiteral("completedBytes"), torrent.completedBytes},
        {QStringLiteral("progress"), torrent.progress},
        {QStringLiteral("downloadRate"), torrent.downloadRate},
        {QStringLiteral("uploadRate"), torrent.uploadRate},
        {QStringLiteral("uploadPeers"), torrent.uploadPeers},
        {QStringLiteral("peers"), torrent.peers},
        {QStringLiteral("seeds"), torrent.seeds},
        {QStringLiteral("uploadedBytes"), torrent.uploadedBytes},
        {QStringLiteral("downloadedBytes"), torrent.downloadedBytes},
        {QStringLiteral("ratio"), torrent.ratio},
        {QStringLiteral("etaSeconds"), torrent.etaSeconds},
        {QStringLiteral("savePath"), torrent.savePath},
        {QStringLiteral("addedAt"), torrent.addedAt},
        {QStringLiteral("error"), engineReportText(torrent.error.value_or(QString()))},
        {QStringLiteral("isRunning"), isRunning(torrent)},
        {QStringLiteral("statusText"), statusText(torrent)},
        {QStringLiteral("activityText"), activityText(torrent)},
        {QStringLiteral("seedGoalKey"), SeedingGoals::goalKey(torrent.seedGoal)},
        {QStringLiteral("downloadLimit"), torrent.downloadLimit},
        {QStringLiteral("uploadLimit"), torrent.uploadLimit},
        {QStringLiteral("category"), torrent.category},
        {QStringLiteral("tags"), QStringList(torrent.tags)},
    };
}

// A new key belongs in transferMapWithoutFiles(), from where it reaches both maps, unless it is as
// costly as the file list.
QVariantMap transferMap(const TorrentSnapshot& torrent)
{
    QVariantMap map = transferMapWithoutFiles(torrent);
    // The key is present even for a torrent without files, with an empty list as its value; in the
    // smaller map it is absent.
    map.insert(QStringLiteral("files"), filesValue(torrent.files));
    return map;
}
