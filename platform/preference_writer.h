#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

// Writes preferences into a settings file on a thread of its own, so that a change costs the main
// thread no disk access. Values handed in within `delay` of each other are written together, in
// one sync; every value is on disk `delay` after it was handed in (plus the write itself), at
// flush() or when the writer is destroyed.
//
// The thread uses a QSettings object of its own for the same file. Within one process Qt shares a
// file's contents between its QSettings objects, so readers elsewhere see a value once it is written.
class PreferenceWriter {
public:
    PreferenceWriter(QString fileName, QSettings::Format format,
                     std::chrono::milliseconds delay = std::chrono::milliseconds(200));
    // The file and format of `settings`.
    explicit PreferenceWriter(const QSettings& settings);
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    // Returns at once; a later value for the same key replaces one not yet written.
    void write(const QString& key, const QVariant& value);
    // Waits until every value handed in so far is in the file.
    void flush();

private:
    void run();

    const QString m_fileName;
    const QSettings::Format m_format;
    const std::chrono::milliseconds m_delay;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::map<QString, QVariant> m_pending;
    std::uint64_t m_handedIn = 0;
    std::uint64_t m_done = 0;
    bool m_hurry = false;
    bool m_closing = false;
    std::thread m_thread;
};
