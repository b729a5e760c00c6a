#pragma once

#include "engine/torrent_creator.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

// Hashes one new torrent on a thread of its own (never the engine's worker, which must keep
// polling while a big folder is hashed). Progress and the outcome arrive on the object's thread.
// Destroying the job cancels the hashing and waits for its thread.
class TorrentCreationJob : public QObject {
    Q_OBJECT
public:
    explicit TorrentCreationJob(QObject* parent = nullptr);
    ~TorrentCreationJob() override;

    // Starts hashing; false when a creation is already running.
    bool start(kelvor::engine::TorrentCreationOptions options);
    // Asks the running hashing to stop at its next piece; finished() follows with the cancel error.
    void cancel();
    bool running() const { return m_running; }

    // The outcome of the last finished creation (valid from finished() on).
    const std::optional<kelvor::engine::CreatedTorrent>& created() const { return m_created; }
    const EngineError& error() const { return m_error; }

signals:
    // At most once per whole percent.
    void progressed(int done, int total);
    void finished(bool success);

private:
    void join();

    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    bool m_running = false;
    std::optional<kelvor::engine::CreatedTorrent> m_created;
    EngineError m_error;
};
