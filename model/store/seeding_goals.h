#pragma once

#include "model/torrent_snapshot.h"
#include "model/store/work_result.h"
#include "model/store_helper_interfaces.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class KLVTorrentEngine;
class PreferenceWriter;
class QSettings;

// When finished transfers stop seeding: the default goal (a preference, "seedingGoal") and each
// transfer's own goal. The engine pauses a transfer that meets its goal; this object only tells it
// the goals. The default is never, so that transfers seed until the user pauses them, as they
// always have.
//
// For views, a goal is three values: kind ("never", "ratio" or "time"), ratio and minutes.
class SeedingGoals : public AbstractSeedingGoals {
    Q_OBJECT
public:
    using Body = std::function<WorkDone(KLVTorrentEngine&)>;
    // Queues engine work; false when the engine is not running.
    using Run = std::function<bool(Body)>;

    // `settings` must outlive this object.
    // `writer` keeps the preferences' changes; it must outlive this object.
    SeedingGoals(QSettings& settings, PreferenceWriter& writer, Run run, QObject* parent = nullptr);

    const SeedingGoal& defaultGoal() const { return m_default; }
    QString kind() const override;
    double ratio() const override { return m_default.ratio; }
    int minutes() const override { return int(m_default.minutes); }
    QString defaultText() const override { return seedingGoalText(m_default); }

    // A goal from the three values; none when they make no goal (a ratio of 0, a negative time).
    static std::optional<SeedingGoal> goalFrom(const QString& kind, double ratio, int minutes);
    // The three values' key: "never", "ratio:2", "time:1440"; "" for none.
    static QString goalKey(const std::optional<SeedingGoal>& goal);

    // Saved at once and passed to the engine; invalid values change nothing.
    void setDefaultGoal(const QString& kind, double ratio, int minutes) override;
    void setTransferGoal(const QString& id, const QString& kind, double ratio, int minutes) override;
    void useDefaultGoal(const QString& id) override;
    void setTransfersGoal(const QStringList& ids, const QString& kind, double ratio, int minutes) override;
    void useDefaultGoalFor(const QStringList& ids) override;

    // The engine (re)started: it is told the default.
    void engineStarted();

private:
    void sendDefault();
    void sendTransferGoal(const QString& id, const std::optional<SeedingGoal>& goal);
    void sendTransfersGoal(const QStringList& ids, const std::optional<SeedingGoal>& goal);

    PreferenceWriter& m_writer;
    Run m_run;
    SeedingGoal m_default;
};
