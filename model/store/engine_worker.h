#pragma once

#include "model/speed_limits.h"
#include "model/torrent_snapshot.h"
#include "model/store/work_result.h"
#include "engine/network_settings.h"

#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class KLVTorrentEngine;

// Owns the one engine on a thread of its own: the engine is created, used and destroyed there, and
// jobs run on it one at a time in the order they were submitted. Every call returns a QFuture at
// once; its result arrives when the job has run, so the main thread never waits for the engine.
//
// Destroying the worker runs the jobs still waiting (a queued pause is the user's work too), shuts
// down an engine it still owns the way shutdown() does, saving every transfer, and joins the thread.
// A job that throws is answered with a failure; the thread and the jobs after it go on.
class EngineWorker {
public:
    EngineWorker();
    ~EngineWorker();
    EngineWorker(const EngineWorker&) = delete;
    EngineWorker& operator=(const EngineWorker&) = delete;

    // Chooses the state directory (KELVOR_STATE_DIRECTORY, else the "Session" folder under the data
    // location, filled once from the predecessor's), creates the engine unless it exists, applies
    // the limits and returns the first snapshot. An engine created by an earlier, failed start is
    // reused. A large library is restored newest first: the first snapshot holds what a moment's
    // restoring brought back (and says how far it got), the rest follow in jobs queued after it.
    // The network settings are in force before the engine's first connection. `beforeRestore`
    // (when given) runs once the engine exists and before any transfer is restored: preferences
    // that decide how a transfer joins the session (the queue, the disk floor).
    QFuture<WorkResult<EngineSnapshot>> start(SpeedLimits limits, kelvor::engine::NetworkSettings network = {},
                                              std::function<void(KLVTorrentEngine&)> beforeRestore = {});

    // Runs `body` with the engine. Fails with "Kelvor is still starting. Try again in a moment."
    // without running it when there is no engine.
    template <typename T>
    QFuture<WorkResult<T>> perform(std::function<WorkResult<T>(KLVTorrentEngine&)> body);

    // Shuts the engine down (saving resume data, the manifest and the session) and drops it. Fails
    // with the engine's text when some transfer's progress could not be saved.
    QFuture<WorkDone> shutdown();

    // The snapshot job: the engine's document decoded here, on the engine's thread.
    static WorkResult<EngineSnapshot> fetchSnapshot(KLVTorrentEngine& engine);

    // fetchSnapshot, with every file list equal to the previous snapshot's replaced by that one.
    // The lists are then shared (implicitly, as Qt values are), so the main thread compares an
    // unchanged transfer's files at once and frees nothing of them; the duplicates die here.
    QFuture<WorkResult<EngineSnapshot>> snapshot();
    // The body of snapshot(), for jobs of benchmarks; on the engine's thread only.
    WorkResult<EngineSnapshot> fetchSharingFiles(KLVTorrentEngine& engine);

    // What changed since the previous changes() (or, the first time after start(), since the
    // snapshot start() returned): the poll of a consumer that keeps the state it was given.
    QFuture<WorkResult<EngineChanges>> changes();
    // The body of changes(); on the engine's thread only.
    WorkResult<EngineChanges> fetchChanges(KLVTorrentEngine& engine);

    // Tests: how long start() restores before its snapshot and each later chunk restores; with
    // no chunk, the rest is restored only as operations reach it. Set before start().
    void setRestoreBudgetsForTesting(std::chrono::milliseconds first, std::optional<std::chrono::milliseconds> chunk)
    {
        m_firstRestoreBudget = first;
        m_restoreChunkBudget = chunk;
    }

private:
    // A job receives the engine (or null) and whether it is abandoned, i.e. must only answer.
    using Job = std::function<void(std::unique_ptr<KLVTorrentEngine>& engine, bool abandoned)>;

    void submit(Job job);
    void run();
    void startOn(std::unique_ptr<KLVTorrentEngine>& engine, SpeedLimits limits,
                 const kelvor::engine::NetworkSettings& network,
                 const std::function<void(KLVTorrentEngine&)>& beforeRestore,
                 QPromise<WorkResult<EngineSnapshot>>& promise);
    // Queues the next chunk of the library's restore behind the jobs already waiting.
    void restoreLater();

    template <typename T>
    static void answer(QPromise<WorkResult<T>>& promise, WorkResult<T> result)
    {
        promise.start();
        promise.addResult(std::move(result));
        promise.finish();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_closing = false;
    std::chrono::milliseconds m_firstRestoreBudget;
    std::optional<std::chrono::milliseconds> m_restoreChunkBudget;
    // Touched on the engine's thread only: the file lists last handed out, shared with the store's.
    QHash<QString, QList<TorrentFile>> m_lastFiles;

    std::thread m_thread;
};

QString engineStillStartingMessage();
// The answer of a job that failed with something other than a standard exception.
QString jobFailedMessage();

template <typename T>
QFuture<WorkResult<T>> EngineWorker::perform(std::function<WorkResult<T>(KLVTorrentEngine&)> body)
{
    auto promise = std::make_shared<QPromise<WorkResult<T>>>();
    QFuture<WorkResult<T>> future = promise->future();
    submit([promise, body = std::move(body)](std::unique_ptr<KLVTorrentEngine>& engine, bool abandoned) {
        if (abandoned || !engine) {
            answer(*promise, WorkResult<T>::failure(engineStillStartingMessage()));
            return;
        }
        // The engine lets no exception out; this keeps a failing body (out of memory, say) from
        // ending the thread and leaving its caller waiting.
        try {
            answer(*promise, body(*engine));
        } catch (const std::exception& e) {
            answer(*promise, WorkResult<T>::failure(QString::fromUtf8(e.what())));
        } catch (...) {
            answer(*promise, WorkResult<T>::failure(jobFailedMessage()));
        }
    });
    return future;
}
