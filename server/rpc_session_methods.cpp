// session-get, session-set, session-stats, session-close and free-space.

#include "server/rpc_folder.h"
#include "server/rpc_network_session.h"
#include "server/rpc_responder.h"
#include "server/rpc_service.h"

#include "engine/session_settings.h"
#include "model/store/alternative_speeds.h"
#include "model/store/network_preferences.h"
#include "model/store/torrent_store.h"

#include "kelvor_version.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QStorageInfo>
#include <QTimer>

#include <cmath>

namespace {

// Rounds up, so that a small rate does not show as 0: 1 and 1000 both give 1, 1001 gives 2, and 0
// stays 0.
qint64 kilobytes(qint64 bytesPerSecond)
{
    return (bytesPerSecond + 999) / 1000;
}

// A limit as the engine holds it, in kB/s as the protocol speaks it.
qint64 limitKilobytes(const SpeedLimit& limit)
{
    // Rounded to whole bytes first, then up to the next kB: a limit that comes to 1500 bytes/s is
    // reported as 2.
    return kilobytes(qint64(std::llround(limit.value * double(speedUnitBytesPerSecond(limit.unit)))));
}

// Tells clients how to scale the numbers they get. The speed base of 1000 must agree with the
// divisor in kilobytes(); only memory counts in 1024.
QJsonObject units()
{
    return {
        {QStringLiteral("speed-units"), QJsonArray{"kB/s", "MB/s", "GB/s", "TB/s"}},
        {QStringLiteral("speed-bytes"), 1000},
        {QStringLiteral("size-units"), QJsonArray{"kB", "MB", "GB", "TB"}},
        {QStringLiteral("size-bytes"), 1000},
        {QStringLiteral("memory-units"), QJsonArray{"KiB", "MiB", "GiB", "TiB"}},
        {QStringLiteral("memory-bytes"), 1024},
    };
}

} // namespace

// Serves both directions: session-get answers from it, and session-set compares against it. A key
// added here is therefore also accepted by session-set when it comes back with the same value.
QJsonObject RpcService::sessionValues() const
{
    const SpeedLimits& limits = m_store.limits();
    // The store has one default goal of one kind, so "seedRatioLimited" and
    // "idle-seeding-limit-enabled" are never both true. The number of a kind not in use is given
    // as 2.0 or 30, and session-set takes that 2.0 when the ratio is switched on without a number.
    const SeedingGoal& goal = m_store.seedingGoals()->defaultGoal();
    const DownloadQueue& queue = *m_store.downloadQueue();
    QJsonObject values{
        {QStringLiteral("version"), QStringLiteral("4.1.0 (Kelvor " KELVOR_VERSION ")")},
        {QStringLiteral("rpc-version"), 18},
        {QStringLiteral("rpc-version-minimum"), 14},
        {QStringLiteral("rpc-version-semver"), QStringLiteral("6.0.0")},
        {QStringLiteral("session-id"), m_sessionID},
        {QStringLiteral("download-dir"), m_store.defaultDownloadDirectory()},
        {QStringLiteral("speed-limit-down"), limitKilobytes(limits.download)},
        {QStringLiteral("speed-limit-down-enabled"), limits.download.enabled},
        {QStringLiteral("speed-limit-up"), limitKilobytes(limits.upload)},
        {QStringLiteral("speed-limit-up-enabled"), limits.upload.enabled},
        {QStringLiteral("download-queue-enabled"), queue.enabled()},
        {QStringLiteral("download-queue-size"), queue.count()},
        {QStringLiteral("seedRatioLimited"), goal.kind == SeedingGoal::Kind::ratio},
        {QStringLiteral("seedRatioLimit"), goal.kind == SeedingGoal::Kind::ratio ? goal.ratio : 2.0},
        {QStringLiteral("idle-seeding-limit-enabled"), goal.kind == SeedingGoal::Kind::time},
        {QStringLiteral("idle-seeding-limit"), goal.kind == SeedingGoal::Kind::time ? qint64(goal.minutes) : 30},
        {QStringLiteral("start-added-torrents"), m_startAdded},
        {QStringLiteral("incomplete-dir-enabled"), false},
        {QStringLiteral("seed-queue-enabled"), false},
        {QStringLiteral("queue-stalled-enabled"), false},
        {QStringLiteral("units"), units()},
        // What the engine does and has no switch for; a settings page that sends it back
        // unchanged is answered with success.
        {QStringLiteral("utp-enabled"), true},
        {QStringLiteral("rename-partial-files"), false},
        {QStringLiteral("blocklist-enabled"), false},
        {QStringLiteral("blocklist-size"), 0},
        {QStringLiteral("blocklist-url"), QString()},
        {QStringLiteral("config-dir"), QString()},
    };
    const QJsonObject network = rpcNetworkValues(m_store.network()->values(), *m_store.alternativeSpeeds());
    // Inserted last, so a network value replaces one of the same name from the list above.
    for (auto it = network.begin(); it != network.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

void RpcService::sessionGet(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    QJsonObject values = sessionValues();
    const QJsonValue fields = arguments.value(QLatin1String("fields"));
    // A list narrows the answer, and an empty list gives an empty object. Leaving "fields" out
    // gives everything, but an explicit null is refused.
    if (fields.isArray()) {
        QJsonObject chosen;
        for (const QJsonValue& field : fields.toArray()) {
            const QString name = field.toString();
            // A name that is not known is left out rather than failing the request, so clients may
            // ask for values of other servers.
            if (values.contains(name))
                chosen.insert(name, values.value(name));
        }
        values = chosen;
    } else if (!fields.isUndefined()) {
        return responder->fail(QStringLiteral("\"fields\" must be a list of names."));
    }
    responder->succeed(values);
}

// Works in two passes. The loop only reads the request into local copies and optionals and
// collects complaints; the setters run after all checks have passed. A new key must follow this
// split, or a refused request would leave half of its changes behind. An optional without a value
// means the request did not touch that setting.
void RpcService::sessionSet(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    const QJsonObject current = sessionValues();
    SpeedLimits limits = m_store.limits();
    bool limitsChanged = false;
    std::optional<QString> folder;
    std::optional<bool> queueEnabled;
    std::optional<bool> startAdded;
    std::optional<int> queueSize;
    std::optional<SeedingGoal> goal;
    RpcNetworkChange network;
    const SeedingGoal currentGoal = m_store.seedingGoals()->defaultGoal();
    QStringList refused;

    // Takes a rate in kB/s into one of the two limits, replacing its unit as well. 2.6 is stored
    // as 3 kB/s; 0 and 0.4 are accepted but leave the old value in place. A value that is not a
    // number, is negative or is above the maximum is refused.
    const auto rate = [&](const QJsonValue& value, SpeedLimit& limit, const QString& key) {
        const double kB = value.toDouble(-1);
        if (!value.isDouble() || kB < 0 || kB > double(SpeedLimit::maximumBytesPerSecond) / 1000) {
            refused << QStringLiteral("%1 must be a rate in kB/s.").arg(key);
            return;
        }
        // The protocol allows 0 for "no rate"; the engine keeps its last valid value instead.
        if (kB >= 1) {
            limit.value = std::round(kB);
            limit.unit = SpeedUnit::kilobytes;
        }
        // Also set when the value was kept, so the limits still pass through the validity check
        // and the setter.
        limitsChanged = true;
    };
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        // Asked first: a key it takes is not tried against the branches below. It gets `refused`
        // too, so its complaints join the same all-or-nothing check.
        if (takeRpcNetworkValue(key, value, network, refused)) {
            // A network preference or the alternative speeds: kept below with the rest.
        } else if (key == QLatin1String("download-dir")) {
            // A value that is not a string arrives here as an empty path and is judged as one.
            if (const auto problem = remoteFolderProblem(value.toString()))
                refused << *problem;
            else
                folder = value.toString();
        } else if (key == QLatin1String("speed-limit-down")) {
            rate(value, limits.download, key);
        } else if (key == QLatin1String("speed-limit-up")) {
            rate(value, limits.upload, key);
        } else if (key == QLatin1String("speed-limit-down-enabled") && remoteFlag(value)) {
            // The flag branches match only if the value can be read as a flag. Otherwise the key
            // falls through to the last two branches, where it is refused unless it equals the
            // present value.
            limits.download.enabled = *remoteFlag(value);
            limitsChanged = true;
        } else if (key == QLatin1String("speed-limit-up-enabled") && remoteFlag(value)) {
            limits.upload.enabled = *remoteFlag(value);
            limitsChanged = true;
        } else if (key == QLatin1String("start-added-torrents") && remoteFlag(value)) {
            startAdded = *remoteFlag(value);
        } else if (key == QLatin1String("download-queue-enabled") && remoteFlag(value)) {
            queueEnabled = *remoteFlag(value);
        } else if (key == QLatin1String("download-queue-size") && value.isDouble()) {
            const double size = value.toDouble();
            // Range and wholeness are tested before the cast to int: 3 passes, 0 and 2.5 are
            // refused.
            if (size < 1 || size > DownloadQueue::maximumCount || size != std::floor(size))
                refused << QStringLiteral("download-queue-size must be a whole number from 1 to %1.")
                               .arg(DownloadQueue::maximumCount);
            else
                queueSize = int(size);
        } else if (key == QLatin1String("seedRatioLimited") && remoteFlag(value)) {
            // Switched on alone, it takes the ratio session-get shows. If "seedRatioLimit" has
            // already set a goal from this same request, that one is kept: true together with 1.5
            // gives 1.5 whichever key the loop meets first.
            if (!*remoteFlag(value))
                goal = SeedingGoal{};
            else if (!goal)
                goal =
                    SeedingGoal{SeedingGoal::Kind::ratio, current.value(QLatin1String("seedRatioLimit")).toDouble(), 0};
        } else if (key == QLatin1String("seedRatioLimit") && value.isDouble()) {
            // The upper bound also keeps absurd numbers out of the goal.
            if (value.toDouble() <= 0 || value.toDouble() > 1e6) {
                refused << QStringLiteral("seedRatioLimit must be a ratio above 0.");
            } else if (remoteFlag(arguments.value(QLatin1String("seedRatioLimited")),
                                  currentGoal.kind == SeedingGoal::Kind::ratio)
                       == true) {
                // Reached only when the ratio limit is on; the present goal's kind is passed along
                // for a request that does not say. With the limit off, the number is checked but
                // sets no goal.
                goal = SeedingGoal{SeedingGoal::Kind::ratio, value.toDouble(), 0};
            }
        } else if (current.contains(key) && current.value(key) == value) {
            // Setting what is already so (a settings dialog sends every value it shows) is no change.
        } else {
            // Each bad key adds its own sentence, so one answer names them all. The key is cut to
            // 64 characters to bound the text.
            refused << QStringLiteral("Kelvor cannot set \"%1\".").arg(key.left(64));
        }
    }
    // All or nothing: a request with one bad value changes nothing.
    if (!refused.isEmpty())
        return responder->fail(refused.join(QLatin1Char(' ')));
    // Must stay above the setters, so that limits which fail as a whole also leave everything
    // unchanged.
    if (limitsChanged && !limits.isValid())
        return responder->fail(QStringLiteral("A speed limit must be between 1 kB/s and %1 kB/s.")
                                   .arg(SpeedLimit::maximumBytesPerSecond / 1000));
    // From here on nothing refuses the request; each setter runs only for what the request named.
    if (folder)
        m_store.setDefaultDownloadDirectory(*folder);
    // Held by this service rather than the store.
    if (startAdded)
        m_startAdded = *startAdded;
    if (limitsChanged)
        m_store.setLimits(limits);
    // The size goes in before the switch, so a queue turned on by the same request starts with its
    // new size.
    if (queueSize)
        m_store.downloadQueue()->setCount(*queueSize);
    if (queueEnabled)
        m_store.downloadQueue()->setEnabled(*queueEnabled);
    // Only a ratio or "never" can come out of the loop, hence the fixed 0 for the minutes.
    if (goal)
        m_store.seedingGoals()->setDefaultGoal(
            goal->kind == SeedingGoal::Kind::ratio ? QStringLiteral("ratio") : QStringLiteral("never"), goal->ratio, 0);
    if (!network.isEmpty())
        applyRpcNetworkChange(network, *m_store.network(), *m_store.alternativeSpeeds());
    // Answered once the changes queued above have reached the engine.
    onEngine(responder, [](KLVTorrentEngine&) { return QString(); });
}

// Adds up the store's present list on each call; only the baseline for "current-stats" is
// remembered between calls.
void RpcService::sessionStats(const QJsonObject&, const std::shared_ptr<Responder>& responder)
{
    qint64 active = 0;
    qint64 paused = 0;
    qint64 uploaded = 0;
    qint64 downloaded = 0;
    for (const TorrentSnapshot& torrent : m_store.torrents()) {
        // A transfer in error counts as paused. One that runs but moves no data counts as neither,
        // so active and paused together may come to less than the total.
        if (torrent.state == TorrentState::paused || torrent.state == TorrentState::error)
            ++paused;
        else if (torrent.downloadRate > 0 || torrent.uploadRate > 0)
            ++active;
        uploaded += torrent.uploadedBytes;
        downloaded += torrent.downloadedBytes;
    }
    // A negative value means no baseline has been taken yet. It is then taken from this call's
    // sums, which makes this call's current figures 0; with 500 bytes at that point and 700 later,
    // the later answer says 200.
    if (m_uploadedAtStart < 0) {
        m_uploadedAtStart = uploaded;
        m_downloadedAtStart = downloaded;
    }
    // Measured on the wall clock, so setting the system's time shifts it.
    const qint64 seconds = QDateTime::currentSecsSinceEpoch() - m_startedAt;
    // Both blocks share the same running time and a session count of 1; only the amounts differ.
    const auto stats = [&](qint64 up, qint64 down, qint64 files) {
        return QJsonObject{{QStringLiteral("uploadedBytes"), up},
                           {QStringLiteral("downloadedBytes"), down},
                           {QStringLiteral("filesAdded"), files},
                           {QStringLiteral("sessionCount"), 1},
                           {QStringLiteral("secondsActive"), seconds}};
    };
    // Removing a transfer takes its bytes out of the sums, which can then fall below the baseline:
    // 300 against 500 would give -200, so the current figures are held at 0.
    responder->succeed({
        {QStringLiteral("activeTorrentCount"), active},
        {QStringLiteral("pausedTorrentCount"), paused},
        {QStringLiteral("torrentCount"), m_store.torrents().size()},
        {QStringLiteral("downloadSpeed"), m_store.downloadRate()},
        {QStringLiteral("uploadSpeed"), m_store.uploadRate()},
        {QStringLiteral("cumulative-stats"), stats(uploaded, downloaded, m_store.torrents().size())},
        {QStringLiteral("current-stats"),
         stats(std::max<qint64>(0, uploaded - m_uploadedAtStart), std::max<qint64>(0, downloaded - m_downloadedAtStart),
               0)},
    });
}

// Takes no part in the shutdown itself: it answers, then emits the signal from the event loop.
void RpcService::sessionClose(const QJsonObject&, const std::shared_ptr<Responder>& responder)
{
    // Must come before the signal, since whoever receives it may end the process and the client
    // would get no answer.
    responder->succeed();
    // After the answer has been handed to its connection.
    QTimer::singleShot(0, this, &RpcService::closeRequested);
}

void RpcService::freeSpace(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    // A missing path, or one that is not a string, becomes empty and goes through the same folder
    // check.
    const QString path = arguments.value(QLatin1String("path")).toString();
    if (const auto problem = remoteFolderProblem(path))
        return responder->fail(*problem);
    // Looks up the volume that holds the path, so the sizes below are those of the whole volume
    // and not of the folder.
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return responder->fail(QStringLiteral("There is no folder at %1.").arg(path));
    // bytesAvailable() is what this user may still write, which can be less than all the free
    // bytes on the volume. The mix of hyphen and underscore in the keys is what clients look for.
    responder->succeed({{QStringLiteral("path"), path},
                        {QStringLiteral("size-bytes"), storage.bytesAvailable()},
                        {QStringLiteral("total_size"), storage.bytesTotal()}});
}
