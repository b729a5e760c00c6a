#pragma once

#include "model/alternative_speed_schedule.h"
#include "model/speed_limits.h"
#include "model/store_helper_interfaces.h"

#include <QDateTime>
#include <QTimer>

#include <functional>

class PreferenceWriter;
class QSettings;

// The alternative speed limits as preferences (under "altSpeed/"). The schedule switches them on
// when its time range begins and off when it ends; in between, a click switches them by hand.
// The store hands the engine whichever pair is in force.
class AlternativeSpeeds : public AbstractAlternativeSpeeds {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int maximumKilobytes = 2'147'483;

    // `settings` must outlive this object.
    // `settings` and `writer` must outlive this object; changes are written through `writer`.
    AlternativeSpeeds(QSettings& settings, PreferenceWriter& writer, QObject* parent = nullptr);

    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;
    int downloadKilobytes() const override { return m_download; }
    void setDownloadKilobytes(int rate) override;
    int uploadKilobytes() const override { return m_upload; }
    void setUploadKilobytes(int rate) override;
    bool scheduled() const override { return m_schedule.enabled; }
    void setScheduled(bool scheduled) override;
    int days() const override { return m_schedule.days; }
    void setDays(int days) override;
    int fromMinutes() const override { return m_schedule.fromMinutes; }
    void setFromMinutes(int minutes) override;
    int toMinutes() const override { return m_schedule.toMinutes; }
    void setToMinutes(int minutes) override;
    QString reason() const override;

    // The alternative pair as limits (a rate of 0 is no limit).
    SpeedLimits limits() const;

    // Tests drive the clock; evaluate() then looks at it, as the timer does every 20 s.
    void setClockForTesting(Clock clock) { m_clock = std::move(clock); }
    void evaluate();

private:
    void write(const char* key, const QVariant& value);
    void scheduleChanged();
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

    PreferenceWriter& m_writer;
    bool m_enabled = false;
    int m_download = 500;
    int m_upload = 50;
    SpeedSchedule m_schedule;
    // Whether the schedule covered the last moment looked at: it switches only when that changes.
    bool m_covered = false;
    Clock m_clock;
    QTimer m_timer;
};
