/*
 * Keeps the default seeding goal in the preferences and passes default and per-transfer goals to
 * the engine as work given to m_run. Goals given as kind, ratio and minutes, whether from a caller
 * or from the saved JSON, go through goalFrom(), which refuses what is not valid. Only the default
 * is held and written here; a transfer's own goal goes straight to the engine.
 */
#include "model/store/seeding_goals.h"

#include "engine/torrent_engine.h"
#include "model/engine_error_text.h"
#include "platform/preference_writer.h"
#include "platform/preferences.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <cmath>

namespace {

const QString kSeedingGoalKey = QStringLiteral("seedingGoal");

// The kind is the part of goalKey() before the colon, so a ratio of 1.5 is written as
// {"kind":"ratio","ratio":1.5}.
QByteArray goalJson(const SeedingGoal& goal)
{
    QJsonObject object{{QStringLiteral("kind"), SeedingGoals::goalKey(goal).section(QLatin1Char(':'), 0, 0)}};
    if (goal.kind == SeedingGoal::Kind::ratio)
        object.insert(QStringLiteral("ratio"), goal.ratio);
    else if (goal.kind == SeedingGoal::Kind::time)
        object.insert(QStringLiteral("minutes"), qint64(goal.minutes));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Missing or unreadable bytes give an empty object, whose empty kind goalFrom() refuses. Minutes
// that are absent or not a whole number become -1.
std::optional<SeedingGoal> goalFromJson(const QByteArray& bytes)
{
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    const QJsonValue minutes = object.value(QStringLiteral("minutes"));
    return SeedingGoals::goalFrom(object.value(QStringLiteral("kind")).toString(),
                                  object.value(QStringLiteral("ratio")).toDouble(),
                                  minutes.isDouble() ? minutes.toInt(-1) : -1);
}

WorkDone failed(const EngineError& error)
{
    return WorkDone::failure(engineErrorText(error));
}

} // namespace

SeedingGoals::SeedingGoals(QSettings& settings, PreferenceWriter& writer, Run run, QObject* parent)
    : AbstractSeedingGoals(parent)
    , m_writer(writer)
    , m_run(std::move(run))
{
    // Without a usable saved goal m_default keeps its initial value. The engine gets it only from
    // engineStarted().
    if (const std::optional<SeedingGoal> saved = goalFromJson(Preferences::readBytes(settings, kSeedingGoalKey)))
        m_default = *saved;
}

QString SeedingGoals::kind() const
{
    return goalKey(m_default).section(QLatin1Char(':'), 0, 0);
}

// Only the number belonging to the kind is taken over. Validity is judged after rounding, so a
// ratio of 0.004 is checked as 0.
std::optional<SeedingGoal> SeedingGoals::goalFrom(const QString& kind, double ratio, int minutes)
{
    SeedingGoal goal;
    if (kind == QLatin1String("never")) {
        goal.kind = SeedingGoal::Kind::never;
    } else if (kind == QLatin1String("ratio")) {
        goal.kind = SeedingGoal::Kind::ratio;
        // Two decimals, as the goal is shown.
        goal.ratio = std::round(ratio * 100) / 100;
    } else if (kind == QLatin1String("time")) {
        goal.kind = SeedingGoal::Kind::time;
        goal.minutes = minutes;
    } else {
        return std::nullopt;
    }
    if (!goal.isValid())
        return std::nullopt;
    return goal;
}

// A ratio of 1.5 gives "ratio:1.5" and 90 minutes "time:90"; no goal gives an empty string.
QString SeedingGoals::goalKey(const std::optional<SeedingGoal>& goal)
{
    if (!goal)
        return {};
    switch (goal->kind) {
    case SeedingGoal::Kind::never:
        return QStringLiteral("never");
    case SeedingGoal::Kind::ratio:
        return QStringLiteral("ratio:") + QString::number(goal->ratio);
    case SeedingGoal::Kind::time:
        return QStringLiteral("time:") + QString::number(goal->minutes);
    }
    return {};
}

void SeedingGoals::setDefaultGoal(const QString& kind, double ratio, int minutes)
{
    const std::optional<SeedingGoal> goal = goalFrom(kind, ratio, minutes);
    // Because goalFrom() rounds first, 1.501 counts as no change from 1.5.
    if (!goal || *goal == m_default)
        return;
    // Must come before the write and sendDefault(), which both read m_default.
    m_default = *goal;
    m_writer.write(kSeedingGoalKey, goalJson(m_default));
    sendDefault();
    emit defaultGoalChanged();
}

void SeedingGoals::setTransferGoal(const QString& id, const QString& kind, double ratio, int minutes)
{
    // A refused goal has to stop here: passed on, its nullopt would mean "use the default" and
    // drop the transfer's own goal.
    if (const std::optional<SeedingGoal> goal = goalFrom(kind, ratio, minutes))
        sendTransferGoal(id, goal);
}

void SeedingGoals::useDefaultGoal(const QString& id)
{
    sendTransferGoal(id, std::nullopt);
}

void SeedingGoals::setTransfersGoal(const QStringList& ids, const QString& kind, double ratio, int minutes)
{
    if (const std::optional<SeedingGoal> goal = goalFrom(kind, ratio, minutes))
        sendTransfersGoal(ids, goal);
}

void SeedingGoals::useDefaultGoalFor(const QStringList& ids)
{
    sendTransfersGoal(ids, std::nullopt);
}

void SeedingGoals::sendTransfersGoal(const QStringList& ids, const std::optional<SeedingGoal>& goal)
{
    std::vector<std::string> named;
    for (const QString& id : ids)
        named.push_back(id.toStdString());
    if (named.empty())
        return;
    // The work owns its copies of the ids and the goal, so it does not depend on the caller's list
    // still existing when it runs.
    m_run([named = std::move(named), goal](KLVTorrentEngine& engine) {
        EngineError error;
        // For a list an empty result means success, the reverse of the single-id call, where a
        // true result does.
        return engine.setSeedingGoal(goal, named, &error).empty() ? workDone() : failed(error);
    });
}

void SeedingGoals::engineStarted()
{
    sendDefault();
}

void SeedingGoals::sendDefault()
{
    // Captures the goal as it is now, so the engine work never reads the member.
    m_run([goal = m_default](KLVTorrentEngine& engine) {
        engine.setDefaultSeedingGoal(goal);
        return workDone();
    });
}

void SeedingGoals::sendTransferGoal(const QString& id, const std::optional<SeedingGoal>& goal)
{
    m_run([id = id.toStdString(), goal](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.setSeedingGoal(goal, id, &error) ? workDone() : failed(error);
    });
}
