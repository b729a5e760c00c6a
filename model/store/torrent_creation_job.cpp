/*
 * Runs one torrent creation on its own thread and brings progress and outcome back as queued
 * calls. The members that hold the state and outcome are written only on the object's thread, so
 * they need no lock; the two threads share just the cancel flag.
 */
#include "model/store/torrent_creation_job.h"

#include <QMetaObject>
#include <QPointer>

using namespace kelvor::engine;

TorrentCreationJob::TorrentCreationJob(QObject* parent)
    : QObject(parent)
{
}

TorrentCreationJob::~TorrentCreationJob()
{
    // Cancelling first keeps the join from waiting for the whole hashing.
    cancel();
    join();
}

bool TorrentCreationJob::start(TorrentCreationOptions options)
{
    if (m_running)
        return false;
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // would end the program.
    join();
    m_running = true;
    m_created.reset();
    m_error = {};
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    QPointer<TorrentCreationJob> self(this);
    m_thread = std::thread([self, options = std::move(options), cancel = m_cancel] {
        int lastPercent = -1;
        // Queued calls into the job are dropped once it is gone (QPointer checked on its thread).
        const auto post = [self](auto function) {
            QMetaObject::invokeMethod(self.data(), [self, function] {
                if (self)
                    function(*self);
            }, Qt::QueuedConnection);
        };
        auto error = std::make_shared<EngineError>();
        auto created = std::make_shared<std::optional<CreatedTorrent>>(createTorrent(options, [&](int done, int total) {
            // The product is taken in 64 bits, as done * 100 could overflow an int.
            const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
            if (percent == lastPercent)
                return;
            lastPercent = percent;
            post([done, total](TorrentCreationJob& job) { emit job.progressed(done, total); });
        }, cancel.get(), error.get()));
        post([created, error](TorrentCreationJob& job) {
            job.m_running = false;
            job.m_created = std::move(*created);
            job.m_error = *error;
            emit job.finished(job.m_created.has_value());
        });
    });
    return true;
}

void TorrentCreationJob::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void TorrentCreationJob::join()
{
    if (m_thread.joinable())
        m_thread.join();
}
