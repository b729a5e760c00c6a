// torrent-add: a magnet link, a torrent file's address, a file on this machine, or the file itself
// in base64 ("metainfo").

#include "server/rpc_folder.h"
#include "server/rpc_labels.h"
#include "server/rpc_responder.h"
#include "server/rpc_service.h"
#include "server/url_fetcher.h"

#include "engine/torrent_engine.h"
#include "engine/torrent_file_read.h"
#include "engine/transfer_id.h"
#include "model/engine_error_text.h"
#include "model/store/torrent_store.h"

#include <libtorrent/magnet_uri.hpp>
#include <libtorrent/torrent_info.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QPointer>
#include <QTemporaryFile>

#include <cmath>

namespace {

// What an add job hands back: the new transfer's hash, or the hash it duplicates, or a failure.
struct AddOutcome {
    // Stays empty until the engine work sets it, so an empty hash with no failure text still means
    // that nothing was identified.
    QString hash;
    bool duplicate = false;
    // Empty means no failure; the callbacks test this text rather than a separate flag.
    QString failure;
};

// The transfer a magnet link or a torrent's bytes would become, for the duplicate answer.
QString hashOfMagnet(const std::string& link)
{
    // With an error code passed in, libtorrent reports a bad link there instead of throwing. The
    // caller then gets an empty string, which the magnet callback turns into a failure answer.
    lt::error_code error;
    const lt::add_torrent_params params = lt::parse_magnet_uri(link, error);
    return error ? QString() : QString::fromStdString(kelvor::engine::transferIDFor(params.info_hashes));
}

// What has to be known of a torrent before the engine sees it: the hash to name if it proves a
// duplicate, and the file count that bounds the files-unwanted numbers.
struct TorrentFacts {
    QString hash;
    int fileCount = 0;
};

// Parses the bytes in memory and gives nothing when libtorrent rejects them. The hash goes through
// transferIDFor, as it does for magnet links, so both kinds of source name a transfer in the same
// form.
std::optional<TorrentFacts> factsOfTorrent(const QByteArray& bytes)
{
    lt::error_code error;
    const lt::torrent_info info(lt::span<const char>(bytes.constData(), bytes.size()), error, lt::from_span);
    if (error)
        return std::nullopt;
    return TorrentFacts{QString::fromStdString(kelvor::engine::transferIDFor(info.info_hashes())), info.num_files()};
}

} // namespace

// Checks the options first, so a bad one is answered before any source is decoded, fetched or
// read. The source is then chosen in a fixed order: metainfo, magnet link, fetchable address,
// absolute path. A magnet link goes straight to the engine, while the other three end in
// addTorrentBytes. The shared responder is copied into the callbacks, because the answer may come
// after this method has returned.
void RpcService::torrentAdd(const QJsonObject& arguments, const std::shared_ptr<Responder>& responder)
{
    const QJsonValue folderValue = arguments.value(QLatin1String("download-dir"));
    QString folder = m_store.defaultDownloadDirectory();
    // Only a missing key keeps the default folder. A value that is not a string becomes an empty
    // one and is still put to remoteFolderProblem.
    if (!folderValue.isUndefined()) {
        if (const auto problem = remoteFolderProblem(folderValue.toString()))
            return responder->fail(*problem);
        folder = folderValue.toString();
    }
    // The request speaks of "paused" and the setting of starting, so the setting is inverted here
    // as the fallback and the result inverted back for start.
    const std::optional<bool> paused = remoteFlag(arguments.value(QLatin1String("paused")), !m_startAdded);
    if (!paused)
        return responder->fail(QStringLiteral("\"paused\" must be true or false."));
    const bool start = !*paused;
    QList<int> unwanted;
    const QJsonValue unwantedValue = arguments.value(QLatin1String("files-unwanted"));
    for (const QJsonValue& index : unwantedValue.toArray()) {
        // Anything that is not a number becomes -1 and is refused. The upper bound keeps the
        // conversion to int in range, and the floor test refuses fractions: 2 passes, 2.5 does
        // not.
        const double number = index.toDouble(-1);
        if (!index.isDouble() || number < 0 || number > 1e7 || number != std::floor(number))
            return responder->fail(QStringLiteral("files-unwanted must be a list of file numbers."));
        unwanted << int(number);
    }
    // toArray() gives an empty array for any other type, so the loop above passes over a value
    // such as "3" without complaint; this test is what refuses it.
    if (!unwantedValue.isUndefined() && !unwantedValue.isArray())
        return responder->fail(QStringLiteral("files-unwanted must be a list of file numbers."));

    // Left unset when the request has no labels, which answerAdded tells apart from a change that
    // was asked for.
    std::optional<RpcLabelChange> labels;
    if (const QJsonValue value = arguments.value(QLatin1String("labels")); !value.isUndefined()) {
        const auto change = rpcLabelChange(value, m_store.categories().keys());
        if (const QString* problem = std::get_if<QString>(&change))
            return responder->fail(*problem);
        labels = std::get<RpcLabelChange>(change);
    }

    const QJsonValue metainfo = arguments.value(QLatin1String("metainfo"));
    const QString filename = arguments.value(QLatin1String("filename")).toString().trimmed();
    // A string here wins over "filename" when both are sent; with any other type the request falls
    // through to the filename.
    if (metainfo.isString()) {
        // Decoding stops at the first character outside the alphabet instead of skipping it, so
        // damaged input is refused rather than turned into other bytes. An empty string decodes
        // without error, hence the separate test for emptiness.
        const auto bytes =
            QByteArray::fromBase64Encoding(metainfo.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes || (*bytes).isEmpty())
            return responder->fail(QStringLiteral("\"metainfo\" is not a torrent file in base64."));
        if ((*bytes).size() > qint64(kelvor::engine::kMaximumTorrentFileSize))
            return responder->fail(QStringLiteral("The torrent file is too large."));
        return addTorrentBytes(*bytes, folder, start, unwanted, labels, responder);
    }
    if (filename.isEmpty())
        return responder->fail(
            QStringLiteral("torrent-add needs \"filename\" (a magnet link or an address) or \"metainfo\"."));

    if (filename.startsWith(QLatin1String("magnet:"), Qt::CaseInsensitive)) {
        const std::string link = filename.toStdString();
        const std::string destination = folder.toStdString();
        // Shared by the two lambdas below: the engine work writes the outcome and the completion
        // reads it.
        auto outcome = std::make_shared<AddOutcome>();
        const bool queued = m_store.performInOrder(
            [link, destination, start, outcome](KLVTorrentEngine& engine) {
                EngineError error;
                if (const auto id = engine.addMagnet(link, destination, start, &error)) {
                    outcome->hash = QString::fromStdString(*id);
                } else if (error.domain == kEngineDomain && error.code == EngineErrorCode::Duplicate) {
                    // The engine gives no id for a duplicate, so the hash is worked out from the
                    // link itself.
                    outcome->hash = hashOfMagnet(link);
                    outcome->duplicate = true;
                } else {
                    outcome->failure = engineErrorText(error);
                }
                return workDone();
            },
            [this, responder, outcome, labels, self = QPointer<RpcService>(this)] {
                if (!self)
                    return;
                // The hash can be empty without a failure text when a duplicate's link could not
                // be parsed by hashOfMagnet; that case gets the general message.
                if (!outcome->failure.isEmpty() || outcome->hash.isEmpty())
                    return responder->fail(outcome->failure.isEmpty() ? QStringLiteral("The magnet link was not added.")
                                                                      : outcome->failure);
                answerAdded(responder, outcome->hash, outcome->duplicate, labels);
            });
        if (!queued)
            responder->fail(QStringLiteral("Kelvor is starting or stopping; try again in a moment."),
                        RpcErrorCode::failed);
        return;
    }

    const QUrl url(filename);
    if (UrlFetcher::fetchable(url)) {
        // The service may be gone by the time the fetch ends. The callback therefore holds a
        // guarded pointer, and copies of the options, since this method's locals will no longer
        // exist.
        QPointer<RpcService> self(this);
        m_fetcher->fetch(url,
                         [self, responder, folder, start, unwanted, labels](const QByteArray& bytes,
                                                                            const QString& failure) {
                             if (!self)
                                 return;
                             if (!failure.isEmpty())
                                 return responder->fail(failure);
                             self->addTorrentBytes(bytes, folder, start, unwanted, labels, responder);
                         });
        return;
    }
    if (!url.scheme().isEmpty() && url.scheme().size() > 1)
        return responder->fail(QStringLiteral("Only magnet links and http or https addresses can be added by name."));
    // A torrent file on this machine, as the reference daemon accepts; read with the engine's limits.
    if (!QDir::isAbsolutePath(filename))
        return responder->fail(QStringLiteral("A torrent file on the server must be named by its absolute path."));
    std::string bytes;
    EngineError error;
    if (!kelvor::engine::readTorrentFile(filename.toStdString(), bytes, &error))
        return responder->fail(engineErrorText(error));
    addTorrentBytes(QByteArray::fromStdString(bytes), folder, start, unwanted, labels, responder);
}

// Common end of the metainfo, address and local file routes. It parses the bytes itself before
// queuing anything, so an invalid torrent or file number is answered without touching the engine.
void RpcService::addTorrentBytes(QByteArray bytes, QString folder, bool start, QList<int> unwanted,
                                 std::optional<RpcLabelChange> labels, const std::shared_ptr<Responder>& responder)
{
    const std::optional<TorrentFacts> facts = factsOfTorrent(bytes);
    if (!facts)
        return responder->fail(QStringLiteral("That is not a valid torrent file."));
    // Only the upper bound is left to check, as torrentAdd has refused negative numbers. With
    // three files, 2 is accepted and 3 is not.
    for (const int index : unwanted) {
        if (index >= facts->fileCount)
            return responder->fail(QStringLiteral("files-unwanted names a file the torrent does not have."));
    }
    // The engine adds from a file; this one lives only for the add (the engine keeps its own copy).
    auto file = std::make_shared<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kelvor-rpc-XXXXXX.torrent"));
    // The engine opens the file by its path, so the bytes must have left Qt's buffer first; a
    // short write counts as a failure too.
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush())
        return responder->fail(
            QStringLiteral("Could not keep the torrent file for adding: %1").arg(file->errorString()));
    const std::string path = file->fileName().toStdString();
    const std::string destination = folder.toStdString();
    // The request lists what to leave out, but selectFiles takes what to keep. For four files with
    // 1 and 3 unwanted this becomes 0 and 2; numbers given twice make no difference.
    std::vector<int> wanted;
    for (int i = 0; i < facts->fileCount; ++i) {
        if (!unwanted.contains(i))
            wanted.push_back(i);
    }
    const bool chooses = !unwanted.isEmpty();
    auto outcome = std::make_shared<AddOutcome>();
    const QString knownHash = facts->hash;
    const bool queued = m_store.performInOrder(
        [path, destination, start, chooses, wanted, outcome, knownHash](KLVTorrentEngine& engine) {
            EngineError error;
            // With files left out it is added paused, the choice made, then started: no unwanted
            // byte is asked for meanwhile.
            const auto id = engine.addTorrentFile(path, destination, start && !chooses, &error);
            if (!id) {
                if (error.domain == kEngineDomain && error.code == EngineErrorCode::Duplicate) {
                    outcome->hash = knownHash;
                    outcome->duplicate = true;
                } else {
                    outcome->failure = engineErrorText(error);
                }
                return workDone();
            }
            outcome->hash = QString::fromStdString(*id);
            // The order matters: the choice comes first, and a failure there skips setPaused, so
            // the transfer stays paused. With start false it is left paused after the choice as
            // well.
            if (chooses
                && (!engine.selectFiles(wanted, *id, &error) || (start && !engine.setPaused(false, *id, &error))))
                outcome->failure = engineErrorText(error);
            return workDone();
        },
        [this, responder, outcome, file, labels, self = QPointer<RpcService>(this)] {
            if (!self)
                return;
            // The failure is tested before the hash is used, because a transfer that was added but
            // whose file choice failed has both.
            if (!outcome->failure.isEmpty())
                return responder->fail(outcome->failure);
            answerAdded(responder, outcome->hash, outcome->duplicate, labels);
        });
    if (!queued)
        responder->fail(QStringLiteral("Kelvor is starting or stopping; try again in a moment."),
                        RpcErrorCode::failed);
}

void RpcService::answerAdded(const std::shared_ptr<Responder>& responder, const QString& hash, bool duplicate,
                             const std::optional<RpcLabelChange>& labels)
{
    // A new transfer is filed by its labels before the answer; a duplicate keeps its own.
    if (labels && !duplicate) {
        // Guards the last lambda, which builds the answer after the labels have been applied; if
        // the service has gone by then, it gives an empty object.
        QPointer<RpcService> self(this);
        return onEngine(
            responder,
            [hash = hash.toStdString(), change = *labels](KLVTorrentEngine& engine) {
                return applyRpcLabels(engine, hash, change, QString(), QStringList());
            },
            [self, hash] { return self ? self->addedArguments(hash, false) : QJsonObject(); });
    }
    responder->succeed(addedArguments(hash, duplicate));
}

QJsonObject RpcService::addedArguments(const QString& hash, bool duplicate)
{
    // Set before the look-up below, which concerns a transfer that may only just have been added.
    m_rowsStale = true;
    const TorrentSnapshot* torrent = snapshotOf(hash);
    // The snapshot may still be missing, in which case the name is empty, but the hash and id are
    // given either way.
    QJsonObject added{{QStringLiteral("hashString"), hash},
                      {QStringLiteral("id"), idFor(hash)},
                      {QStringLiteral("name"), torrent ? torrent->name : QString()}};
    // The key alone tells the client which case it was; the object under it has the same shape for
    // both.
    return {{duplicate ? QStringLiteral("torrent-duplicate") : QStringLiteral("torrent-added"), added}};
}
