#pragma once

#include "model/store/work_result.h"
#include "model/store_helper_interfaces.h"

#include <QObject>
#include <QString>

#include <functional>

class KLVTorrentEngine;
class PreferenceWriter;
class QSettings;

// "Download at most N transfers at once": a preference, off unless the user turns it on, so that
// every transfer downloads at once as it always has. The engine keeps the queue; this object
// tells it the number and passes on the user's moves.
class DownloadQueue : public AbstractDownloadQueue {
    Q_OBJECT
public:
    using Body = std::function<WorkDone(KLVTorrentEngine&)>;
    // Queues engine work; false when the engine is not running.
    using Run = std::function<bool(Body)>;

    static constexpr int defaultCount = 3;
    static constexpr int maximumCount = 999;

    // `settings` must outlive this object.
    // `writer` keeps the preferences' changes; it must outlive this object.
    DownloadQueue(QSettings& settings, PreferenceWriter& writer, Run run, QObject* parent = nullptr);

    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;
    int count() const override { return m_count; }
    // Clamped to 1 … maximumCount.
    void setCount(int count) override;

    void moveUp(const QString& id) override;
    void moveDown(const QString& id) override;
    void moveToTop(const QString& id) override;
    void moveToBottom(const QString& id) override;

    // The engine (re)started: it is told the number.
    void engineStarted();
    // What the engine is told, for a start to apply before it restores anything.
    std::function<void(KLVTorrentEngine&)> startSettings() const;

    // Minutes without data after which a downloading transfer gives up its slot; 0: never.
    int stalledMinutes() const override { return m_stalledMinutes; }
    void setStalledMinutes(int minutes) override;

private:
    void sendCount();
    void move(const QString& id, int how);

    PreferenceWriter& m_writer;
    Run m_run;
    bool m_enabled = false;
    int m_count = defaultCount;
    int m_stalledMinutes = 0;
};
