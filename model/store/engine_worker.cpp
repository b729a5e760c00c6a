#include "model/store/engine_worker.h"

#include "engine/engine_error.h"
#include "engine/torrent_engine.h"
#include "model/engine_error_text.h"
#include "model/snapshot_decoder.h"
#include "model/store/state_import.h"
#include "platform/platform_paths.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <pthread.h>

QString engineStillStartingMessage()
{
    return QCoreApplication::translate("EngineWorker", "Kelvor is still starting. Try again in a moment.");
}

QString jobFailedMessage()
{
    return QCoreApplication::translate("EngineWorker", "The torrent engine failed unexpectedly.");
}

namespace {

// Restoring a large library at start: the first transfers are restored for this long before the
// first snapshot, so the window shows them at once...
constexpr auto kFirstRestoreBudget = std::chrono::milliseconds(60);
// ...and the rest a chunk at a time, each a job of its own, so that polls and the user's
// operations run between chunks.
constexpr auto kRestoreChunkBudget = std::chrono::milliseconds(40);

QString describe(const EngineError& error)
{
    return engineErrorText(error);
}

} // namespace

EngineWorker::EngineWorker()
    : m_firstRestoreBudget(kFirstRestoreBudget)
    , m_restoreChunkBudget(kRestoreChunkBudget)
{
    m_thread = std::thread([this] { run(); });
}

EngineWorker::~EngineWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void EngineWorker::submit(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_closing) {
            m_jobs.push_back(std::move(job));
            m_wake.notify_one();
            return;
        }
    }
    // Only the destructor closes, and nothing may call a worker being destroyed; answer anyway.
    std::unique_ptr<KLVTorrentEngine> none;
    job(none, true);
}

void EngineWorker::run()
{
    // Thread names are limited to 15 bytes; the domain's start is enough to find it in a debugger.
    const std::string name = std::string(kEngineDomain).substr(0, 15);
    pthread_setname_np(pthread_self(), name.c_str());

    std::unique_ptr<KLVTorrentEngine> engine;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_closing || !m_jobs.empty(); });
            if (m_jobs.empty())
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Jobs answer their own failures; one that still throws must not end the thread, or every
        // caller after it would wait for ever.
        try {
            job(engine, false);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Kelvor: an engine job failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "Kelvor: an engine job failed\n");
        }
    }
    // Nobody asked for a shutdown (the owner went without quitting): the transfers are saved all
    // the same, on the thread that made the engine.
    if (engine) {
        try {
            engine->shutdown();
        } catch (...) {
            std::fprintf(stderr, "Kelvor: the engine's shutdown failed\n");
        }
        engine.reset();
    }
}

QFuture<WorkResult<EngineSnapshot>> EngineWorker::start(SpeedLimits limits, kelvor::engine::NetworkSettings network,
                                                         std::function<void(KLVTorrentEngine&)> beforeRestore)
{
    auto promise = std::make_shared<QPromise<WorkResult<EngineSnapshot>>>();
    QFuture<WorkResult<EngineSnapshot>> future = promise->future();
    submit([this, promise, limits, network = std::move(network),
            beforeRestore = std::move(beforeRestore)](std::unique_ptr<KLVTorrentEngine>& engine, bool abandoned) {
        using Result = WorkResult<EngineSnapshot>;
        if (abandoned) {
            answer(*promise, Result::failure(engineStillStartingMessage()));
            return;
        }
        try {
            startOn(engine, limits, network, beforeRestore, *promise);
        } catch (const std::exception& e) {
            answer(*promise, Result::failure(QString::fromUtf8(e.what())));
        } catch (...) {
            answer(*promise, Result::failure(jobFailedMessage()));
        }
    });
    return future;
}

void EngineWorker::startOn(std::unique_ptr<KLVTorrentEngine>& engine, SpeedLimits limits,
                           const kelvor::engine::NetworkSettings& network,
                           const std::function<void(KLVTorrentEngine&)>& beforeRestore,
                           QPromise<WorkResult<EngineSnapshot>>& promise)
{
    using Result = WorkResult<EngineSnapshot>;
    if (!engine) {
        std::string stateDirectory;
        // The variable's bytes as they are: a folder's name need not be UTF-8, and a decoded and
        // encoded copy would name another folder.
        if (const char* value = std::getenv("KELVOR_STATE_DIRECTORY")) {
            stateDirectory = value;
        } else {
            QString importError;
            const std::optional<QString> prepared =
                prepareStateDirectory(PlatformPaths::applicationSupport(), std::nullopt, &importError);
            if (!prepared) {
                answer(promise, Result::failure(importError));
                return;
            }
            stateDirectory = prepared->toStdString();
        }
        EngineError error;
        engine = KLVTorrentEngine::create(stateDirectory, &error, true, network);
        if (!engine) {
            answer(promise, Result::failure(
                error.description.empty()
                    ? QCoreApplication::translate("EngineWorker", "The torrent engine could not start.")
                    : describe(error)));
            return;
        }
    }
    else if (engine->networkSettings() != network) {
        engine->setNetworkSettings(network);
    }
    EngineError error;
    // Only the engine refusing the limits themselves stops the start. When they are in force but
    // session.dat could not keep them (a full or read-only disk), the library still opens; the
    // engine shows that failure as its snapshot's warning.
    if (!engine->setDownloadLimit(limits.download.bytesPerSecond(), limits.upload.bytesPerSecond(), &error) &&
        error.domain == kEngineDomain && error.code == EngineErrorCode::SpeedLimit) {
        answer(promise, Result::failure(describe(error)));
        return;
    }
    if (beforeRestore)
        beforeRestore(*engine);
    engine->restoreSome(m_firstRestoreBudget);
    // The changes that follow are told relative to this snapshot.
    engine->restartSnapshotChanges();
    answer(promise, fetchSharingFiles(*engine));
    if (engine->transfersToRestore() > 0 && m_restoreChunkBudget)
        restoreLater();
}

void EngineWorker::restoreLater()
{
    submit([this](std::unique_ptr<KLVTorrentEngine>& engine, bool abandoned) {
        {
            // A worker going away saves what is restored; the rest keep their files as they are.
            std::lock_guard lock(m_mutex);
            if (abandoned || m_closing || !engine)
                return;
        }
        if (engine->restoreSome(*m_restoreChunkBudget) > 0)
            restoreLater();
    });
}

QFuture<WorkResult<EngineChanges>> EngineWorker::changes()
{
    return perform<EngineChanges>([this](KLVTorrentEngine& engine) { return fetchChanges(engine); });
}

WorkResult<EngineChanges> EngineWorker::fetchChanges(KLVTorrentEngine& engine)
{
    EngineError error;
    const std::optional<std::string> json = engine.snapshotChangesJSON(&error);
    // A failed poll may have been told in part: the next one tells everything again.
    if (!json) {
        engine.restartSnapshotChanges();
        return WorkResult<EngineChanges>::failure(describe(error));
    }
    QString decodingError;
    std::optional<EngineChanges> changes = decodeEngineChanges(*json, &decodingError);
    if (!changes) {
        engine.restartSnapshotChanges();
        return WorkResult<EngineChanges>::failure(decodingError);
    }
    for (TransferChange& change : changes->changed) {
        if (!change.hasFiles)
            continue;
        QList<TorrentFile>& last = m_lastFiles[change.torrent.id];
        if (last == change.torrent.files)
            change.torrent.files = last;
        else
            last = change.torrent.files;
    }
    for (const QString& id : changes->removed)
        m_lastFiles.remove(id);
    return WorkResult<EngineChanges>::success(std::move(*changes));
}

QFuture<WorkResult<EngineSnapshot>> EngineWorker::snapshot()
{
    return perform<EngineSnapshot>([this](KLVTorrentEngine& engine) { return fetchSharingFiles(engine); });
}

WorkResult<EngineSnapshot> EngineWorker::fetchSharingFiles(KLVTorrentEngine& engine)
{
    WorkResult<EngineSnapshot> result = fetchSnapshot(engine);
    if (!result.ok())
        return result;
    QHash<QString, QList<TorrentFile>> files;
    files.reserve(result.value->torrents.size());
    for (TorrentSnapshot& torrent : result.value->torrents) {
        const auto previous = m_lastFiles.constFind(torrent.id);
        if (previous != m_lastFiles.cend() && *previous == torrent.files)
            torrent.files = *previous;
        files.insert(torrent.id, torrent.files);
    }
    m_lastFiles = std::move(files);
    return result;
}

QFuture<WorkDone> EngineWorker::shutdown()
{
    auto promise = std::make_shared<QPromise<WorkDone>>();
    QFuture<WorkDone> future = promise->future();
    submit([promise](std::unique_ptr<KLVTorrentEngine>& engine, bool) {
        // Answered whatever happens, so that quitting never waits for ever.
        EngineError error;
        bool saved = true;
        try {
            saved = !engine || engine->shutdown(&error);
        } catch (const std::exception& e) {
            saved = false;
            error.description = e.what();
        } catch (...) {
            saved = false;
            error.description = jobFailedMessage().toStdString();
        }
        engine.reset();
        answer(*promise, saved ? workDone() : WorkDone::failure(describe(error)));
    });
    return future;
}

WorkResult<EngineSnapshot> EngineWorker::fetchSnapshot(KLVTorrentEngine& engine)
{
    EngineError error;
    const std::optional<std::string> json = engine.snapshotJSON(&error);
    if (!json)
        return WorkResult<EngineSnapshot>::failure(describe(error));
    QString decodingError;
    std::optional<EngineSnapshot> snapshot = decodeEngineSnapshot(*json, &decodingError);
    if (!snapshot)
        return WorkResult<EngineSnapshot>::failure(decodingError);
    return WorkResult<EngineSnapshot>::success(std::move(*snapshot));
}
