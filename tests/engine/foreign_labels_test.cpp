// The other clients' filing comes along with an import: qBittorrent's category and tags (from its
// resume data or its database's columns) and Transmission's labels, which become tags; the
// imported record and the snapshot carry them.

#include "engine/foreign/qbittorrent_library.h"
#include "engine/foreign/transmission_library.h"
#include "engine/torrent_engine.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_test_fixture.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/bencode.hpp>
#include <libtorrent/write_resume_data.hpp>

#include <gtest/gtest.h>

using namespace kelvor::test;
using namespace kelvor::engine::foreign;

namespace {

// Uses libtorrent's generic entry writer, so a test can add keys of its own to a resume entry and
// still hand the reader the bytes it would find on disk.
std::string bencoded(const lt::entry& entry)
{
    std::string out;
    lt::bencode(std::back_inserter(out), entry);
    return out;
}

} // namespace

class ForeignLabelsTest : public EngineTest {};

TEST_F(ForeignLabelsTest, categoriesTagsAndLabelsComeAlongWithTheImport)
{
    const MadeTorrent made = makeTorrent(downloads(), {.name = "labelled"});
    const std::string torrentBytes(made.bytes.begin(), made.bytes.end());

    lt::add_torrent_params params;
    params.ti = std::make_shared<lt::torrent_info>(*made.info);
    params.info_hashes = made.info->info_hashes();
    params.save_path = made.savePath;
    lt::entry resume = lt::write_resume_data(params);
    // Set on the entry after libtorrent has written it, because add_torrent_params has no field
    // for a category or for qBittorrent's tags.
    resume["qBt-category"] = "Films/HD";
    // Deliberately not in sorted order, so that the reader's order can be told from the record's
    // further down.
    resume["qBt-tags"] = lt::entry::list_type{lt::entry("open"), lt::entry("4k")};
    const ForeignEntry qbittorrent = readQBittorrentEntry("fastresume", bencoded(resume), torrentBytes);
    ASSERT_TRUE(qbittorrent.transfer) << qbittorrent.problem;
    EXPECT_EQ(qbittorrent.transfer->category, "Films/HD");
    EXPECT_EQ(qbittorrent.transfer->tags, std::vector<std::string>({"open", "4k"}));

    // The database's columns hold what the resume data may not.
    QBittorrentColumns columns;
    // The same resume bytes as before, with columns that disagree with them: the columns win over
    // the resume data instead of just filling gaps, and tags are replaced, not merged, so "open"
    // and "4k" are gone.
    columns.savePath = made.savePath;
    columns.category = "Linux";
    columns.tags = {"iso"};
    const ForeignEntry fromDatabase = readQBittorrentEntry("db", bencoded(resume), torrentBytes, columns);
    ASSERT_TRUE(fromDatabase.transfer) << fromDatabase.problem;
    EXPECT_EQ(fromDatabase.transfer->category, "Linux");
    EXPECT_EQ(fromDatabase.transfer->tags, std::vector<std::string>({"iso"}));

    lt::entry transmission;
    transmission["destination"] = made.savePath;
    // Two labels go in and one tag comes out: the empty label is dropped.
    transmission["labels"] = lt::entry::list_type{lt::entry("linux"), lt::entry("")};
    const ForeignEntry labelled = readTransmissionEntry("resume", made.id, bencoded(transmission), torrentBytes);
    ASSERT_TRUE(labelled.transfer) << labelled.problem;
    EXPECT_TRUE(labelled.transfer->category.empty());
    EXPECT_EQ(labelled.transfer->tags, std::vector<std::string>({"linux"}));

    KLVTorrentEngine* engine = openEngine();
    ASSERT_NE(engine, nullptr);
    EngineError error;
    // Imports the entry read from the fastresume, the one with two tags. The reader's result can
    // be dereferenced here because of the ASSERT on it above.
    const std::optional<std::string> id = engine->importTransfer(*qbittorrent.transfer, &error);
    ASSERT_TRUE(id) << error;
    const nlohmann::json& record = engine->recordsForTesting().at(*id);
    EXPECT_EQ(record["category"], "Films/HD");
    // The reader kept the file's order, "open" then "4k"; the record holds them sorted, with the
    // digit before the letter, and the snapshot repeats that order.
    EXPECT_EQ(record["tags"], nlohmann::json({"4k", "open"}));
    const nlohmann::json snapshot = nlohmann::json::parse(*engine->snapshotJSON(&error));
    EXPECT_EQ(snapshot["torrents"][0]["category"], "Films/HD");
    EXPECT_EQ(snapshot["torrents"][0]["tags"], nlohmann::json({"4k", "open"}));
}
