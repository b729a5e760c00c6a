/*
 * Holds the queue's three preferences (on or off, how many at once, the stall limit) and hands
 * them to the engine. They are read from the settings once, in the constructor; after that each
 * setter updates its member, passes the new value to the writer and emits changed().
 * startSettings() packs the current values into a function that sendCount() also uses, so a
 * starting engine and a running one are told the same. Moves are not stored here: they go to the
 * engine as jobs.
 */
#include "model/store/download_queue.h"

#include "engine/torrent_engine.h"
#include "model/engine_error_text.h"
#include "platform/preference_writer.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString kEnabledKey = QStringLiteral("queueEnabled");
const QString kCountKey = QStringLiteral("queueCount");
const QString kStalledKey = QStringLiteral("queueStalledMinutes");
constexpr int kMaximumStalledMinutes = 24 * 60;

int clampedCount(int count)
{
    return std::clamp(count, 1, DownloadQueue::maximumCount);
}

} // namespace

DownloadQueue::DownloadQueue(QSettings& settings, PreferenceWriter& writer, Run run, QObject* parent)
    : AbstractDownloadQueue(parent)
    , m_writer(writer)
    , m_run(std::move(run))
    , m_enabled(settings.value(kEnabledKey, false).toBool())
{
    bool ok = false;
    const int saved = settings.value(kCountKey, defaultCount).toInt(&ok);
    // A value that is not a number falls back to the default, while a number out of range is
    // clamped: 5000 becomes 999 and -2 becomes 1.
    m_count = ok ? clampedCount(saved) : defaultCount;
    const int stalled = settings.value(kStalledKey, 0).toInt(&ok);
    m_stalledMinutes = ok ? std::clamp(stalled, 0, kMaximumStalledMinutes) : 0;
}

void DownloadQueue::setStalledMinutes(int minutes)
{
    minutes = std::clamp(minutes, 0, kMaximumStalledMinutes);
    if (m_stalledMinutes == minutes)
        return;
    m_stalledMinutes = minutes;
    m_writer.write(kStalledKey, minutes);
    sendCount();
    emit changed();
}

std::function<void(KLVTorrentEngine&)> DownloadQueue::startSettings() const
{
    // The values are captured as copies because the function runs later, when the members may have
    // changed. A queue turned off is sent as 0 slots, a number clampedCount() never lets m_count
    // take.
    return [count = m_enabled ? m_count : 0, stalled = m_stalledMinutes](KLVTorrentEngine& engine) {
        engine.setDownloadSlots(count);
        engine.setStalledLimit(std::chrono::minutes(stalled));
    };
}

void DownloadQueue::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    m_writer.write(kEnabledKey, enabled);
    sendCount();
    emit changed();
}

void DownloadQueue::setCount(int count)
{
    count = clampedCount(count);
    if (m_count == count)
        return;
    m_count = count;
    m_writer.write(kCountKey, count);
    // While the queue is off the engine is told 0 whatever the count, so the new number is only
    // saved here; setEnabled() sends it later.
    if (m_enabled)
        sendCount();
    emit changed();
}

void DownloadQueue::engineStarted()
{
    sendCount();
}

void DownloadQueue::sendCount()
{
    m_run([apply = startSettings()](KLVTorrentEngine& engine) {
        apply(engine);
        return workDone();
    });
}

// The move travels as an int because the header only forward-declares the engine and so cannot
// name its QueueMove.
void DownloadQueue::move(const QString& id, int how)
{
    m_run([id = id.toStdString(), how](KLVTorrentEngine& engine) {
        EngineError error;
        if (engine.moveInQueue(id, static_cast<KLVTorrentEngine::QueueMove>(how), &error))
            return workDone();
        return WorkDone::failure(engineErrorText(error));
    });
}

void DownloadQueue::moveUp(const QString& id)
{
    move(id, int(KLVTorrentEngine::QueueMove::up));
}

void DownloadQueue::moveDown(const QString& id)
{
    move(id, int(KLVTorrentEngine::QueueMove::down));
}

void DownloadQueue::moveToTop(const QString& id)
{
    move(id, int(KLVTorrentEngine::QueueMove::top));
}

void DownloadQueue::moveToBottom(const QString& id)
{
    move(id, int(KLVTorrentEngine::QueueMove::bottom));
}
