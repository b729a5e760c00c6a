/*
 * Checks how a feed rule decides whether a release title matches: first the episode filter by
 * itself, then whole rules, then a rule's trip through JSON. ruleOf builds a FeedRule from short
 * literals, and CompiledRule turns it into an object that answers for one title at a time. A rule
 * that fails to compile reports it through error() and matches nothing, so the two have to be read
 * together.
 */
#include "model/feeds/feed_rule.h"

#include "tests/model/model_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(EpisodeFilter, TakesSeasonsAndRanges)
{
    QString error;
    // The open range 2x10- runs on past season 2, which is why 3x01 and 5x01 are taken, while 1x06
    // and 2x09 lie in the gap between the first two ranges. The semicolon at the end adds no part
    // and is no error.
    const auto filter = EpisodeFilter::parse(QStringLiteral("1x01-5; 2x10-;4;"), &error);
    ASSERT_TRUE(filter) << error.toStdString();
    struct {
        int season, number;
        bool taken;
    } cases[] = {{1, 1, true},  {1, 5, true},  {1, 6, false}, {2, 9, false}, {2, 10, true},
                 {2, 30, true}, {3, 1, true},  {4, 2, true},  {5, 1, true},  {0, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(filter->matches(Episode {c.season, c.number, false}), c.taken) << c.season << "x" << c.number;
    // A dated episode holds the year as season and month with day as number. Compared as plain
    // numbers, season 2026 would fall into the open range 2x10-, so the flag has to keep it out.
    EXPECT_FALSE(filter->matches(Episode {2026, 1231, true}));

    const auto single = EpisodeFilter::parse(QStringLiteral("3x02"));
    ASSERT_TRUE(single);
    EXPECT_TRUE(single->matches(Episode {3, 2, false}));
    EXPECT_FALSE(single->matches(Episode {3, 3, false}));
    // A single episode has no open end: later seasons stay out here, unlike with 2x10-.
    EXPECT_FALSE(single->matches(Episode {4, 1, false}));

    for (const char* bad : {"1x", "x01", "1x05-2", "S01E01", "one"}) {
        EXPECT_FALSE(EpisodeFilter::parse(QLatin1String(bad), &error)) << bad;
        EXPECT_TRUE(error.contains(QLatin1String("is not an episode range"))) << error.toStdString();
    }
}

FeedRule ruleOf(const char* must, const char* mustNot = "", bool regex = false, const char* episodes = "")
{
    FeedRule rule;
    rule.id = QStringLiteral("r");
    rule.mustContain = QLatin1String(must);
    rule.mustNotContain = QLatin1String(mustNot);
    rule.useRegex = regex;
    rule.episodeFilter = QLatin1String(episodes);
    return rule;
}

TEST(CompiledRule, MatchesWordsWildcardsAndExpressionsCaseInsensitively)
{
    // Plain words may stand in any order but must all be there. A star spans any run of text, a
    // question mark one character, and a bar separates alternatives of which one is enough, so
    // 720p alone rejects under "720p|hdtv". With the filter 1x03-, S01E01E03 passes through its
    // second episode.
    struct {
        FeedRule rule;
        const char* title;
        bool matches;
    } cases[] = {
        {ruleOf("night harbour"), "Night.Harbour.S01E02.720p", true},
        {ruleOf("harbour night"), "Night.Harbour.S01E02.720p", true},
        {ruleOf("night harbour 1080p"), "Night.Harbour.S01E02.720p", false},
        {ruleOf("night*720p"), "NIGHT.Harbour.S01E02.720p", true},
        {ruleOf("night.harbour.s01e0?"), "Night.Harbour.S01E02.720p", true},
        {ruleOf("film|night"), "Night.Harbour.S01E02.720p", true},
        {ruleOf("night", "720p|hdtv"), "Night.Harbour.S01E02.720p", false},
        {ruleOf("night", "1080p"), "Night.Harbour.S01E02.720p", true},
        {ruleOf("^night\\.harbour\\.s\\d+e\\d+", "", true), "Night.Harbour.S01E02.720p", true},
        {ruleOf("^harbour", "", true), "Night.Harbour.S01E02.720p", false},
        {ruleOf("night", "", false, "1x01-3"), "Night.Harbour.S01E02.720p", true},
        {ruleOf("night", "", false, "1x03-"), "Night.Harbour.S01E02.720p", false},
        {ruleOf("night", "", false, "1x03-"), "Night.Harbour.S01E01E03.720p", true},
        {ruleOf(""), "anything", true},
    };
    for (const auto& c : cases) {
        const CompiledRule rule(c.rule);
        // Comes before the match because a rule with an error matches nothing, and rows that
        // expect false would then pass for the wrong reason.
        ASSERT_TRUE(rule.error().isEmpty()) << rule.error().toStdString();
        EXPECT_EQ(rule.matches(QLatin1String(c.title)), c.matches)
            << c.rule.mustContain.toStdString() << " / " << c.rule.mustNotContain.toStdString() << " on " << c.title;
    }
}

TEST(CompiledRule, ABadExpressionIsAnErrorAndMatchesNothing)
{
    const CompiledRule badMust(ruleOf("night(harbour", "", true));
    EXPECT_TRUE(badMust.error().startsWith(QStringLiteral("Must contain: the expression is not valid:")))
        << badMust.error().toStdString();
    // The title is the broken expression itself, which shows that there is no fallback to a
    // literal search.
    EXPECT_FALSE(badMust.matches(QStringLiteral("night(harbour")));
    const CompiledRule badMustNot(ruleOf("night", "[", true));
    EXPECT_TRUE(badMustNot.error().startsWith(QStringLiteral("Must not contain:"))) << badMustNot.error().toStdString();
    // "night" satisfies the first expression, so a broken exclusion stops the rule instead of
    // being dropped.
    EXPECT_FALSE(badMustNot.matches(QStringLiteral("night")));
    const CompiledRule badFilter(ruleOf("night", "", false, "1x5-2"));
    EXPECT_TRUE(badFilter.error().startsWith(QStringLiteral("Episode filter: “1x5-2” is not an episode range")));
    EXPECT_FALSE(badFilter.matches(QStringLiteral("Night S01E03")));
}

TEST(FeedRule, KeepsEveryFieldThroughItsJson)
{
    FeedRule rule = ruleOf("night", "cam", true, "1x01-;");
    rule.name = QStringLiteral("Night Harbour");
    // A new rule is enabled, so false is the value that would be lost if the JSON left this field
    // out.
    rule.enabled = false;
    rule.feedIds = {QStringLiteral("a"), QStringLiteral("b")};
    rule.smartFilter = true;
    rule.bestRelease = true;
    rule.bestReleaseWaitMinutes = 90;
    rule.qualities = {QStringLiteral("2160p"), QStringLiteral("1080p")};
    rule.category = QStringLiteral("Shows");
    rule.tags = {QStringLiteral("weekly")};
    rule.folder = QStringLiteral("/srv/shows");
    rule.startPaused = true;
    EXPECT_EQ(FeedRule::fromJson(rule.toJson()), rule);
}

} // namespace
