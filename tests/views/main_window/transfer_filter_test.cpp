/*
 * Narrows small hand-built transfer lists by filter button, by search text and by both, and
 * compares the ids left over. The expected lists are in the order handed in, so they check that
 * order is kept as well as what is selected. The button texts double as raw values and must
 * convert back to the same enum value.
 */
#include "model/views/main_window/transfer_filter.h"

#include <gtest/gtest.h>

namespace {

// The save folder is the same everywhere and contains "Ubuntu", so a search that looked at folders
// would find every transfer here and not just the one named so.
TorrentSnapshot transfer(const QString& id, TorrentState state, const QString& name = "name")
{
    TorrentSnapshot t;
    t.id = id;
    t.state = state;
    t.name = name;
    t.savePath = QStringLiteral("/home/ada/Ubuntu");
    return t;
}

}   // namespace

TEST(TransferFilterTest, rawValuesAreTheButtonTextsInOrder)
{
    QStringList texts;
    for (const TransferFilter filter : allTransferFilters()) {
        texts.append(transferFilterRawValue(filter));
        EXPECT_EQ(transferFilterFromRawValue(texts.last()), filter);
    }
    EXPECT_EQ(texts, QStringList({"All transfers", "Downloading", "Seeding", "Paused"}));
    // The lookup is case sensitive: "Downloading" is a raw value, its lower-case form is not.
    EXPECT_EQ(transferFilterFromRawValue(u"downloading"), std::nullopt);
}

TEST(TransferFilterTest, eachFilterListsItsStates)
{
    const QList<TorrentSnapshot> all = {
        transfer("d", TorrentState::downloading), transfer("s", TorrentState::seeding),
        transfer("p", TorrentState::paused),      transfer("c", TorrentState::checking),
        transfer("m", TorrentState::metadata),    transfer("q", TorrentState::queued),
        transfer("e", TorrentState::error),
    };
    // Checking, metadata and queued count as downloading, while an errored transfer is listed
    // under "All transfers" alone.
    const QList<std::pair<TransferFilter, QStringList>> cases = {
        {TransferFilter::all, {"d", "s", "p", "c", "m", "q", "e"}},
        {TransferFilter::downloading, {"d", "c", "m", "q"}},
        {TransferFilter::seeding, {"s"}},
        {TransferFilter::paused, {"p"}},
    };
    for (const auto& [filter, ids] : cases) {
        SCOPED_TRACE(transferFilterRawValue(filter).toStdString());
        EXPECT_EQ(visibleTransferIDs(all, filter, {}), ids);
        EXPECT_EQ(visibleTransfers(all, filter, {}).size(), ids.size());
    }
}

TEST(TransferFilterTest, searchMatchesNamesOnlyIgnoringCaseAndKeepingSpaces)
{
    const QList<TorrentSnapshot> all = {
        transfer("u", TorrentState::seeding, "ubuntu-24.04.iso"),
        transfer("f", TorrentState::paused, "Fedora Workstation"),
        transfer("é", TorrentState::paused, "Été en Provence.mkv"),
    };
    const QList<std::pair<QString, QStringList>> cases = {
        {"", {"u", "f", "é"}},
        {"UBUNTU", {"u"}},
        {"ubuntu ", {}},        // the trailing space counts
        {"fedora ", {"f"}},
        {"ubuntu", {"u"}},      // the save folder "Ubuntu" is never searched
        {"seeding", {}},        // nor the state
        {"été", {"é"}},
        {" ", {"f", "é"}},
    };
    for (const auto& [query, ids] : cases) {
        SCOPED_TRACE(("'" + query + "'").toStdString());
        EXPECT_EQ(visibleTransferIDs(all, TransferFilter::all, query), ids);
    }
    // Filter and search must both accept a transfer: the Fedora one matches the text but is
    // paused, so nothing is left.
    EXPECT_EQ(visibleTransferIDs(all, TransferFilter::seeding, "fedora"), QStringList());
}
