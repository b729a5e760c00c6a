// Each transfer's own speed limits: kept in its record, handed to libtorrent, in the snapshot, and
// back after a restart. The rates they give are measured by the download benchmark.

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

using namespace kelvor::test;

// The rows run in order on one transfer, so each starts from the limits the last accepted row
// left. The final row leaves 0 down and 64,000 up, which is what the checks after the restart
// expect; a new last row would change those numbers.
TEST(TransferLimitsTest, limitsReachLibtorrentTheRecordAndTheSnapshotAndSurviveARestart)
{
    EngineHarness harness;
    const MadeTorrent made = makeTorrent(harness.folder("data"), {.name = "limited"});
    EngineError error;
    const auto added = harness.engine().addTorrentFile(made.torrentPath, made.savePath, true, &error);
    ASSERT_TRUE(added) << error;
    const std::string id = *added;

    struct Case {
        const char* name;
        std::int64_t download;
        std::int64_t upload;
        bool accepted;
    };
    // The negative row pairs a bad download limit with a good upload limit, so it also shows that
    // neither half of a refused pair is applied. The too large row is one more than a signed
    // 32-bit integer can hold.
    const std::vector<Case> cases = {
        {"both", 1'000'000, 250'000, true},
        {"download only", 10'000'000, 0, true},
        {"negative", -1, 5, false},
        {"too large", 2'147'483'648, 0, false},
        {"upload only", 0, 64'000, true},
    };
    // The last accepted pair: after the two refused rows it is still 10,000,000 and 0.
    std::int64_t download = 0, upload = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineError caseError;
        EXPECT_EQ(harness.engine().setTransferLimits(c.download, c.upload, id, &caseError), c.accepted) << caseError;
        if (c.accepted) {
            download = c.download;
            upload = c.upload;
        } else {
            EXPECT_EQ(caseError.code, EngineErrorCode::SpeedLimit);
        }
        // A refused change leaves everything as it was.
        const lt::torrent_handle handle = harness.engine().handlesForTesting().at(id);
        EXPECT_EQ(handle.download_limit(), download);
        EXPECT_EQ(handle.upload_limit(), upload);
        const nlohmann::json& record = harness.engine().recordsForTesting().at(id);
        const nlohmann::json transfer = harness.transfer(id);
        // A limit of 0 is kept as a missing key, not as a stored zero, in both the record and the
        // snapshot.
        for (const auto& [key, value] : {std::pair{"downloadLimit", download}, std::pair{"uploadLimit", upload}}) {
            SCOPED_TRACE(key);
            if (value > 0) {
                EXPECT_EQ(record.value(key, std::int64_t(0)), value);
                EXPECT_EQ(transfer.value(key, std::int64_t(0)), value);
            } else {
                EXPECT_FALSE(record.contains(key));
                EXPECT_FALSE(transfer.contains(key));
            }
        }
    }
    // The limits themselves are valid here, so the refusal comes from the id.
    EXPECT_FALSE(harness.engine().setTransferLimits(1, 1, "no-such-transfer", &error));
    EXPECT_EQ(error.code, EngineErrorCode::Unavailable);

    harness.restart();
    ASSERT_TRUE(harness.waitForState(id, "seeding").met);
    // Looked up again because the handle must belong to the engine running after the restart.
    const lt::torrent_handle handle = harness.engine().handlesForTesting().at(id);
    EXPECT_EQ(handle.download_limit(), 0);
    EXPECT_EQ(handle.upload_limit(), 64'000);
    EXPECT_EQ(harness.transfer(id).value("uploadLimit", std::int64_t(0)), 64'000);
}
