// torrent-get and the methods that act on transfers already in the library.

#include "server/rpc_detail_fields.h"
#include "server/json_text.h"
#include "server/rpc_folder.h"
#include "server/rpc_labels.h"
#include "server/rpc_responder.h"
#include "server/rpc_service.h"

#include "engine/detail_kinds.h"
#include "engine/torrent_engine.h"
#include "model/engine_error_text.h"
#include "model/store/engine_worker.h"
#include "model/store/seeding_goals.h"
#include "model/store/torrent_store.h"
#include "model/store/transfer_trash.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Engine work on one transfer: true on success, else `failure` holds the engine's text.
template <typename Call>
bool engineCall(QString& failure, Call&& call)
{
    // The error object lives only for this call. Its text is copied into `failure` when the call
    // returns false, and `failure` is left as it was on success.
    EngineError error;
    if (call(&error))
        return true;
    failure = engineErrorText(error);
    return false;
}

// File indices from a list, or none when it holds anything but whole numbers in range.
std::optional<QSet<int>> fileIndices(const QJsonValue& value, qsizetype fileCount)
{
    QSet<int> indices;
    // An empty list means every file, as the protocol has it.
    if (value.isArray() && value.toArray().isEmpty()) {
        // With a fileCount of 3 an empty list gives {0, 1, 2}. A value that is not an array at
        // all, such as an absent key, skips this branch and the loop below, and comes back as an
        // empty set.
        for (int i = 0; i < fileCount; ++i)
            indices.insert(i);
        return indices;
    }
    for (const QJsonValue& entry : value.toArray()) {
        // JSON numbers are doubles, so the range and wholeness are tested before the cast to int.
        // With 3 files, 2 passes, while 3, -1 and 1.5 each reject the whole list rather than just
        // that entry. A repeated index folds into one in the set.
        const double index = entry.toDouble(-1);
        if (!entry.isDouble() || index < 0 || index >= double(fileCount) || index != std::floor(index))
            return std::nullopt;
        indices.insert(int(index));
    }
    return indices;
}

} // namespace

// Checks the request, then answers along one of two paths: straight from the snapshots when only
// plain fields are asked for, or after a job on the engine's thread when a detail field is among
// them. Both paths end in torrentGetAnswer, so the output has the same form either way.
void RpcService::torrentGet(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    const Selection selection = select(arguments, true);
    if (!selection.error.isEmpty())
        return responder->fail(selection.error);
    const QJsonValue fieldsValue = arguments.value(QLatin1String("fields"));
    if (!fieldsValue.isUndefined() && !fieldsValue.isArray())
        return responder->fail(QStringLiteral("\"fields\" must be a list of names."));
    // An entry that is not a string becomes an empty name here instead of failing the request.
    QStringList names;
    for (const QJsonValue& name : fieldsValue.toArray())
        names << name.toString();
    // Without a "fields" key every plain field is returned. Detail fields are looked up from
    // `names` alone, which is empty in that case.
    const QList<RpcField> fields = fieldsValue.isUndefined() ? allRpcFields() : rpcFieldsFrom(names);
    const QList<RpcDetailField> detailFields = rpcDetailFieldsFrom(names);
    // The default stands in for a missing key and also for a value that is not text, so only an
    // unknown string is refused below.
    const QString format = arguments.value(QLatin1String("format")).toString(QStringLiteral("objects"));
    if (format != QLatin1String("objects") && format != QLatin1String("table"))
        return responder->fail(QStringLiteral("\"format\" must be \"objects\" or \"table\"."));
    const bool table = format == QLatin1String("table");
    // No engine job is needed here, so the answer goes out at once with an empty details map.
    if (detailFields.isEmpty())
        return responder->succeedWithText(torrentGetAnswer(selection, fields, {}, {}, table));

    // Peers, trackers and pieces come from the engine, read on its thread in one job.
    std::vector<std::string> hashes;
    for (const QString& hash : selection.hashes)
        hashes.push_back(hash.toStdString());
    // Reduces the requested fields to the kinds of detail they need, so that the engine is asked
    // for those kinds only.
    const DetailKinds kinds = rpcDetailKinds(detailFields);
    using Details = QHash<QString, QJsonObject>;
    // The answer is built later, when the job has finished, and the service may be gone by then.
    // The weak pointer is tested before any member is used. The job itself captures only copies
    // and does not touch the service.
    QPointer<RpcService> self(this);
    m_store.worker()
        .perform<Details>([hashes, kinds](KLVTorrentEngine& engine) {
            // Keyed by hash. A transfer for which the engine returns nothing gets no entry, and
            // torrentGetAnswer reads that absence as "no details". One such transfer therefore
            // does not fail the request for the others.
            Details details;
            for (const std::string& hash : hashes) {
                if (const auto json = engine.transferDetailsJSON(hash, kinds))
                    details.insert(QString::fromStdString(hash),
                                   QJsonDocument::fromJson(QByteArray::fromStdString(*json)).object());
            }
            return WorkResult<Details>::success(std::move(details));
        })
        .then(this, [self, responder, selection, fields, detailFields, table](const WorkResult<Details>& result) {
            if (!self)
                return;
            if (!result.ok())
                return responder->fail(result.error);
            // Snapshots are looked up now, not when the request came in, so a transfer that has
            // left the library since then is skipped while the answer is built.
            responder->succeedWithText(self->torrentGetAnswer(selection, fields, detailFields, *result.value, table));
        });
}

// Builds the JSON text by appending to one buffer. For fields a and b the object form is
// {"torrents":[{"a":1,"b":2}]} and the table form is {"torrents":[["a","b"],[1,2]]}, with the
// names given once in a header row. Commas are placed by hand, so every branch that writes an
// element has to keep its "first" flag right.
QByteArray RpcService::torrentGetAnswer(const Selection& selection, const QList<RpcField>& fields,
                                        const QList<RpcDetailField>& detailFields,
                                        const QHash<QString, QJsonObject>& details, bool table)
{
    // Read once, so that all detail values in one answer are worked out against the same moment.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Written as text directly: a thousand transfers as QJsonObjects would cost more than the rest.
    QList<QByteArray> names;
    // Each name is quoted and escaped once, with its colon, and then reused for every transfer.
    // The table header takes the colon off again with chopped(1).
    for (const RpcField field : fields) {
        QByteArray name;
        appendJsonString(name, rpcFieldName(field));
        names << name + ':';
    }
    QByteArray out;
    // A starting size to spare repeated reallocation, not a limit. For 1000 transfers with 10
    // fields in object form it is 64 + 1000 * (200 + 240) = 440064 bytes; the table form leaves
    // out the share for names.
    out.reserve(64 + selection.hashes.size() * (table ? 200 : 200 + 24 * fields.size()));
    out += "{\"torrents\":[";
    bool first = true;
    if (table) {
        out += '[';
        for (qsizetype i = 0; i < fields.size(); ++i)
            out += (i ? "," : "") + names[i].chopped(1);
        for (const RpcDetailField field : detailFields) {
            out += ',';
            appendJsonString(out, rpcDetailFieldName(field));
        }
        out += ']';
        // The header row is already the first element of the array, so the first transfer needs a
        // comma before it.
        first = false;
    }
    for (const QString& hash : selection.hashes) {
        // The skip has to come before anything is written. A comma or bracket put out for a
        // transfer without a snapshot would break the JSON.
        const TorrentSnapshot* torrent = snapshotOf(hash);
        if (!torrent)
            continue;
        // A transfer with no recorded change counts as last changed when it was added.
        const RpcTransferExtras extras{idFor(hash), m_recentChanges.value(hash, qint64(torrent->addedAt))};
        const auto detail = details.constFind(hash);
        out += first ? "" : ",";
        first = false;
        out += table ? '[' : '{';
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i)
                out += ',';
            if (!table)
                out += names[i];
            appendJsonValue(out, rpcFieldValue(*torrent, fields[i], extras));
        }
        // A transfer the engine could not describe (still being restored) goes without them.
        if (table || detail != details.cend()) {
            // Table rows are matched to the header by position, so a transfer without details
            // still writes a null in each detail column. In object form the keys are simply left
            // out. `any` starts out true when plain fields have been written, because the first
            // detail value then needs a comma.
            bool any = !fields.isEmpty();
            for (const RpcDetailField field : detailFields) {
                out += any ? "," : "";
                any = true;
                if (!table) {
                    appendJsonString(out, rpcDetailFieldName(field));
                    out += ':';
                }
                appendJsonValue(out,
                                detail != details.cend() ? rpcDetailFieldValue(*detail, field, now) : QJsonValue());
            }
        }
        out += table ? ']' : '}';
    }
    out += ']';
    // The "removed" list appears only for a selection of recently active transfers. It holds the
    // keys of m_recentRemovals and is written as [] when there are none.
    if (selection.recentlyActive) {
        out += ",\"removed\":[";
        bool firstRemoved = true;
        for (auto it = m_recentRemovals.cbegin(); it != m_recentRemovals.cend(); ++it) {
            out += (firstRemoved ? "" : ",") + QByteArray::number(it.key());
            firstRemoved = false;
        }
        out += ']';
    }
    out += '}';
    return out;
}

// Starting and stopping are the same engine call with the flag reversed. The lambda handles one
// transfer and reports through `failure`; forEachSelected takes care of the selection and the
// reply.
void RpcService::torrentStart(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    forEachSelected(arguments, responder, [](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
        return engineCall(failure, [&](EngineError* error) { return engine.setPaused(false, hash, error); });
    });
}

void RpcService::torrentStartNow(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    // Past the download queue: first in line, then started.
    forEachSelected(arguments, responder, [](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
        // The && stops at the first failure, so a transfer that could not be moved is not started,
        // and `error` describes the call that failed. If only the start fails, the transfer keeps
        // its new place at the top of the queue.
        return engineCall(failure, [&](EngineError* error) {
            return engine.moveInQueue(hash, KLVTorrentEngine::QueueMove::top, error)
                && engine.setPaused(false, hash, error);
        });
    });
}

void RpcService::torrentStop(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    forEachSelected(arguments, responder, [](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
        return engineCall(failure, [&](EngineError* error) { return engine.setPaused(true, hash, error); });
    });
}

void RpcService::torrentVerify(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    forEachSelected(arguments, responder, [](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
        return engineCall(failure, [&](EngineError* error) { return engine.recheckTorrent(hash, error); });
    });
}

void RpcService::torrentReannounce(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    forEachSelected(arguments, responder, [](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
        return engineCall(failure, [&](EngineError* error) { return engine.announceNow(hash, error); });
    });
}

// Works in two stages: the snapshots are read here to find the transfers that need the trash, then
// the engine work removes each transfer and consults that list.
void RpcService::torrentRemove(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    const std::optional<bool> deleteData = remoteFlag(arguments.value(QLatin1String("delete-local-data")), false);
    if (!deleteData)
        return responder->fail(QStringLiteral("\"delete-local-data\" must be true or false."));
    const bool withData = *deleteData;
    // A transfer waiting for its data is not in libtorrent's session, which could delete it: its
    // files go as the window's remove sends them, to the trash, from its folder.
    std::map<std::string, std::pair<QString, QStringList>> held;
    // When the data is to be kept, `held` stays empty and every transfer takes the plain removal
    // path below.
    if (withData) {
        for (const QString& hash : select(arguments, false).hashes) {
            // A transfer without a snapshot is not put in `held`, so it too is left to the
            // engine's own removal.
            const TorrentSnapshot* torrent = snapshotOf(hash);
            if (!torrent || !torrent->waitingForData)
                continue;
            QStringList files;
            // The folder and file names are copied now, because the work on the engine uses these
            // copies and not the snapshots, and the transfer is already removed when they are
            // needed.
            for (const TorrentFile& file : torrent->files)
                files << file.name;
            held[hash.toStdString()] = {torrent->savePath, files};
        }
    }
    forEachSelected(
        arguments, responder, [withData, held](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
            const auto waiting = held.find(hash);
            if (waiting == held.end())
                return engineCall(failure,
                                  [&](EngineError* error) { return engine.removeTorrent(hash, withData, error); });
            // The transfer is removed first, with its data kept, and only then do the files go to
            // the trash. If the removal fails, the files have not been touched.
            if (!engineCall(failure, [&](EngineError* error) { return engine.removeTorrent(hash, false, error); }))
                return false;
            const TrashOutcome outcome = moveTransferDataToTrash(waiting->second.first, waiting->second.second);
            if (outcome.failedPath.isEmpty())
                return true;
            // The removal is not undone at this point. The transfer counts as failed only so that
            // the caller learns which path is left on disk.
            failure = QStringLiteral("The transfer was removed, but %1 could not be moved to the trash; it is still "
                                     "on disk.")
                          .arg(outcome.failedPath);
            return false;
        });
}

// Has two modes. With "move" true the engine moves the data to the folder; otherwise the transfer
// is pointed at data that is already there. The folder and the flag are checked before either mode
// starts.
void RpcService::torrentSetLocation(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    // A missing or non-text location becomes an empty string and is judged by remoteFolderProblem
    // like any other.
    const QString location = arguments.value(QLatin1String("location")).toString();
    if (const auto problem = remoteFolderProblem(location))
        return responder->fail(*problem);
    const std::optional<bool> move = remoteFlag(arguments.value(QLatin1String("move")), false);
    if (!move)
        return responder->fail(QStringLiteral("\"move\" must be true or false."));
    const std::string folder = location.toStdString();
    if (*move) {
        return forEachSelected(
            arguments, responder, [folder](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
                return engineCall(failure, [&](EngineError* error) { return engine.moveData(folder, hash, error); });
            });
    }
    // "The data is already there", as the window offers it: only a transfer waiting for its data
    // can be pointed at the folder its files were moved to; it is checked there before it goes on.
    const Selection selection = select(arguments, false);
    if (!selection.error.isEmpty())
        return responder->fail(selection.error);
    // One selected transfer that is not waiting for its data refuses the whole request, before the
    // engine is asked to change any of them. A transfer without a snapshot is let through, and the
    // engine's own answer decides.
    for (const QString& hash : selection.hashes) {
        const TorrentSnapshot* torrent = snapshotOf(hash);
        if (torrent && !torrent->waitingForData)
            return responder->fail(
                QStringLiteral("\"%1\" has its files where it expects them: move them with \"move\": true.")
                    .arg(torrent->name.left(200)));
    }
    forEachSelected(arguments, responder,
                    [folder](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
                        return engineCall(failure,
                                          [&](EngineError* error) { return engine.useDataAt(folder, hash, error); });
                    });
}

void RpcService::queueMove(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder, int move)
{
    // The number is cast back without a range check, so callers must pass the value of a QueueMove
    // enumerator, as the four methods below do.
    const auto where = KLVTorrentEngine::QueueMove(move);
    forEachSelected(arguments, responder, [where](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
        return engineCall(failure, [&](EngineError* error) { return engine.moveInQueue(hash, where, error); });
    });
}

void RpcService::queueMoveTop(const QJsonObject& a, const std::shared_ptr<Responder>& r)
{
    queueMove(a, r, int(KLVTorrentEngine::QueueMove::top));
}
void RpcService::queueMoveUp(const QJsonObject& a, const std::shared_ptr<Responder>& r)
{
    queueMove(a, r, int(KLVTorrentEngine::QueueMove::up));
}
void RpcService::queueMoveDown(const QJsonObject& a, const std::shared_ptr<Responder>& r)
{
    queueMove(a, r, int(KLVTorrentEngine::QueueMove::down));
}
void RpcService::queueMoveBottom(const QJsonObject& a, const std::shared_ptr<Responder>& r)
{
    queueMove(a, r, int(KLVTorrentEngine::QueueMove::bottom));
}

// Works in phases: select the transfers, turn each known key into a step or a refusal, refuse
// unknown keys, then run the steps in one engine job. Steps run in the order they are added here:
// limits, files, seeding goal, download order, trackers to add, trackers to remove or replace,
// location, labels. Code for a new key has to add its step or refusal before the check of
// `refused` near the end.
void RpcService::torrentSet(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    const Selection selection = select(arguments, false);
    if (!selection.error.isEmpty())
        return responder->fail(selection.error);

    // Every key is checked before anything changes; each becomes one step of one engine job per
    // transfer.
    using Step = std::function<bool(KLVTorrentEngine&, const std::string&, QString&)>;
    // Steps capture their data by value, so they do not depend on the locals of this method when
    // the job runs them.
    QList<Step> steps;
    QStringList refused;
    // An empty result means either "key absent" or "value refused"; only the second adds to
    // `refused`. That is enough for the callers, since any refusal stops the request before a step
    // runs.
    const auto limitKilobytes = [&](const char* key) -> std::optional<qint64> {
        const QJsonValue value = arguments.value(QLatin1String(key));
        if (value.isUndefined())
            return std::nullopt;
        const double kB = value.toDouble(-1);
        // The upper bound is tested on the double, before the rounding to an integer. A kB is 1000
        // bytes here, so 1.5 becomes 1500 bytes per second.
        if (!value.isDouble() || kB < 0 || kB * 1000 > double(SpeedLimit::maximumBytesPerSecond)) {
            refused << QStringLiteral("%1 must be a rate in kB/s.").arg(QLatin1String(key));
            return std::nullopt;
        }
        return qint64(std::llround(kB * 1000));
    };
    // Returns empty for an absent key and, with a refusal noted, for one that is not a flag.
    // Callers must therefore tell "absent" from "false".
    const auto flag = [&](const char* key) -> std::optional<bool> {
        const QJsonValue value = arguments.value(QLatin1String(key));
        if (value.isUndefined())
            return std::nullopt;
        const std::optional<bool> flag = remoteFlag(value);
        if (!flag)
            refused << QStringLiteral("%1 must be true or false.").arg(QLatin1String(key));
        return flag;
    };

    const std::optional<qint64> downloadLimit = limitKilobytes("downloadLimit");
    const std::optional<qint64> uploadLimit = limitKilobytes("uploadLimit");
    const std::optional<bool> downloadLimited = flag("downloadLimited");
    const std::optional<bool> uploadLimited = flag("uploadLimited");
    // The engine takes both limits in one call, so a request that names only one direction still
    // has to supply the present value of the other.
    if (downloadLimit || uploadLimit || downloadLimited || uploadLimited) {
        // Per transfer: the new limit where one is given and enabled, the old one otherwise.
        std::map<std::string, std::pair<qint64, qint64>> next;
        for (const QString& hash : selection.hashes) {
            const TorrentSnapshot* torrent = snapshotOf(hash);
            qint64 down = downloadLimit.value_or(torrent->downloadLimit);
            qint64 up = uploadLimit.value_or(torrent->uploadLimit);
            // Comparing the optional with false holds only when the flag was given as false; an
            // absent flag leaves the limit alone. A downloadLimit of 50 with uploadLimited false
            // gives {50000, 0}, whatever the transfer's upload limit was.
            if (downloadLimited == false)
                down = 0;
            if (uploadLimited == false)
                up = 0;
            next[hash.toStdString()] = {down, up};
        }
        steps << [next](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
            // at() finds an entry because `next` was filled from the same selection that the job
            // walks through.
            const auto [down, up] = next.at(hash);
            return engineCall(failure,
                              [&](EngineError* error) { return engine.setTransferLimits(down, up, hash, error); });
        };
    }

    const QJsonValue wanted = arguments.value(QLatin1String("files-wanted"));
    const QJsonValue unwanted = arguments.value(QLatin1String("files-unwanted"));
    if (!wanted.isUndefined() || !unwanted.isUndefined()) {
        std::map<std::string, std::vector<int>> selections;
        for (const QString& hash : selection.hashes) {
            const TorrentSnapshot* torrent = snapshotOf(hash);
            // File numbers cannot be checked without a file list, so such a transfer refuses the
            // request.
            if (torrent->files.isEmpty()) {
                refused << QStringLiteral("%1 has no file list yet.").arg(torrent->name);
                continue;
            }
            // The engine is given the complete set of wanted files, so the change is applied to
            // what is wanted now.
            QSet<int> chosen;
            for (const TorrentFile& file : torrent->files) {
                if (file.wanted)
                    chosen.insert(file.index);
            }
            // Checked per transfer, because the valid range depends on its number of files. An
            // absent key yields an empty set, which changes nothing below.
            const auto add = fileIndices(wanted, torrent->files.size());
            const auto drop = fileIndices(unwanted, torrent->files.size());
            if ((!wanted.isUndefined() && !add) || (!unwanted.isUndefined() && !drop)) {
                refused << QStringLiteral("File numbers must be whole numbers below %1.").arg(torrent->files.size());
                continue;
            }
            // Additions come before removals, so an index named in both lists ends up unwanted.
            // With files 0 and 1 wanted, files-wanted [2] and files-unwanted [0] leave {1, 2}. An
            // empty files-unwanted list stands for every file and leaves none.
            if (add)
                chosen.unite(*add);
            if (drop)
                chosen.subtract(*drop);
            std::vector<int> indices(chosen.cbegin(), chosen.cend());
            // A QSet has no defined order, so the indices are sorted to give the engine a stable
            // list.
            std::sort(indices.begin(), indices.end());
            selections[hash.toStdString()] = indices;
        }
        steps << [selections](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
            return engineCall(failure, [&](EngineError* error) {
                return selections.count(hash) > 0 && engine.selectFiles(selections.at(hash), hash, error);
            });
        };
    }

    const QJsonValue ratioMode = arguments.value(QLatin1String("seedRatioMode"));
    const QJsonValue ratioLimit = arguments.value(QLatin1String("seedRatioLimit"));
    if (!ratioMode.isUndefined() || !ratioLimit.isUndefined()) {
        // A seedRatioLimit on its own is taken as mode 1. A mode that is not a number becomes -1,
        // which matches no case below.
        const int mode = ratioMode.isUndefined() ? 1 : ratioMode.toInt(-1);
        const double ratio = ratioLimit.toDouble(-1);
        // The outer optional says whether the request made sense, the inner one is the value
        // passed to the engine. Mode 0 passes an empty goal, mode 2 a default-built one and mode 1
        // a ratio goal. Mode 1 without a seedRatioLimit reads the ratio as -1, so the outer
        // optional stays empty and the request is refused.
        std::optional<std::optional<SeedingGoal>> goal;
        if (mode == 0)
            goal = std::optional<SeedingGoal>();
        else if (mode == 2)
            goal = std::optional<SeedingGoal>(SeedingGoal{});
        else if (mode == 1 && ratio > 0 && ratio <= 1e6)
            goal = std::optional<SeedingGoal>(SeedingGoal{SeedingGoal::Kind::ratio, ratio, 0});
        if (!goal) {
            refused << QStringLiteral("seedRatioMode must be 0, 1 or 2, and seedRatioLimit a ratio above 0.");
        } else {
            steps << [goal = *goal](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
                return engineCall(failure,
                                  [&](EngineError* error) { return engine.setSeedingGoal(goal, hash, error); });
            };
        }
    }

    if (const std::optional<bool> inOrder = flag("sequentialDownload")) {
        steps << [inOrder = *inOrder](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
            return engineCall(failure,
                              [&](EngineError* error) { return engine.setDownloadInOrder(inOrder, hash, error); });
        };
    }

    const QJsonValue trackerAdd = arguments.value(QLatin1String("trackerAdd"));
    if (!trackerAdd.isUndefined()) {
        std::vector<std::string> urls;
        // A value that is not an array yields no entries here, which is why its type is tested
        // separately after the loop. Several bad entries add the same sentence several times; the
        // repeats are dropped before the reply.
        for (const QJsonValue& url : trackerAdd.toArray()) {
            if (!url.isString() || url.toString().size() > 2048)
                refused << QStringLiteral("trackerAdd must be a list of announce addresses.");
            else
                urls.push_back(url.toString().toStdString());
        }
        if (!trackerAdd.isArray())
            refused << QStringLiteral("trackerAdd must be a list of announce addresses.");
        steps << [urls](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
            // Stops at the first address the engine refuses. Those added before it stay.
            for (const std::string& url : urls) {
                if (!engineCall(failure, [&](EngineError* error) { return engine.addTracker(url, hash, error); }))
                    return false;
            }
            return true;
        };
    }

    // trackerRemove names trackers by their place in the "trackers" list; trackerList replaces
    // them all (one address a line). Both read the transfer's trackers on the engine's thread.
    const QJsonValue trackerRemove = arguments.value(QLatin1String("trackerRemove"));
    const QJsonValue trackerList = arguments.value(QLatin1String("trackerList"));
    if (!trackerRemove.isUndefined() || !trackerList.isUndefined()) {
        std::vector<int> removals;
        for (const QJsonValue& id : trackerRemove.toArray()) {
            if (!id.isDouble() || id.toDouble() < 0 || id.toDouble() > 10000)
                refused << QStringLiteral("trackerRemove must be a list of tracker ids.");
            else
                removals.push_back(id.toInt());
        }
        if (!trackerRemove.isUndefined() && !trackerRemove.isArray())
            refused << QStringLiteral("trackerRemove must be a list of tracker ids.");
        if (!trackerList.isUndefined() && !trackerList.isString())
            refused << QStringLiteral("trackerList must be text, one announce address a line.");
        std::optional<std::vector<std::string>> replacement;
        // Text that is present but blank gives an empty replacement, which removes every tracker,
        // while an absent key gives no replacement at all. Trimming also takes off the carriage
        // return of lines that end in CR LF.
        if (trackerList.isString()) {
            replacement.emplace();
            for (const QString& line : trackerList.toString().split(QLatin1Char('\n'))) {
                if (!line.trimmed().isEmpty())
                    replacement->push_back(line.trimmed().toStdString());
            }
        }
        steps << [removals, replacement](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
            EngineError error;
            const auto details = engine.transferDetailsJSON(hash, DetailKind::Trackers, &error);
            if (!details) {
                failure = engineErrorText(error);
                return false;
            }
            // Kept in the order the engine lists them, because an id from trackerRemove is an
            // index into this list.
            std::vector<std::string> current;
            for (const QJsonValue& tracker : QJsonDocument::fromJson(QByteArray::fromStdString(*details))
                                                 .object()
                                                 .value(QLatin1String("trackers"))
                                                 .toArray())
                current.push_back(tracker.toObject().value(QLatin1String("url")).toString().toStdString());
            std::vector<std::string> drop;
            // All ids are turned into addresses before anything is removed, so one removal cannot
            // shift the place of the next. Ids 1 and 2 of A, B, C name B and C. An id past the end
            // fails the step while the trackers are still unchanged.
            for (const int id : removals) {
                if (id < 0 || std::size_t(id) >= current.size()) {
                    failure = QStringLiteral("The transfer has no tracker with the id %1.").arg(id);
                    return false;
                }
                drop.push_back(current[std::size_t(id)]);
            }
            std::vector<std::string> add;
            // Only the difference is applied, so a tracker found in both lists is not removed and
            // added again for the sake of the replacement. Going from A, B to B, C drops A and
            // adds C.
            if (replacement) {
                for (const std::string& url : current) {
                    if (std::find(replacement->begin(), replacement->end(), url) == replacement->end())
                        drop.push_back(url);
                }
                for (const std::string& url : *replacement) {
                    if (std::find(current.begin(), current.end(), url) == current.end())
                        add.push_back(url);
                }
            }
            // Removals run before additions, and the first failure ends the step. Changes made up
            // to then are not rolled back.
            for (const std::string& url : drop) {
                if (!engineCall(failure, [&](EngineError* e) { return engine.removeTracker(url, hash, e); }))
                    return false;
            }
            for (const std::string& url : add) {
                if (!engineCall(failure, [&](EngineError* e) { return engine.addTracker(url, hash, e); }))
                    return false;
            }
            return true;
        };
    }

    const QJsonValue location = arguments.value(QLatin1String("location"));
    if (!location.isUndefined()) {
        // Here a location always means moving the data. Pointing a transfer at files that are
        // already in place is done by torrentSetLocation.
        if (const auto problem = remoteFolderProblem(location.toString())) {
            refused << *problem;
        } else {
            const std::string folder = location.toString().toStdString();
            steps << [folder](KLVTorrentEngine& engine, const std::string& hash, QString& failure) {
                return engineCall(failure, [&](EngineError* error) { return engine.moveData(folder, hash, error); });
            };
        }
    }

    const QJsonValue labels = arguments.value(QLatin1String("labels"));
    if (!labels.isUndefined()) {
        // The result is either a text that explains the refusal or the change to apply. The names
        // of the existing categories are passed in for the check.
        const auto change = rpcLabelChange(labels, m_store.categories().keys());
        if (const QString* problem = std::get_if<QString>(&change)) {
            refused << *problem;
        } else {
            // Each transfer's category and tags as they are now, to change only what differs.
            std::map<std::string, std::pair<QString, QStringList>> current;
            for (const QString& hash : selection.hashes) {
                if (const TorrentSnapshot* torrent = snapshotOf(hash))
                    current[hash.toStdString()] = {torrent->category, torrent->tags};
            }
            steps << [change = std::get<RpcLabelChange>(change), current](KLVTorrentEngine& engine,
                                                                           const std::string& hash, QString& failure) {
                const auto found = current.find(hash);
                // Success is shown by an empty text here, not by a bool. A transfer that had no
                // snapshot is treated as having no category and no tags.
                failure = applyRpcLabels(engine, hash, change, found != current.end() ? found->second.first : QString(),
                                         found != current.end() ? found->second.second : QStringList());
                return failure.isEmpty();
            };
        }
    }

    // Keys the engine has no counterpart for: refused unless they ask for what already holds.
    static const QSet<QString> handled = {QStringLiteral("ids"),
                                          QStringLiteral("downloadLimit"),
                                          QStringLiteral("uploadLimit"),
                                          QStringLiteral("downloadLimited"),
                                          QStringLiteral("uploadLimited"),
                                          QStringLiteral("files-wanted"),
                                          QStringLiteral("files-unwanted"),
                                          QStringLiteral("seedRatioMode"),
                                          QStringLiteral("seedRatioLimit"),
                                          QStringLiteral("sequentialDownload"),
                                          QStringLiteral("trackerAdd"),
                                          QStringLiteral("trackerRemove"),
                                          QStringLiteral("trackerList"),
                                          QStringLiteral("labels"),
                                          QStringLiteral("location")};
    // A key that is read above but missing from `handled` would be refused here, so the two have
    // to be kept in step.
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        if (handled.contains(it.key()))
            continue;
        const QJsonValue value = it.value();
        // A client may send its whole form back, so values that change nothing pass: a
        // bandwidthPriority of 0 is accepted, while 1 is refused.
        const bool noChange = (it.key() == QLatin1String("honorsSessionLimits") && remoteFlag(value) == true)
            || (it.key() == QLatin1String("bandwidthPriority") && value == QJsonValue(0))
            || (it.key().startsWith(QLatin1String("priority-")) && value.toArray().isEmpty());
        if (!noChange)
            refused << QStringLiteral("Kelvor cannot set \"%1\" of a transfer.").arg(it.key().left(64));
    }
    // All problems are reported in one reply, each sentence once, and no step has run yet.
    if (!refused.isEmpty()) {
        refused.removeDuplicates();
        return responder->fail(refused.join(QLatin1Char(' ')));
    }
    // Reached when the request held only ids or keys that change nothing; that is a success
    // without an engine job.
    if (steps.isEmpty())
        return responder->succeed();
    std::vector<std::string> hashes;
    for (const QString& hash : selection.hashes)
        hashes.push_back(hash.toStdString());
    // Each transfer gets all its steps before the next one begins. A failed step stops neither the
    // later steps nor the other transfers, so a reply with errors can follow a partly applied
    // request. Equal messages from several transfers are folded into one, and the text is empty
    // when everything succeeded.
    onEngine(responder, [hashes, steps](KLVTorrentEngine& engine) {
        QStringList failures;
        for (const std::string& hash : hashes) {
            for (const Step& step : steps) {
                QString failure;
                if (!step(engine, hash, failure))
                    failures << failure;
            }
        }
        failures.removeDuplicates();
        return failures.join(QLatin1Char(' '));
    });
}
