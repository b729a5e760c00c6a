// IP filter files: the three formats (and gzip), bad and hostile input counted and survived, and a
// filter in force against real peers on two loopback addresses.

#include "engine/ip_filter_file.h"
#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <boost/asio/ip/address.hpp>

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>

using namespace kelvor::engine;
using namespace kelvor::test;

namespace {

// Takes literal addresses only: make_address throws on anything else, which would fail the test
// rather than read as "not blocked".
bool blocked(const IpFilterFile& file, const char* text)
{
    return file.filter.access(boost::asio::ip::make_address(text)) == lt::ip_filter::blocked;
}

std::string gzipped(const std::string& text)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Sized after deflateInit2, since the bound depends on the stream's settings. With room for
    // the worst case, the one deflate call with Z_FINISH can complete the stream.
    std::string out(deflateBound(&stream, uLong(text.size())) + 32, '\0');
    // The cast drops const because zlib may declare next_in without it; deflate does not write to
    // its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts off the unused rest of the buffer, which would otherwise follow the gzip data as zero
    // bytes.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace

TEST(IpFilterFileTest, readsEmulePeerGuardianAndCidrLinesAndCountsTheRest)
{
    const std::string text = "# a comment\n"
                             "// another\n"
                             "\n"
                             "001.002.003.000 - 001.002.003.255 , 000 , eMule range\r\n"
                             "005.000.000.000 - 005.255.255.255 , 200 , allowed by its level\n"
                             "Some ISP: with colons:10.0.0.0-10.0.255.255\n"
                             "192.168.7.0/24\n"
                             "8.8.8.8\n"
                             "2001:db8::/32\n"
                             "2001:db9::1 - 2001:db9::ff\n"
                             "not an address\n"
                             "300.1.1.1 - 300.1.1.2 , 000 , out of range\n"
                             "9.9.9.9 - 9.9.9.1\n";
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "gzip" : "plain");
        std::string error;
        const auto file = parseIpFilter(compressed ? gzipped(text) : text, &error);
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(file->rules, 6u);
        EXPECT_EQ(file->badLines, 3u);
        EXPECT_EQ(file->firstBadLine, 11u);
        const std::vector<std::pair<const char*, bool>> cases = {
            {"1.2.3.4", true},   {"1.2.4.0", false},         {"5.1.1.1", false},     {"10.0.200.1", true},
            {"10.1.0.0", false}, {"192.168.7.99", true},     {"192.168.8.1", false}, {"8.8.8.8", true},
            {"8.8.8.9", false},  {"2001:db8:ffff::1", true}, {"2001:db9::80", true}, {"2001:db9::100", false},
        };
        for (const auto& [address, isBlocked] : cases)
            EXPECT_EQ(blocked(*file, address), isBlocked) << address;
    }
}

TEST(IpFilterFileTest, hostileFilesGiveACountOrAReasonAndNeverCrash)
{
    // A fixed seed, so that a failure comes back with the same bytes.
    std::mt19937 random(7);
    std::string binary(4u << 20, '\0');
    for (char& c : binary)
        c = char(random());
    std::string overlapping;
    for (int i = 0; i < 200'000; ++i)
        overlapping += "10." + std::to_string(i % 256) + ".0.0 - 10.255.255.255 , 0 , overlap\n";
    const std::string longLine(5u << 20, '7');
    std::string truncatedGzip = gzipped(overlapping);
    // Keeps a valid gzip header and half of the data, so the damage shows only while unpacking.
    truncatedGzip.resize(truncatedGzip.size() / 2);

    struct Case {
        const char* what;
        std::string bytes;
        // Whether a filter comes back at all. Unreadable text still gives one, with zero rules; a
        // broken gzip stream gives none, and then a reason is required.
        bool read;
        std::size_t rules;
    };
    const std::vector<Case> cases = {
        {"random bytes", binary, true, 0},
        {"200,000 overlapping ranges", overlapping, true, 200'000},
        {"one 5 MB line", longLine, true, 0},
        {"gzip cut short", truncatedGzip, false, 0},
        {"only the gzip magic", std::string("\x1f\x8b", 2), false, 0},
        {"empty", "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto file = parseIpFilter(c.bytes, &error);
        ASSERT_EQ(file.has_value(), c.read) << error;
        if (!file) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(file->rules, c.rules);
    }
    const auto overlap = parseIpFilter(overlapping);
    ASSERT_TRUE(overlap);
    EXPECT_TRUE(blocked(*overlap, "10.255.1.1"));
    EXPECT_FALSE(blocked(*overlap, "11.0.0.1"));
}

TEST(IpFilterFileTest, onlyThePeerOutsideTheFilterConnects)
{
    EngineHarness harness;
    SeedPeer banned("127.0.0.2");
    SeedPeer allowed("127.0.0.3");
    const MadeTorrent made = makeTorrent(harness.folder("seed"), {.name = "filtered", .fileSizes = {300'000}});
    banned.seed(made.info, made.savePath);
    allowed.seed(made.info, made.savePath);

    const auto file = parseIpFilter("127.0.0.2\n");
    ASSERT_TRUE(file);
    EngineError error;
    // In force before the torrent is added and before either peer is offered, so the banned one
    // has no moment in which to connect.
    ASSERT_TRUE(harness.engine().setIpFilter(file->filter, false, &error)) << error;
    const auto id = harness.engine().addTorrentFile(made.torrentPath, harness.folder("down"), true, &error);
    ASSERT_TRUE(id) << error;
    // True even for the filtered address: the result says the request was taken, not that a peer
    // connected. The proof has to come from the seeds' own sessions below.
    EXPECT_TRUE(harness.engine().connectPeerHost("127.0.0.2", banned.port(), *id, &error)) << error;
    EXPECT_TRUE(harness.engine().connectPeerHost("127.0.0.3", allowed.port(), *id, &error)) << error;

    const auto done = harness.waitForState(*id, "seeding");
    ASSERT_TRUE(done.met) << done.last.dump();
    // The banned seed never had the engine as a peer; the allowed one sent everything.
    std::vector<lt::peer_info> peers;
    // Looked at once the download is complete. A peer that came and left would also leave this
    // list empty, so the upload total is checked as well.
    banned.session().get_torrents().front().get_peer_info(peers);
    EXPECT_TRUE(peers.empty());
    EXPECT_EQ(banned.session().get_torrents().front().status().total_upload, 0);
    EXPECT_GT(allowed.session().get_torrents().front().status().total_upload, 0);
}

TEST(IpFilterFileTest, aPeerBannedByHandIsDroppedAtOnceAndRefusedAfterwards)
{
    EngineHarness harness;
    SeedPeer seed("127.0.0.3");
    const MadeTorrent made = makeTorrent(harness.folder("seed"), {.name = "banned", .fileSizes = {400'000}});
    seed.seed(made.info, made.savePath);
    EngineError error;
    // Slowly, so that the peer is still connected when it is banned.
    ASSERT_TRUE(harness.engine().setDownloadLimit(20'000, 0, &error)) << error;
    const auto id = harness.engine().addTorrentFile(made.torrentPath, harness.folder("down"), true, &error);
    ASSERT_TRUE(id) << error;
    ASSERT_TRUE(harness.engine().connectPeerHost("127.0.0.3", seed.port(), *id, &error)) << error;
    // Missing details count as no peers. That is why the test first waits for one peer: otherwise
    // the later wait for zero could pass without any connection having been made.
    const auto peers = [&] {
        const auto details = harness.engine().transferDetailsJSON(*id, DetailKind::Peers);
        return details ? nlohmann::json::parse(*details).value("peers", nlohmann::json::array()).size() : 0u;
    };
    ASSERT_TRUE(harness.waitForTransfer(*id, [&](const nlohmann::json&) { return peers() == 1; }).met);

    // Text that is no address is refused, and the real ban follows while the peer is still
    // connected.
    EXPECT_FALSE(harness.engine().banPeer("not an address", &error));
    ASSERT_TRUE(harness.engine().banPeer("127.0.0.3", &error)) << error;
    ASSERT_TRUE(harness.waitForTransfer(*id, [&](const nlohmann::json&) { return peers() == 0; }).met);
    // Asked again, the banned peer is refused and counted.
    ASSERT_TRUE(harness.engine().connectPeerHost("127.0.0.3", seed.port(), *id, &error)) << error;
    // The wait serves only as a polling loop here: the condition ignores the transfer it is given
    // and reads the count from the whole snapshot.
    const auto counted = harness.waitForTransfer(
        *id, [&](const nlohmann::json&) { return harness.snapshot().value("blockedPeers", 0) >= 1; });
    EXPECT_TRUE(counted.met);
    EXPECT_EQ(peers(), 0u);
}
