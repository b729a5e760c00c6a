/*
 * Checks a single speed limit and the download/upload pair that holds two of them. A limit is a
 * switch, a number and a unit, and the tests follow it through range checking, conversion to whole
 * bytes per second, unit changes, localized text and stored JSON. Units are decimal, so 1 MB/s is
 * 1,000,000 bytes per second. Tables of cases drive these tests, and a scoped trace identifies the
 * entry that failed.
 */
#include "model/speed_limits.h"

#include "model_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Fixed locales keep the expected separators independent of the machine that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale french(QLocale::French, QLocale::France);

constexpr SpeedUnit KB = SpeedUnit::kilobytes;
constexpr SpeedUnit MB = SpeedUnit::megabytes;

} // namespace

TEST(SpeedLimitsTest, validityAndBytesPerSecondAtTheEdgesOfTheRange)
{
    struct Case {
        double value;
        SpeedUnit unit;
        bool valid;
        // An invalid value gives 0 here even though the limit is switched on.
        qint64 bytes;   // when enabled
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // The largest rate is 2,147,483,647 bytes per second, the maximum of a signed 32-bit integer;
    // one byte more is refused. At the low end 0.0005 KB is half a byte, which stays invalid
    // although rounding away from zero would turn it into 1.
    const QList<Case> cases = {
        {2147.483647, MB, true, 2'147'483'647},
        {2147.483648, MB, false, 0},
        {2'147'483.647, KB, true, 2'147'483'647},
        {0.001, KB, true, 1},
        {0.0005, KB, false, 0},   // half a byte per second
        {0.000001, MB, true, 1},
        {1.0005, KB, true, 1'001},   // 1,000.5 rounds away from zero
        {1.5, MB, true, 1'500'000},
        {500, KB, true, 500'000},
        {0, KB, false, 0},
        {-1, KB, false, 0},
        {infinity, MB, false, 0},
        {-infinity, MB, false, 0},
        {std::nan(""), KB, false, 0},
    };
    for (const Case& c : cases) {
        // Twelve digits keep the two upper edge values apart in the trace; six would print both as
        // 2147.48.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.value, 0, 'g', 12).arg(speedUnitRawValue(c.unit)).toStdString());
        const SpeedLimit enabled{true, c.value, c.unit};
        const SpeedLimit disabled{false, c.value, c.unit};
        EXPECT_EQ(enabled.isValid(), c.valid);
        EXPECT_EQ(disabled.isValid(), c.valid) << "enabled plays no part in validity";
        EXPECT_EQ(enabled.bytesPerSecond(), c.bytes);
        // Disabled and invalid limits both yield 0, so the byte count alone cannot tell them
        // apart.
        EXPECT_EQ(disabled.bytesPerSecond(), 0);
    }
}

TEST(SpeedLimitsTest, aPairIsValidOnlyWhenBothLimitsAreEvenIfDisabled)
{
    // A default pair has both limits off but already carries usable values, which is why it counts
    // as valid.
    SpeedLimits limits;
    EXPECT_TRUE(limits.isValid());
    EXPECT_EQ(limits.download, (SpeedLimit{false, 5.0, MB}));
    EXPECT_EQ(limits.upload, (SpeedLimit{false, 500.0, KB}));
    limits.upload = SpeedLimit{false, 0, KB};
    EXPECT_FALSE(limits.isValid());
    // The upload is made valid first, so only the download can cause the next failure: 3000 MB is
    // 3,000,000,000 bytes, above the maximum.
    limits.upload = SpeedLimit{true, 1, KB};
    limits.download = SpeedLimit{false, 3000, MB};
    EXPECT_FALSE(limits.isValid());
}

TEST(SpeedLimitsTest, changingTheUnitKeepsTheRate)
{
    struct Case {
        SpeedLimit before;
        SpeedUnit unit;
        double value;
    };
    // The number is rescaled by 1000 and the switch is left alone: 1.5 MB becomes 1500 KB. Setting
    // the unit it already has changes nothing.
    const QList<Case> cases = {
        {{true, 1.5, MB}, KB, 1500},
        {{true, 500, KB}, MB, 0.5},
        {{false, 2, KB}, KB, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.limitText(english).toStdString());
        SpeedLimit limit = c.before;
        limit.setUnit(c.unit);
        EXPECT_EQ(limit.unit, c.unit);
        EXPECT_DOUBLE_EQ(limit.value, c.value);
        EXPECT_EQ(limit.enabled, c.before.enabled);
    }
    // Ten trips to KB and back must not let rounding errors pile up, even for values that binary
    // floating point cannot hold exactly.
    for (const double start : {0.001, 1.0005, 3.3, 1234.567, 2147.483647}) {
        SCOPED_TRACE(start);
        SpeedLimit limit{true, start, MB};
        for (int round = 0; round < 10; ++round) {
            limit.setUnit(KB);
            limit.setUnit(MB);
        }
        EXPECT_DOUBLE_EQ(limit.value, start);
    }
}

TEST(SpeedLimitsTest, limitTextInTheLocale)
{
    struct Case {
        SpeedLimit limit;
        QString inEnglish;
        QString inGerman;
    };
    // At most three decimals are shown and trailing zeros are dropped, so 2.1234 gives 2.123 and
    // 10.2 stays 10.2. Only the number follows the locale; "Unlimited" and the unit do not.
    const QList<Case> cases = {
        {{false, 5, MB}, "Unlimited", "Unlimited"},
        {{true, 5, MB}, "5 MB/s", "5 MB/s"},
        {{true, 1.25, MB}, "1.25 MB/s", "1,25 MB/s"},
        {{true, 1500, KB}, "1,500 KB/s", "1.500 KB/s"},   // German groups with the point
        {{true, 1500.5, KB}, "1,500.5 KB/s", "1.500,5 KB/s"},
        {{true, 0.001, KB}, "0.001 KB/s", "0,001 KB/s"},
        {{true, 2.1234, MB}, "2.123 MB/s", "2,123 MB/s"},
        {{true, 10.2, MB}, "10.2 MB/s", "10,2 MB/s"},
        {{true, 2'147'483.647, KB}, "2,147,483.647 KB/s", "2.147.483,647 KB/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inEnglish.toStdString());
        EXPECT_EQ(c.limit.limitText(english), c.inEnglish);
        EXPECT_EQ(c.limit.limitText(german), c.inGerman);
    }
    // French groups with a (narrow) space and writes decimals with a comma.
    const QString group = french.groupSeparator();
    EXPECT_EQ((SpeedLimit{true, 1500, KB}).limitText(french), "1" + group + "500 KB/s");
    EXPECT_EQ((SpeedLimit{true, 1000.25, KB}).limitText(french), "1" + group + "000,25 KB/s");

    // The default locale is shared by the whole process, so it is put back right after the call to
    // keep later tests unaffected.
    QLocale::setDefault(german);
    const QString byDefault = (SpeedLimit{true, 1.25, MB}).limitText();
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(byDefault, "1,25 MB/s") << "the current locale is the default";
}

TEST(SpeedLimitsTest, storedJsonRoundTripsAndRefusesIncompleteData)
{
    const SpeedLimits limits{{true, 1.25, MB}, {false, 750.5, KB}};
    const QByteArray json = limits.toJson();
    EXPECT_EQ(SpeedLimits::fromJson(json), limits);
    // Neither the order of the keys nor an unknown key such as "extra" matters, and whole numbers
    // are accepted as values.
    EXPECT_EQ(SpeedLimits::fromJson(R"({"download":{"enabled":true,"value":5,"unit":"MB/s"},
                                        "upload":{"unit":"KB/s","value":0.5,"enabled":false},"extra":1})"),
              (SpeedLimits{{true, 5, MB}, {false, 0.5, KB}}));
    // Invalid values still decode: checking them is the caller's business.
    EXPECT_EQ(SpeedLimits::fromJson(R"({"download":{"enabled":true,"value":0,"unit":"MB/s"},"upload":{"enabled":false,"value":-3,"unit":"KB/s"}})"),
              (SpeedLimits{{true, 0, MB}, {false, -3, KB}}));

    // Types and unit spelling are strict: 1 is no boolean, "5" is no number and "mb/s" is no unit.
    // One bad or absent half rejects the whole pair, even when the other half is complete.
    const QList<QByteArray> refused = {
        "",
        "not json",
        "[]",
        R"({"download":{"enabled":true,"value":5,"unit":"MB/s"}})",
        R"({"download":{"enabled":true,"value":5},"upload":{"enabled":false,"value":500,"unit":"KB/s"}})",
        R"({"download":{"enabled":true,"value":5,"unit":"GB/s"},"upload":{"enabled":false,"value":500,"unit":"KB/s"}})",
        R"({"download":{"enabled":true,"value":"5","unit":"MB/s"},"upload":{"enabled":false,"value":500,"unit":"KB/s"}})",
        R"({"download":{"enabled":1,"value":5,"unit":"MB/s"},"upload":{"enabled":false,"value":500,"unit":"KB/s"}})",
        R"({"download":{"enabled":true,"value":5,"unit":"mb/s"},"upload":{"enabled":false,"value":500,"unit":"KB/s"}})",
        R"({"download":null,"upload":{"enabled":false,"value":500,"unit":"KB/s"}})",
    };
    for (const QByteArray& text : refused) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(SpeedLimits::fromJson(text));
    }
}
