/*
 * Reads the show, the episodes and the PROPER and REPACK words out of a release title by pattern
 * matching. parse() tries three marker forms on the title, keeps the match that starts earliest
 * and turns its captures into Episode values; the text before that match becomes the show.
 * Episode::key() then writes an episode in one fixed spelling, so that titles spelled differently
 * meet under the same history key.
 */
#include "model/feeds/release_name.h"

#include <QDate>
#include <QRegularExpression>

// A dated episode splits its number back into month and day: 1231 gives 12 and 31. The padding is
// a minimum width, so episode 100 reads "S01E100".
QString Episode::key() const
{
    if (dated)
        return QStringLiteral("%1-%2-%3").arg(season, 4, 10, QLatin1Char('0')).arg(number / 100, 2, 10, QLatin1Char('0')).arg(number % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("S%1E%2").arg(season, 2, 10, QLatin1Char('0')).arg(number, 2, 10, QLatin1Char('0'));
}

namespace {

constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

// S01E02, s1e2, S01E01E02, S01E01-03, S01E01-E03, S01.E02. The range's end is not a resolution
// (S01E01-720p) and not a longer number.
const QRegularExpression& seasonEpisodeForm()
{
    static const QRegularExpression form(
        QStringLiteral("(?<![a-z0-9])s(\\d{1,3})[ ._-]?e(\\d{1,4})((?:[ ._]?e\\d{1,4})*)"
                       "(?:[ ._]?-[ ._]?(?:s\\d{1,3})?e?(\\d{1,4})(?![0-9pi]))?(?![0-9])"),
        kCaseless);
    return form;
}

// 1x02, 01x02, 1x01-03; not 1920x1080 (more than two digits before the x).
const QRegularExpression& crossForm()
{
    static const QRegularExpression form(
        QStringLiteral("(?<![a-z0-9])(\\d{1,2})x(\\d{1,3})(?:-(\\d{1,3}))?(?![0-9pi])"), kCaseless);
    return form;
}

// 2026.12.31, 2026-12-31, 2026 12 31.
const QRegularExpression& dateForm()
{
    static const QRegularExpression form(QStringLiteral("(?<![0-9])((?:19|20)\\d{2})[ ._-](\\d{2})[ ._-](\\d{2})(?![0-9])"));
    return form;
}

// Each run of characters other than letters and digits becomes one space, so "The.Show_Name-"
// gives "the show name". The result therefore cannot contain the '|' that episodeKey() puts after
// it.
QString normalisedShow(QStringView before)
{
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    QString show = before.toString().toLower();
    show.replace(separators, QStringLiteral(" "));
    return show.trimmed();
}

void addRange(QList<Episode>& episodes, int season, int first, int last)
{
    // A range that runs backwards shrinks to its first number: 5 to 3 gives episode 5 alone. The
    // size limit also bounds the loop below.
    if (last < first || last - first + 1 > ReleaseNames::kMaxEpisodesPerRelease)
        last = first;
    for (int number = first; number <= last; ++number)
        episodes << Episode {season, number, false};
}

} // namespace

ReleaseName ReleaseNames::parse(const QString& title)
{
    ReleaseName release;
    static const QRegularExpression proper(QStringLiteral("(?<![a-z0-9])proper(?![a-z])"), kCaseless);
    static const QRegularExpression repack(QStringLiteral("(?<![a-z0-9])repack\\d?(?![a-z])"), kCaseless);
    release.proper = proper.match(title).hasMatch();
    release.repack = repack.match(title).hasMatch();

    // The earliest marker names the episodes; what stands before it is the show.
    QRegularExpressionMatch best;
    int kind = -1;
    const QRegularExpression* forms[] = {&seasonEpisodeForm(), &crossForm(), &dateForm()};
    for (int i = 0; i < 3; ++i) {
        const QRegularExpressionMatch match = forms[i]->match(title);
        // `kind` is tested first because an empty match reports its start as -1, which no real
        // match could come before.
        if (match.hasMatch() && (kind < 0 || match.capturedStart() < best.capturedStart())) {
            best = match;
            kind = i;
        }
    }
    if (kind < 0) {
        release.show = normalisedShow(title);
        return release;
    }
    release.show = normalisedShow(QStringView(title).left(best.capturedStart()));
    if (kind == 2) {
        const QDate date(best.captured(1).toInt(), best.captured(2).toInt(), best.captured(3).toInt());
        // The pattern also accepts 2026.13.40, which is no calendar date; such a title keeps its
        // show and gets no episodes.
        if (date.isValid())
            release.episodes << Episode {date.year(), date.month() * 100 + date.day(), true};
        return release;
    }
    const int season = best.captured(1).toInt();
    const int first = best.captured(2).toInt();
    if (kind == 0 && !best.captured(3).isEmpty()) {
        // S01E01E02E03: each number listed, in order.
        static const QRegularExpression number(QStringLiteral("\\d+"));
        release.episodes << Episode {season, first, false};
        auto numbers = number.globalMatch(best.captured(3));
        int previous = first;
        while (numbers.hasNext() && release.episodes.size() < kMaxEpisodesPerRelease) {
            const int next = numbers.next().captured().toInt();
            // The listed numbers must rise; the first that does not ends the list.
            if (next <= previous)
                break;
            release.episodes << Episode {season, next, false};
            previous = next;
        }
        const QString last = best.captured(4);
        // A range may follow a list: S01E01E02-E04 lists 1 and 2, and the range adds 3 and 4.
        if (!last.isEmpty() && last.toInt() > previous)
            addRange(release.episodes, season, previous + 1, last.toInt());
        return release;
    }
    // The range's end is group 4 in the season form and group 3 in the cross form; without one,
    // the range is the first episode alone.
    const QString last = best.captured(kind == 0 ? 4 : 3);
    addRange(release.episodes, season, first, last.isEmpty() ? first : last.toInt());
    return release;
}
