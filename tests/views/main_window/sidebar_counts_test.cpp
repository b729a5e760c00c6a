// The sidebar's counts, kept from the transfers each poll changed, against a direct count of the
// whole library after adds, removals, state changes and category and tag moves; and the list
// narrowed to an entry, the search narrowing within it.
#include "model/views/main_window/sidebar_counts.h"
#include "model/views/main_window/sidebar_model.h"
#include "model/views/main_window/visible_transfers_model.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Few enough for 5,000 transfers to share every entry many times over, so that counts are large
// and single changes shift them by one.
constexpr int kCategories = 20;
constexpr int kTags = 50;
constexpr TorrentState kStates[] = {TorrentState::downloading, TorrentState::seeding, TorrentState::paused,
                                    TorrentState::checking, TorrentState::queued, TorrentState::error};

// Every fourth category sits inside another one ("Group 1/Sub 5").
QString categoryName(int n)
{
    // For n = 3 this gives "Group 2/Sub 3", whose parent "Group 2" is also the name for n = 2.
    // Such a parent has to count its own transfers and those below it.
    return n % 4 == 3 ? QStringLiteral("Group %1/Sub %2").arg(n - 1).arg(n) : QStringLiteral("Group %1").arg(n);
}

void shuffleLabels(TorrentSnapshot& torrent, QRandomGenerator& random)
{
    // Draws 0 to 20, one more value than there are categories; 20 stands for no category.
    const int category = int(random.bounded(kCategories + 1));
    torrent.category = category == kCategories ? QString() : categoryName(category);
    torrent.tags.clear();
    QSet<QString> tags;
    // Up to three draws, and the set merges equal ones, so a transfer never carries the same tag
    // twice.
    for (int n = int(random.bounded(4)); n > 0; --n)
        tags.insert(QStringLiteral("tag-%1").arg(random.bounded(kTags)));
    torrent.tags = QList<QString>(tags.begin(), tags.end());
    // QSet has no defined order, so sorting is what gives equal sets of tags equal lists.
    std::sort(torrent.tags.begin(), torrent.tags.end());
}

TorrentSnapshot makeTransfer(int n, QRandomGenerator& random)
{
    TorrentSnapshot torrent;
    // The number in hexadecimal, padded with zeros to 40 digits, so distinct numbers give distinct
    // ids of equal length.
    torrent.id = QStringLiteral("%1").arg(n, 40, 16, QLatin1Char('0'));
    torrent.name = QStringLiteral("transfer %1").arg(n);
    torrent.addedAt = n;
    torrent.state = kStates[random.bounded(int(std::size(kStates)))];
    if (random.bounded(20) == 0)
        torrent.error = QStringLiteral("The download folder is missing.");
    shuffleLabels(torrent, random);
    return torrent;
}

// Every entry there should be, counted over the whole library.
void expectCountsMatch(const VisibleTransfersModel& model, const QList<TorrentSnapshot>& library)
{
    SidebarModel* sidebar = model.sidebar();
    QSet<QString> categories;
    QSet<QString> tags;
    for (const TorrentSnapshot& torrent : library) {
        // A nested category also calls for its parents' entries, even if no transfer is filed
        // directly under them.
        for (const QString& name : categoryAndParents(torrent.category))
            categories.insert(name);
        for (const QString& tag : torrent.tags)
            tags.insert(tag);
    }
    const QStringList shownCategories = sidebar->categories();
    const QStringList shownTags = sidebar->tags();
    EXPECT_EQ(QSet<QString>(shownCategories.begin(), shownCategories.end()), categories);
    EXPECT_EQ(QSet<QString>(shownTags.begin(), shownTags.end()), tags);
    // Five fixed entries come on top of the categories and tags. Comparing the row count also
    // catches an entry listed twice, which the set comparisons above would hide.
    ASSERT_EQ(sidebar->rowCount(), 5 + categories.size() + tags.size());
    for (int row = 0; row < sidebar->rowCount(); ++row) {
        const QString raw = sidebar->entryAt(row);
        // Relies on each row's raw value parsing back into an entry, since the optional is
        // dereferenced directly.
        const SidebarEntry entry = *SidebarEntry::fromRawValue(raw);
        // The slow but simple count: every transfer is tested against the entry, with no use of
        // the model's running totals.
        const int direct = int(std::count_if(library.begin(), library.end(),
                                             [&](const TorrentSnapshot& t) { return isListedUnder(entry, t); }));
        ASSERT_EQ(sidebar->data(sidebar->index(row), SidebarModel::CountRole).toInt(), direct) << raw.toStdString();
    }
}

} // namespace

TEST(SidebarCountsTest, countsFollowEveryKindOfChangeInALargeLibrary)
{
    // The fixed seed makes each run draw the same library and the same changes, so a failure can
    // be repeated.
    QRandomGenerator random(32);
    QList<TorrentSnapshot> library;
    for (int n = 0; n < 5000; ++n)
        library.append(makeTransfer(n, random));
    VisibleTransfersModel model;
    // Created before the first setTorrents, so it also watches the initial fill. In Warning mode
    // it logs what it finds instead of ending the process.
    QAbstractItemModelTester tester(model.sidebar(), QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setTorrents(library);
    expectCountsMatch(model, library);

    // Carries on after the ids 0 to 4999, so a new transfer never reuses the id of a removed one.
    int next = 5000;
    for (int poll = 0; poll < 30; ++poll) {
        for (int change = 0; change < 10; ++change) {
            // The reference is used only within this step; the removal and prepend below, which
            // may move the elements, come after the loop. The same transfer can be drawn twice in
            // one poll.
            TorrentSnapshot& torrent = library[int(random.bounded(int(library.size())))];
            switch (random.bounded(4)) {
            case 0: torrent.state = kStates[random.bounded(int(std::size(kStates)))]; break;
            case 1: shuffleLabels(torrent, random); break;
            case 2: torrent.error = torrent.error ? std::nullopt : std::optional<QString>(QStringLiteral("Stopped.")); break;
            default: torrent.downloadRate += 1000; break; // a change that moves it nowhere
            }
        }
        // Runs for polls 0, 3, … 27. One transfer goes and a new one comes in at the front, so the
        // size stays at 5,000 while the positions of others shift.
        if (poll % 3 == 0) {
            library.removeAt(int(random.bounded(int(library.size()))));
            library.prepend(makeTransfer(next++, random));
        }
        // The model gets the full library each time and has to find the changed transfers itself.
        model.setTorrents(library);
        expectCountsMatch(model, library);
    }
    // Every transfer leaves the category it shared with others: the entry goes with its last one.
    for (TorrentSnapshot& torrent : library) {
        // The trailing slash limits this to "Group 2/Sub 3"; transfers filed directly under "Group
        // 2" stay, and so does that entry.
        if (torrent.category.startsWith(QStringLiteral("Group 2/")))
            torrent.category.clear();
    }
    model.setTorrents(library);
    expectCountsMatch(model, library);
    EXPECT_EQ(model.sidebar()->rowOfEntry(QStringLiteral("category:Group 2/Sub 3")), -1);
}

TEST(SidebarCountsTest, aChosenEntryNarrowsTheListAndTheSearchNarrowsWithinIt)
{
    QList<TorrentSnapshot> library;
    const struct {
        const char* name;
        const char* category;
        QList<QString> tags;
        TorrentState state;
    } rows[] = {
        {"ubuntu 24.04", "Linux", {"iso"}, TorrentState::seeding},
        {"debian 12", "Linux/Debian", {"iso", "netinst"}, TorrentState::paused},
        {"film one", "Films", {}, TorrentState::error},
        {"ubuntu sources", "", {"src"}, TorrentState::downloading},
    };
    int n = 0;
    for (const auto& row : rows) {
        TorrentSnapshot torrent;
        // Ids equal the row positions, so the expected "01" below reads as the first two rows.
        torrent.id = QString::number(n++);
        torrent.name = row.name;
        torrent.category = row.category;
        torrent.tags = row.tags;
        torrent.state = row.state;
        library.append(torrent);
    }
    VisibleTransfersModel model;
    model.setTorrents(library);
    model.sidebar()->setKnownCategories({"Music/Live"});
    // An entry takes in its subcategories: "Linux" lists 0 and 1. The search then works inside it,
    // so "ubuntu" under "Linux" finds 0 but not 3, which has no category. An unknown entry narrows
    // nothing, and the same search finds both.
    const struct {
        const char* entry;
        const char* query;
        const char* ids;
    } cases[] = {
        {"all", "", "0123"},
        {"category:Linux", "", "01"},
        {"category:Linux/Debian", "", "1"},
        {"category:Linux", "ubuntu", "0"},
        {"tag:iso", "", "01"},
        {"attention", "", "2"},
        {"filter:Downloading", "", "3"},
        {"category:Music", "", ""},
        {"no such entry", "ubuntu", "03"},
    };
    for (const auto& testCase : cases) {
        // The entry and the query both persist in the model, so each case sets the two of them,
        // even to an empty query.
        model.setSidebarEntry(testCase.entry);
        model.setQuery(testCase.query);
        EXPECT_EQ(model.ids().join(""), testCase.ids) << testCase.entry << " " << testCase.query;
    }
    // A category of the library is listed before any transfer is filed under it, and its parent too.
    EXPECT_GE(model.sidebar()->rowOfEntry("category:Music/Live"), 0);
    EXPECT_GE(model.sidebar()->rowOfEntry("category:Music"), 0);
    EXPECT_EQ(model.sidebar()->data(model.sidebar()->index(model.sidebar()->rowOfEntry("category:Linux")),
                                    SidebarModel::DepthRole), 0);
    // A nested entry is titled by its last part only, as its place under the parent shows the
    // rest.
    EXPECT_EQ(model.sidebar()->data(model.sidebar()->index(model.sidebar()->rowOfEntry("category:Linux/Debian")),
                                    SidebarModel::TitleRole), "Debian");
}
