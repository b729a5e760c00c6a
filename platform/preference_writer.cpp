/*
 * Moves settings writes onto one background thread. Callers put values into a map guarded by a
 * mutex; the thread swaps the map out and writes it with the lock released. Two counters link the
 * sides: values handed in, and how many of those have been through a sync. A flush waits for the
 * second to reach the count it saw.
 */
#include "platform/preference_writer.h"

#include <utility>

PreferenceWriter::PreferenceWriter(QString fileName, QSettings::Format format, std::chrono::milliseconds delay)
    : m_fileName(std::move(fileName))
    , m_format(format)
    , m_delay(delay)
{
    m_thread = std::thread([this] { run(); });
}

PreferenceWriter::PreferenceWriter(const QSettings& settings)
    : PreferenceWriter(settings.fileName(), settings.format())
{
}

PreferenceWriter::~PreferenceWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void PreferenceWriter::write(const QString& key, const QVariant& value)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending[key] = value;
        ++m_handedIn;
    }
    m_wake.notify_one();
}

void PreferenceWriter::flush()
{
    std::unique_lock lock(m_mutex);
    // Fixed here so that later writes don't prolong the wait: with 5 handed in and 3 done, it
    // returns at 5 even if a sixth is pending.
    const std::uint64_t target = m_handedIn;
    if (m_done >= target)
        return;
    m_hurry = true;
    m_wake.notify_one();
    m_written.wait(lock, [&] { return m_done >= target; });
}

void PreferenceWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_closing || !m_pending.empty(); });
        // Nothing pending here means closing, so the thread ends only after the last values are
        // written.
        if (m_pending.empty())
            break;
        // Gather what follows closely (each keystroke of a limit), unless someone waits.
        m_wake.wait_for(lock, m_delay, [this] { return m_closing || m_hurry; });
        std::map<QString, QVariant> batch = std::exchange(m_pending, {});
        const std::uint64_t upTo = m_handedIn;
        lock.unlock();
        {
            // Made for each batch: QSettings posts itself an event on every first change, which a
            // thread without an event loop would only free with the object.
            QSettings settings(m_fileName, m_format);
            for (const auto& [key, value] : batch)
                settings.setValue(key, value);
            settings.sync();
        }
        lock.lock();
        m_done = upTo;
        // Stays set while values are left, as a flush may be waiting for them and the next batch
        // must skip the delay too.
        if (m_pending.empty())
            m_hurry = false;
        m_written.notify_all();
    }
    m_done = m_handedIn;
    m_written.notify_all();
}
