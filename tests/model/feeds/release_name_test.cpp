/*
 * Checks how a release title is split into a show name, its episodes and the proper and repack
 * marks. One table pairs titles with the expected parts, and the loop compares episodes by their
 * key, so that s1e2, 1x02 and S01 E02 all have to come out as S01E02.
 */
#include "model/feeds/release_name.h"

#include "tests/model/model_printers.h"

#include <gtest/gtest.h>

namespace {

// The show is expected in lower case with single spaces, and episodes holds keys in the order of
// the release.
struct NameCase {
    const char* title;
    const char* show;
    QStringList episodes;
    bool proper;
    bool repack;
};

TEST(ReleaseNames, CountTheEpisodesOfRealWorldNames)
{
    // In S01E05-1080p the number after the dash is a resolution, not the end of a range, and
    // S01E01-99 keeps its first episode alone. 2026.02.30 is no calendar day, so it gives no
    // episode, yet the show name still ends before it. With S01 or 1920x1080 nothing counts as an
    // episode and the whole title becomes the name. REPACK2 counts as a repack, Improper not as a
    // proper.
    const NameCase cases[] = {
        {"Night.Harbour.S01E02.1080p.WEB.h264-GRP", "night harbour", {"S01E02"}, false, false},
        {"night harbour s1e2 720p", "night harbour", {"S01E02"}, false, false},
        {"Night Harbour 1x02 HDTV", "night harbour", {"S01E02"}, false, false},
        {"Night_Harbour_01x02_HDTV", "night harbour", {"S01E02"}, false, false},
        {"Night Harbour - S01 E02 - Title", "night harbour", {"S01E02"}, false, false},
        {"Night.Harbour.S01E01E02.720p", "night harbour", {"S01E01", "S01E02"}, false, false},
        {"Night.Harbour.S01E01-03.720p", "night harbour", {"S01E01", "S01E02", "S01E03"}, false, false},
        {"Night.Harbour.S01E01-E03.720p", "night harbour", {"S01E01", "S01E02", "S01E03"}, false, false},
        {"Night.Harbour.S01E05-1080p.WEB", "night harbour", {"S01E05"}, false, false},
        {"Night.Harbour.1x01-02.HDTV", "night harbour", {"S01E01", "S01E02"}, false, false},
        {"Night.Harbour.S01E02.PROPER.720p", "night harbour", {"S01E02"}, true, false},
        {"Night.Harbour.S01E02.REPACK.720p", "night harbour", {"S01E02"}, false, true},
        {"Night.Harbour.S01E02.REPACK2.PROPER.1080p", "night harbour", {"S01E02"}, true, true},
        {"Night.Harbour.S01E02.Improper.Conduct.720p", "night harbour", {"S01E02"}, false, false},
        {"Daily.Talk.2026.12.31.Guest.720p.WEB", "daily talk", {"2026-12-31"}, false, false},
        {"Daily Talk 2026-12-31 Guest", "daily talk", {"2026-12-31"}, false, false},
        {"Daily.Talk.2026.02.30.Guest", "daily talk", {}, false, false},
        {"Night.Harbour.S01.1080p.WEB.Season.Pack", "night harbour s01 1080p web season pack", {}, false, false},
        {"Some.Film.2019.1920x1080.BluRay", "some film 2019 1920x1080 bluray", {}, false, false},
        {"Night.Harbour.S01E01-99.Complete", "night harbour", {"S01E01"}, false, false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.title);
        const ReleaseName release = ReleaseNames::parse(QString::fromUtf8(c.title));
        EXPECT_EQ(release.show, QString::fromUtf8(c.show));
        QStringList keys;
        for (const Episode& episode : release.episodes)
            keys << episode.key();
        // Comparing whole lists also catches a wrong order, a duplicate or an extra episode.
        EXPECT_EQ(keys, c.episodes);
        EXPECT_EQ(release.proper, c.proper);
        EXPECT_EQ(release.repack, c.repack);
    }
}

} // namespace
