/*
 * Drives the speed limits editor from both sides. Typed texts, unit choices and the switch go in
 * through the editor model of a direction, and an accepted edit comes out as one commitRequested
 * carrying a map of both limits. Limits from the store go in through setStoreLimits(),
 * setLimitsFromViews() or a status object and must never come back out as a commit, so most tests
 * count commits as well as compare values. No store is attached: a test that needs its answer
 * sends the limits back itself.
 */
#include "model/speed_limits_variant.h"
#include "model/views/speed_limits/speed_limits_view_model.h"

#include "tests/model/model_printers.h"
#include "tests/views/set_status.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr SpeedUnit KB = SpeedUnit::kilobytes;
constexpr SpeedUnit MB = SpeedUnit::megabytes;

// The captions hold locale-formatted numbers; fix them to English for the test and restore after.
class EnglishLocale {
public:
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishLocale() { QLocale::setDefault(m_previous); }

private:
    // Initialised before the constructor body runs, and a default-constructed QLocale takes the
    // current default, so this holds the locale from before the switch to English.
    QLocale m_previous;
};

// An open editor on a ready store whose limits are `limits`, recording every apply it asks for.
struct OpenEditor {
    // First member, so English is in force before the view is built and the old locale returns
    // only after the view is gone.
    EnglishLocale locale;
    SpeedLimitsViewModel view;
    // Already listening when the constructor body loads the limits, so the counts in the tests
    // also show that loading them asks for no apply.
    QSignalSpy commits{&view, &SpeedLimitsViewModel::commitRequested};

    explicit OpenEditor(const SpeedLimits& limits)
    {
        view.setReady(true);
        view.setStoreLimits(limits);
    }

    SpeedLimitEditorModel& download() { return *view.download(); }
    // Needs at least one recorded commit, because last() on an empty list is not allowed; callers
    // assert the count first. A map that cannot be read gives default limits, which then fail the
    // caller's comparison.
    SpeedLimits lastCommit() const
    {
        const std::optional<SpeedLimits> limits = speedLimitsFromVariant(commits.last().at(0).toMap());
        return limits.value_or(SpeedLimits{});
    }
};

// Leaves the upload limit at its default, so a test can tell whether an edit of the download side
// touched the other one.
SpeedLimits downloadLimit(double value, SpeedUnit unit, bool enabled = true)
{
    SpeedLimits limits;
    limits.download = {enabled, value, unit};
    return limits;
}

}   // namespace

TEST(SpeedLimitEditorTest, aValidTextIsAppliedOnceAsTyped)
{
    struct Case {
        QString text;
        SpeedUnit unit;
        double value;
        qint64 bytesPerSecond;
        QString caption;
    };
    // A comma is a decimal separator and never groups digits: "1,5" is 1.5, and "1,000" is 1 KB/s,
    // not a thousand. Spaces and tabs around the number are dropped. 0.001 KB/s is exactly 1 B/s,
    // the lowest limit accepted.
    const QList<Case> cases = {
        {"1,5", MB, 1.5, 1'500'000, "Maximum 1.5 MB/s"},
        {"1,000", KB, 1.0, 1'000, "Maximum 1 KB/s"},
        {" \t2147\t ", MB, 2147, 2'147'000'000, "Maximum 2,147 MB/s"},
        {"0.001", KB, 0.001, 1, "Maximum 0.001 KB/s"},
        {"+3", KB, 3, 3'000, "Maximum 3 KB/s"},
        {"1e3", KB, 1000, 1'000'000, "Maximum 1,000 KB/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // No case uses 7, so each text is a real change of the value and has to produce a commit.
        OpenEditor editor(downloadLimit(7, c.unit));
        editor.download().editText(c.text);
        ASSERT_EQ(editor.commits.count(), 1);
        const SpeedLimits applied = editor.lastCommit();
        EXPECT_EQ(applied.download, (SpeedLimit{true, c.value, c.unit}));
        EXPECT_EQ(applied.download.bytesPerSecond(), c.bytesPerSecond);
        EXPECT_EQ(applied.upload, SpeedLimits{}.upload);
        EXPECT_EQ(editor.download().valueText(), c.text) << "the field keeps what was typed";
        EXPECT_EQ(editor.download().caption(), c.caption);
        EXPECT_TRUE(editor.view.doneEnabled());
    }
}

// An invalid text must never reach the store, and must not stop the user from turning the limit
// off: the last valid value comes back when it is turned on again.
TEST(SpeedLimitEditorTest, anInvalidTextIsShownButNeverApplied)
{
    const QString invalid = QStringLiteral("Enter a limit between 1 B/s and 2,147 MB/s.");
    // Some of these are numbers but out of range: 0.0005 KB/s is half a byte, and 2148 MB/s is
    // above the maximum. Others are no number to the field, such as "1,000,000" with its two
    // commas, "5 KB" with a unit, or hexadecimal "0x10".
    const QList<std::pair<QString, SpeedUnit>> cases = {
        {"0", MB},     {"-1", MB},       {"abc", MB},       {"", MB},      {"  ", MB},
        {"2148", MB},  {"0.0005", KB},   {"1,000,000", KB}, {"5 KB", KB},  {"inf", MB},
        {"nan", KB},   {"1e999", KB},    {"+-1", KB},       {"0x10", KB},
    };
    for (const auto& [text, unit] : cases) {
        SCOPED_TRACE(text.toStdString());
        OpenEditor editor(downloadLimit(5, unit));
        SpeedLimitEditorModel& download = editor.download();
        download.editText(text);
        EXPECT_EQ(editor.commits.count(), 0);
        EXPECT_FALSE(download.valid());
        EXPECT_TRUE(download.captionIsError());
        EXPECT_EQ(download.caption(), invalid);
        EXPECT_FALSE(editor.view.doneEnabled());
        EXPECT_EQ(editor.view.draft().download.value, 5) << "the last valid value stays";

        // Switching off is applied even though the field holds a bad text. The commit carries 5,
        // the last valid value, and with the limit off the error no longer blocks Done.
        download.turnSwitch(false);
        EXPECT_EQ(download.caption(), "Unlimited");
        EXPECT_FALSE(download.captionIsError());
        EXPECT_TRUE(editor.view.doneEnabled());
        ASSERT_EQ(editor.commits.count(), 1);
        EXPECT_EQ(editor.lastCommit().download, (SpeedLimit{false, 5, unit}));

        // Switching on writes the field afresh from the kept value, so the bad text is gone and
        // the limit that is applied is the one shown.
        download.turnSwitch(true);
        EXPECT_EQ(download.valueText(), "5");
        EXPECT_TRUE(download.valid());
        ASSERT_EQ(editor.commits.count(), 2);
        EXPECT_EQ(editor.lastCommit().download, (SpeedLimit{true, 5, unit}));
    }
}

TEST(SpeedLimitEditorTest, anInvalidTextOfADisabledLimitKeepsDoneEnabled)
{
    // Here the limit is off before the bad text is typed. The text still counts as invalid, but
    // Done is blocked only by an invalid limit that is switched on, and the caption goes on
    // describing the limit as unlimited.
    OpenEditor editor(downloadLimit(5, MB, false));
    editor.download().editText("abc");
    EXPECT_FALSE(editor.download().valid());
    EXPECT_EQ(editor.download().caption(), "Unlimited");
    EXPECT_TRUE(editor.view.doneEnabled());
    EXPECT_EQ(editor.commits.count(), 0);
}

TEST(SpeedLimitEditorTest, choosingAUnitKeepsTheRate)
{
    struct Case {
        double value;
        SpeedUnit from;
        int toIndex;
        QString text;
        qint64 bytesPerSecond;
    };
    // Index 0 is KB/s and 1 is MB/s. 500 KB/s is 500,000 B/s and so 0.5 MB/s. In the fourth case
    // the field shows a rounded 2147483.6, yet the commit still gives 2,147,483,647 B/s: the exact
    // value is kept apart from its text.
    const QList<Case> cases = {
        {500, KB, 1, "0.5", 500'000},
        {1500, KB, 1, "1.5", 1'500'000},
        {1.5, MB, 0, "1500", 1'500'000},
        {2147.483647, MB, 0, "2147483.6", 2'147'483'647},
        {5, MB, 1, "5", 5'000'000},   // the same unit again: the field is written afresh
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        OpenEditor editor(downloadLimit(c.value, c.from));
        // An unreadable text first, to show that the unit change converts the last valid value and
        // not what stands in the field. The typo itself is not applied, so the one commit expected
        // below comes from the unit.
        editor.download().editText("typo");
        editor.download().chooseUnit(c.toIndex);
        EXPECT_EQ(editor.download().unitIndex(), c.toIndex);
        EXPECT_EQ(editor.download().valueText(), c.text);
        EXPECT_TRUE(editor.download().valid());
        ASSERT_EQ(editor.commits.count(), 1);
        EXPECT_EQ(editor.lastCommit().download.bytesPerSecond(), c.bytesPerSecond);
    }
}

// Limits that came invalid from outside (a hand-edited preference, say) are shown as invalid and
// not sent back to a store that would refuse them.
TEST(SpeedLimitEditorTest, aUnitChangeOfAnInvalidLimitIsNotApplied)
{
    // Zero is below the minimum in either unit, so converting it cannot make it valid and there is
    // nothing to send.
    OpenEditor editor(downloadLimit(0, KB));
    editor.download().chooseUnit(1);
    EXPECT_FALSE(editor.download().valid());
    EXPECT_EQ(editor.commits.count(), 0);
}

TEST(SpeedLimitEditorTest, aChangeFromElsewhereRewritesTheField)
{
    OpenEditor editor(downloadLimit(5, MB));
    SpeedLimitEditorModel& download = editor.download();
    EXPECT_EQ(download.valueText(), "5");

    download.editText("abc");
    // Value and unit are still 5 MB/s and only the switch differs, so the field has no reason to
    // be rewritten and the user's unfinished text survives.
    editor.view.setStoreLimits(downloadLimit(5, MB, false));
    EXPECT_EQ(download.valueText(), "abc") << "a change of the switch alone leaves the text";
    EXPECT_FALSE(download.valid());

    editor.view.setStoreLimits(downloadLimit(2.25, MB));
    EXPECT_EQ(download.valueText(), "2.25");
    EXPECT_TRUE(download.valid());
    EXPECT_EQ(download.caption(), "Maximum 2.25 MB/s");

    // Applied as 3. When the store then reports 3, the typed "3.0" already reads as that number;
    // rewriting it to "3" would change the field under the user's hands.
    download.editText("3.0");
    editor.view.setStoreLimits(downloadLimit(3, MB));   // what the store reports after the apply
    EXPECT_EQ(download.valueText(), "3.0") << "a text that reads as the value stays as typed";

    // The same rate as 3 MB/s but with another value and unit, so text and unit choice both follow
    // the store.
    editor.view.setStoreLimits(downloadLimit(3000, KB));
    EXPECT_EQ(download.valueText(), "3000");
    EXPECT_EQ(download.unitIndex(), 0);

    editor.view.setStoreLimits(downloadLimit(0, KB));
    EXPECT_FALSE(download.valid());
    EXPECT_EQ(editor.commits.count(), 1) << "only the typed 3.0 was applied";
}

// Both directions go off in a single commit. Only the switches change, so turning a limit on again
// can bring back its old value and unit.
TEST(SpeedLimitsViewModelTest, disablingKeepsValuesAndUnits)
{
    SpeedLimits both;
    both.download = {true, 1.5, MB};
    both.upload = {true, 250, KB};
    OpenEditor editor(both);
    editor.view.disableLimits();
    ASSERT_EQ(editor.commits.count(), 1);
    EXPECT_EQ(editor.lastCommit().download, (SpeedLimit{false, 1.5, MB}));
    EXPECT_EQ(editor.lastCommit().upload, (SpeedLimit{false, 250, KB}));
    EXPECT_EQ(editor.view.download()->caption(), "Unlimited");
    EXPECT_EQ(editor.view.upload()->caption(), "Unlimited");
    EXPECT_EQ(editor.view.download()->valueText(), "1.5");
    EXPECT_EQ(editor.view.upload()->valueText(), "250");
}

TEST(SpeedLimitsViewModelTest, waitsForTheEngineAndNamesItsControls)
{
    EnglishLocale locale;
    SpeedLimitsViewModel view;
    view.setStoreLimits(SpeedLimits{});
    EXPECT_EQ(view.title(), "Speed limits");
    EXPECT_EQ(view.subtitle(), "Available when Kelvor finishes starting.");
    EXPECT_FALSE(view.doneEnabled());
    // Attached after the first limits were set, so the one signal counted is the change from
    // disabled to enabled when the engine becomes ready.
    QSignalSpy done(&view, &SpeedLimitsViewModel::doneEnabledChanged);
    view.setReady(true);
    EXPECT_EQ(view.subtitle(), "Applies across all transfers.");
    EXPECT_TRUE(view.doneEnabled());
    EXPECT_EQ(done.count(), 1);

    struct Names { SpeedLimitEditorModel* editor; const char* title; const char* symbol; const char* toggle;
                   const char* field; const char* unit; };
    const QList<Names> cases = {
        {view.download(), "Download", "arrow.down", "Limit download speed", "Download speed limit", "Download speed unit"},
        {view.upload(), "Upload", "arrow.up", "Limit upload speed", "Upload speed limit", "Upload speed unit"},
    };
    for (const Names& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.editor->title(), c.title);
        EXPECT_EQ(c.editor->symbol(), c.symbol);
        EXPECT_EQ(c.editor->switchName(), c.toggle);
        EXPECT_EQ(c.editor->fieldName(), c.field);
        EXPECT_EQ(c.editor->unitName(), c.unit);
        EXPECT_EQ(c.editor->unitTexts(), (QStringList{"KB/s", "MB/s"}));
    }
}

TEST(SpeedLimitsViewModelTest, readsTheStoresMapAndIgnoresAMalformedOne)
{
    OpenEditor editor(SpeedLimits{});
    SpeedLimits limits;
    limits.upload = {true, 1.25, MB};
    QVariantMap map = speedLimitsToVariant(limits);
    // Keys the reader does not know must not make it refuse the map.
    map.insert("uploadText", "1.25 MB/s");   // the store adds display texts
    editor.view.setLimitsFromViews(map);
    EXPECT_EQ(editor.view.draft(), limits);
    EXPECT_EQ(speedLimitsFromVariant(editor.view.limitsForViews()), limits);

    QVariantMap unknownUnit = map;
    // toMap() returns a copy, so the nested map has to be changed on its own and inserted again
    // for the bad unit to take effect.
    QVariantMap upload = unknownUnit.value("upload").toMap();
    upload.insert("unit", "GB/s");
    unknownUnit.insert("upload", upload);
    QVariantMap missing = map;
    missing.remove("download");
    // A bad map is refused as a whole: with the download entry missing, the upload part is not
    // taken over either, and the draft stays as it was.
    for (const QVariantMap& bad : {unknownUnit, missing, QVariantMap{}}) {
        EXPECT_FALSE(speedLimitsFromVariant(bad));
        editor.view.setLimitsFromViews(bad);
        EXPECT_EQ(editor.view.draft(), limits);
    }
    EXPECT_EQ(editor.commits.count(), 0);
}

TEST(SpeedLimitTextTest, writesAndReadsTheField)
{
    // The text has at most eight significant digits, so 2147.483647 becomes 2147.4836. Very small
    // and very large values are written with an exponent.
    const QList<std::pair<double, QString>> written = {
        {5, "5"}, {1.5, "1.5"}, {2147.483647, "2147.4836"}, {0.001, "0.001"}, {1e-5, "1e-05"}, {1e9, "1e+09"}};
    for (const auto& [value, text] : written) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(speedLimitValueText(value), text);
    }
    // Reading checks the form only: "-2" is a number here, and the editor is what refuses it as a
    // limit. Spaces and tabs at the ends are dropped, but a line break, an inner space or a digit
    // outside ASCII makes the text unreadable.
    const QList<std::pair<QString, std::optional<double>>> read = {
        {" 1,5\t", 1.5}, {"1.", 1.0}, {".5", 0.5}, {"-2", -2.0}, {"1e-3", 0.001},
        {"1 5", std::nullopt}, {"1.5\n", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const auto& [text, number] : read) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(parseSpeedLimitText(text), number);
    }
}

// The store's status feeds the editor: its readiness, and its limits when they change. A status
// change that moved only the rates (every poll) leaves what the user typed alone, even before the
// store has taken it.
TEST(SpeedLimitsViewModelTest, followsTheStatusLimitsOnlyWhenTheyChange)
{
    EnglishLocale locale;
    SetStatus status;
    status.ready = true;
    status.speedLimits = downloadLimit(5, KB);
    SpeedLimitsViewModel view;
    QSignalSpy commits{&view, &SpeedLimitsViewModel::commitRequested};
    view.setStatus(&status);
    EXPECT_TRUE(view.isReady());
    EXPECT_EQ(view.draft(), downloadLimit(5, KB));

    view.download()->editText("7");
    EXPECT_EQ(commits.count(), 1);
    // The status still reports 5 KB/s, as a store would that has not yet taken the typed 7. Since
    // its limits equal those it reported before, the signal must not put the 5 back.
    status.download = 1000;
    emit status.statusChanged();
    EXPECT_EQ(view.download()->valueText(), "7");
    EXPECT_EQ(view.draft(), downloadLimit(7, KB));

    // Now the reported limits differ from the previous report, so they replace the typed 7.
    status.speedLimits = downloadLimit(9, MB);
    emit status.statusChanged();
    EXPECT_EQ(view.draft(), downloadLimit(9, MB));
    status.ready = false;
    emit status.statusChanged();
    EXPECT_FALSE(view.isReady());
}
