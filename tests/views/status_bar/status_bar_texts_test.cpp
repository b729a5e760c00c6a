/*
 * Checks the status bar at two levels. Free functions turn plain values into words, and most of
 * those that format numbers take the locale as an argument, so English and German can be compared.
 * StatusBarPresenter joins a store status with a torrent count and gives the finished texts. Its
 * tests also count inputsChanged, which has to come once for a real change and not at all when the
 * same values arrive again.
 */
#include "model/views/status_bar/status_bar_presenter.h"
#include "model/status_bar_texts.h"

#include "tests/model/model_printers.h"
#include "tests/views/set_status.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

}   // namespace

TEST(StatusBarTextsTest, engineIndicatorInEachEngineState)
{
    struct Case {
        bool ready;
        bool listening;
        EngineIndicatorColor color;
        QString colorName;
        QString word;
        QString tooltip;
    };
    const QString status = QStringLiteral("Listening on port 51413");
    // Until the engine is ready, listening makes no difference, so the first two rows agree, and
    // the tooltip is a fixed sentence instead of the store's message.
    const QList<Case> cases = {
        {false, false, EngineIndicatorColor::secondary, "secondary", "Starting", "Starting the torrent engine"},
        {false, true, EngineIndicatorColor::secondary, "secondary", "Starting", "Starting the torrent engine"},
        {true, false, EngineIndicatorColor::orange, "orange", "Connecting", status},
        {true, true, EngineIndicatorColor::teal, "teal", "Ready", status},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        EXPECT_EQ(engineIndicatorColor(c.ready, c.listening), c.color);
        EXPECT_EQ(engineIndicatorColorName(engineIndicatorColor(c.ready, c.listening)), c.colorName);
        EXPECT_EQ(engineIndicatorWord(c.ready, c.listening), c.word);
        EXPECT_EQ(engineIndicatorTooltip(c.ready, status), c.tooltip);
    }
}

TEST(StatusBarTextsTest, countsTransfers)
{
    // Only 1 takes the singular. The count is written without digit grouping, unlike the restoring
    // text, which follows the locale.
    const QList<std::pair<qsizetype, QString>> cases = {
        {0, "0 transfers"}, {1, "1 transfer"}, {2, "2 transfers"}, {1234, "1234 transfers"}};
    for (const auto& [count, text] : cases) {
        SCOPED_TRACE(count);
        EXPECT_EQ(transferCountText(count), text);
    }
}

TEST(StatusBarTextsTest, restoringGroupsItsDigitsByLocale)
{
    struct Case {
        qint64 restored;
        qint64 total;
        QLocale locale;
        QString text;
    };
    const QList<Case> cases = {
        {1234, 5000, english, "Restoring 1,234 of 5,000…"},
        {1234, 5000, german, "Restoring 1.234 of 5.000…"},
        {0, 12, english, "Restoring 0 of 12…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(restoringText(c.restored, c.total, c.locale), c.text);
    }
}

TEST(StatusBarPresenterTest, theRestoringCountTakesTheCountsPlaceUntilItEnds)
{
    StatusBarPresenter bar;
    // Set before the spy is attached, so it is not among the changes counted below.
    bar.setTorrentCount(1234);
    QSignalSpy changes(&bar, &StatusBarPresenter::inputsChanged);
    bar.setRestoringText("Restoring 1,234 of 5,000…");
    EXPECT_EQ(bar.countText(), "Restoring 1,234 of 5,000…");
    // The same text again changes nothing, so the count of signals stays at one.
    bar.setRestoringText("Restoring 1,234 of 5,000…");
    EXPECT_EQ(changes.count(), 1);
    // The count goes on being updated while the restoring text covers it. Once that text is empty
    // the bar shows 5000, not the 1234 from before.
    bar.setTorrentCount(5000);
    bar.setRestoringText(QString());
    EXPECT_EQ(bar.countText(), "5000 transfers");
}

TEST(StatusBarTextsTest, summarisesTheLimits)
{
    struct Case {
        SpeedLimit download;
        SpeedLimit upload;
        QLocale locale;
        bool active;
        QString summary;
        QString name;
    };
    const SpeedLimit off500KB{false, 500, SpeedUnit::kilobytes};
    const SpeedLimit on500KB{true, 500, SpeedUnit::kilobytes};
    const SpeedLimit on1500KB{true, 1500, SpeedUnit::kilobytes};
    const SpeedLimit on2_5MB{true, 2.5, SpeedUnit::megabytes};
    const SpeedLimit off5MB{false, 5, SpeedUnit::megabytes};
    // One enabled direction is enough to make the limits active. A disabled one reads "Unlimited"
    // whatever value it still holds, as with the 500 KB/s kept in the first two rows. The locale
    // changes separators only: German writes 2,5 and 1.500 among the same English words.
    const QList<Case> cases = {
        {off5MB, off500KB, english, false, "Speed limits", "Speed limits. Download Unlimited. Upload Unlimited"},
        {on500KB, off500KB, english, true, "↓ 500 KB/s · ↑ Unlimited",
         "Speed limits. Download 500 KB/s. Upload Unlimited"},
        {off5MB, on1500KB, english, true, "↓ Unlimited · ↑ 1,500 KB/s",
         "Speed limits. Download Unlimited. Upload 1,500 KB/s"},
        {on2_5MB, on1500KB, german, true, "↓ 2,5 MB/s · ↑ 1.500 KB/s",
         "Speed limits. Download 2,5 MB/s. Upload 1.500 KB/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary.toStdString());
        const SpeedLimits limits{c.download, c.upload};
        EXPECT_EQ(limitsActive(limits), c.active);
        EXPECT_EQ(limitSummary(limits, c.locale), c.summary);
        EXPECT_EQ(limitsAccessibleName(limits, c.locale), c.name);
    }
    EXPECT_EQ(limitsHelp(), "Set download and upload speed limits");
}

TEST(StatusBarTextsTest, namesTheSessionRates)
{
    // Units are decimal and megabytes are rounded to one place, so 1,234,567 B/s reads 1.2 MB/s.
    // 999 is still below the first step and stays in bytes, and a negative rate is shown as zero.
    EXPECT_EQ(downloadRateAccessibleName(0, english), "Download speed 0 B/s");
    EXPECT_EQ(downloadRateAccessibleName(1'234'567, english), "Download speed 1.2 MB/s");
    EXPECT_EQ(uploadRateAccessibleName(999, english), "Upload speed 999 B/s");
    EXPECT_EQ(uploadRateAccessibleName(-5, english), "Upload speed 0 B/s");
}

TEST(StatusBarPresenterTest, followsTheStoresStatus)
{
    // Holds the default locale in force before the test, which the last line puts back. The
    // presenter is given no locale here, so English is made the default to keep its numbers
    // predictable.
    const QLocale previous;
    QLocale::setDefault(english);
    SetStatus status;
    StatusBarPresenter bar;
    // Connected before the spy exists, so reading the initial status does not add to the counts
    // below.
    bar.setStatus(&status);
    QSignalSpy changes(&bar, &StatusBarPresenter::inputsChanged);
    EXPECT_EQ(bar.indicatorWord(), "Starting");
    EXPECT_EQ(bar.indicatorColor(), "secondary");
    EXPECT_EQ(bar.indicatorTooltip(), "Starting the torrent engine");
    EXPECT_EQ(bar.countText(), "0 transfers");
    EXPECT_EQ(bar.limitSummary(), "Speed limits");
    EXPECT_EQ(bar.downloadRateText(), "0 B/s");

    // All fields are written before one signal, and the presenter must answer with a single
    // inputsChanged, however many values moved.
    status.ready = true;
    status.listens = true;
    status.message = "Listening on port 6881";
    status.speedLimits.upload = {true, 250, SpeedUnit::kilobytes};
    status.download = 1'234'567;
    status.upload = 12'345;
    emit status.statusChanged();
    bar.setTorrentCount(1);
    EXPECT_EQ(changes.count(), 2) << "one change for the status's values, one for the count";
    // The signal arrives again with equal values, so the presenter has to compare them and stay
    // silent.
    emit status.statusChanged();
    EXPECT_EQ(changes.count(), 2) << "nothing moved";
    EXPECT_EQ(bar.indicatorWord(), "Ready");
    EXPECT_EQ(bar.indicatorColor(), "teal");
    EXPECT_EQ(bar.indicatorTooltip(), "Listening on port 6881");
    EXPECT_EQ(bar.countText(), "1 transfer");
    EXPECT_TRUE(bar.limitsActive());
    EXPECT_EQ(bar.limitSummary(), "↓ Unlimited · ↑ 250 KB/s");
    EXPECT_EQ(bar.limitsAccessibleName(), "Speed limits. Download Unlimited. Upload 250 KB/s");
    EXPECT_EQ(bar.downloadRateName(), "Download speed 1.2 MB/s");
    EXPECT_EQ(bar.uploadRateText(), "12 KB/s");
    EXPECT_EQ(bar.uploadRateName(), "Upload speed 12 KB/s");

    // The count is still 1, but while the store reports a restoring text, that text stands in its
    // place.
    status.restoring = "Restoring 1 of 2…";
    emit status.statusChanged();
    EXPECT_EQ(bar.countText(), "Restoring 1 of 2…");
    QLocale::setDefault(previous);
}
