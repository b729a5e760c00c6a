/*
 * Stores download rules as JSON and compiles them into a form that tests article titles. A
 * CompiledRule copies its FeedRule, turns the two text fields into Patterns and parses the episode
 * filter, stopping at the first error, which then makes matchesText() reject every title. Matching
 * runs the text patterns first and the episode filter after them. qualityRank() stands apart from
 * matching and orders titles by the rule's list of qualities.
 */
#include "model/feeds/feed_rule.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace {

// A value that is not an array gives an empty list, and entries that are not strings are dropped.
QStringList stringsOf(const QJsonValue& value)
{
    QStringList strings;
    for (const QJsonValue& item : value.toArray())
        if (item.isString())
            strings << item.toString();
    return strings;
}

// "night*720p" as an unanchored expression: * any run of characters, ? one, the rest literal
// (slashes included, which Qt's own conversion treats as path separators).
QString wildcardExpression(const QString& word)
{
    // Escaped one character at a time, so that the user's punctuation stays literal: "a.b?"
    // becomes "a\.b.", where the first dot matches just a dot and the last any character.
    QString expression;
    for (const QChar c : word) {
        if (c == QLatin1Char('*'))
            expression += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return expression;
}

} // namespace

QJsonObject FeedRule::toJson() const
{
    // The keys must stay the same as those in fromJson(); note that feedIds is stored as "feeds".
    return QJsonObject {
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("enabled"), enabled},
        {QStringLiteral("feeds"), QJsonArray::fromStringList(feedIds)},
        {QStringLiteral("mustContain"), mustContain},
        {QStringLiteral("mustNotContain"), mustNotContain},
        {QStringLiteral("useRegex"), useRegex},
        {QStringLiteral("episodeFilter"), episodeFilter},
        {QStringLiteral("smartFilter"), smartFilter},
        {QStringLiteral("bestRelease"), bestRelease},
        {QStringLiteral("bestReleaseWaitMinutes"), bestReleaseWaitMinutes},
        {QStringLiteral("qualities"), QJsonArray::fromStringList(qualities)},
        {QStringLiteral("category"), category},
        {QStringLiteral("tags"), QJsonArray::fromStringList(tags)},
        {QStringLiteral("folder"), folder},
        {QStringLiteral("startPaused"), startPaused},
    };
}

// Does not fail: a missing key, or one of the wrong type, takes the default given here.
FeedRule FeedRule::fromJson(const QJsonObject& object)
{
    FeedRule rule;
    rule.id = object.value(QStringLiteral("id")).toString();
    rule.name = object.value(QStringLiteral("name")).toString();
    // A rule stored without this key counts as switched on.
    rule.enabled = object.value(QStringLiteral("enabled")).toBool(true);
    rule.feedIds = stringsOf(object.value(QStringLiteral("feeds")));
    rule.mustContain = object.value(QStringLiteral("mustContain")).toString();
    rule.mustNotContain = object.value(QStringLiteral("mustNotContain")).toString();
    rule.useRegex = object.value(QStringLiteral("useRegex")).toBool();
    rule.episodeFilter = object.value(QStringLiteral("episodeFilter")).toString();
    rule.smartFilter = object.value(QStringLiteral("smartFilter")).toBool();
    rule.bestRelease = object.value(QStringLiteral("bestRelease")).toBool();
    // 60 minutes when the key is missing; a negative number is raised to 0, which means no wait.
    rule.bestReleaseWaitMinutes = qMax(0, object.value(QStringLiteral("bestReleaseWaitMinutes")).toInt(60));
    rule.qualities = stringsOf(object.value(QStringLiteral("qualities")));
    rule.category = object.value(QStringLiteral("category")).toString();
    rule.tags = stringsOf(object.value(QStringLiteral("tags")));
    rule.folder = object.value(QStringLiteral("folder")).toString();
    rule.startPaused = object.value(QStringLiteral("startPaused")).toBool();
    return rule;
}

// m_rule is set before the body runs because compile() reads useRegex from it. Each later step is
// skipped once m_error is set, so the message names the first field that failed. The labels are
// marked for translation here and translated in compile().
CompiledRule::CompiledRule(const FeedRule& rule)
    : m_rule(rule)
{
    m_must = compile(rule.mustContain, QT_TRANSLATE_NOOP("CompiledRule", "Must contain"));
    if (m_error.isEmpty())
        m_mustNot = compile(rule.mustNotContain, QT_TRANSLATE_NOOP("CompiledRule", "Must not contain"));
    if (m_error.isEmpty()) {
        QString filterError;
        m_filter = EpisodeFilter::parse(rule.episodeFilter, &filterError);
        if (!m_filter)
            m_error = QCoreApplication::translate("CompiledRule", "Episode filter: %1").arg(filterError);
    }
}

// Blank text gives an empty Pattern, which matchesText() reads as "no condition". An invalid
// expression also gives an empty one, but sets m_error as well.
CompiledRule::Pattern CompiledRule::compile(const QString& text, const char* field)
{
    Pattern pattern;
    if (text.trimmed().isEmpty())
        return pattern;
    const QString fieldName = QCoreApplication::translate("CompiledRule", field);
    if (m_rule.useRegex) {
        QRegularExpression expression(text, QRegularExpression::CaseInsensitiveOption);
        if (!expression.isValid()) {
            // The offset counts from 0, the message from 1.
            m_error = QCoreApplication::translate("CompiledRule", "%1: the expression is not valid: %2 (at character %3).")
                          .arg(fieldName, expression.errorString())
                          .arg(expression.patternErrorOffset() + 1);
            return {};
        }
        // Compiles the expression now, as it will be run against many titles.
        expression.optimize();
        pattern.expression = std::move(expression);
        return pattern;
    }
    // Wildcards: "|" between alternatives, words within one all present, in any order.
    for (const QString& alternative : text.split(QLatin1Char('|'))) {
        QList<Word> words;
        for (const QString& word : alternative.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            Word compiled;
            if (word.contains(QLatin1Char('*')) || word.contains(QLatin1Char('?'))) {
                compiled.wildcard.emplace(wildcardExpression(word), QRegularExpression::CaseInsensitiveOption);
                compiled.wildcard->optimize();
            } else {
                // Must be lowered, since it is searched for in the lowered title with a
                // case-sensitive matcher.
                compiled.plain.setPattern(word.toLower()); // a plain word needs no expression
            }
            words << compiled;
        }
        // An alternative without words would match every title, so the empty parts of "a||b" or
        // "a|" are dropped.
        if (!words.isEmpty())
            pattern.alternatives << words;
    }
    return pattern;
}

// `lowered` must be the lower-case form of the same title: plain words are looked up in it, while
// expressions and wildcards run on `title` and ignore case themselves. A word may be found inside
// a longer one.
bool CompiledRule::Pattern::matches(const QString& title, const QString& lowered) const
{
    if (expression)
        return expression->match(title).hasMatch();
    for (const QList<Word>& words : alternatives) {
        bool all = true;
        for (const Word& word : words) {
            if (word.wildcard ? !word.wildcard->match(title).hasMatch() : word.plain.indexIn(lowered) < 0) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return false;
}

bool CompiledRule::matches(const QString& title) const
{
    // The title is parsed for episodes only when the rule has a filter to apply to them.
    return matches(title, hasEpisodeFilter() ? ReleaseNames::parse(title) : ReleaseName {});
}

// `release` must come from the same title. Its episodes are looked at after the text has matched,
// and not at all without an episode filter.
bool CompiledRule::matches(const QString& title, const ReleaseName& release) const
{
    return matchesText(title) && (!hasEpisodeFilter() || m_filter->matchesAny(release.episodes));
}

bool CompiledRule::matchesText(const QString& title, const QString& lowered) const
{
    // Needed because a field that failed to compile is left empty, and an empty field would let
    // every title through.
    if (!m_error.isEmpty())
        return false;
    if (!m_must.isEmpty() && !m_must.matches(title, lowered))
        return false;
    // An empty "must not contain" excludes nothing.
    return m_mustNot.isEmpty() || !m_mustNot.matches(title, lowered);
}

int CompiledRule::qualityRank(const QString& title) const
{
    // Blank entries are skipped, as every title contains the empty string, but they keep their
    // place in the numbering. With "2160p" and "1080p" listed, a 1080p title ranks 1 and a 720p
    // title 2, behind both.
    for (int i = 0; i < m_rule.qualities.size(); ++i)
        if (!m_rule.qualities[i].trimmed().isEmpty() && title.contains(m_rule.qualities[i].trimmed(), Qt::CaseInsensitive))
            return i;
    return m_rule.qualities.size();
}
