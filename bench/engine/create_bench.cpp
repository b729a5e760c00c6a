// Making a torrent of one 1 GiB file (hybrid, the default kind) with Kelvor's creator against
// libtorrent's own create_torrent + set_piece_hashes with default settings, over the same file and
// piece size, alternating in this run so that both see the same page cache and machine load.

#include "bench/common/measure.h"
#include "engine/torrent_creator.h"
#include "tests/support/temporary_directory.h"

#include <libtorrent/bencode.hpp>
#include <libtorrent/create_torrent.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace kelvor::bench;
using namespace kelvor::engine;

namespace {

constexpr std::int64_t kFileSize = 1LL << 30;
// An odd count, so the median is a time that was really measured.
constexpr int kRounds = 5;

// Fills the file with xorshift output in 1 MiB blocks (131,072 words of 8 bytes), so 1,024 writes
// give exactly 1 GiB. The state carries over from block to block, which keeps the blocks from
// repeating. It must start nonzero, since shifts and xors of zero stay zero.
void writePayload(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    std::vector<std::uint64_t> block(1 << 17);
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (std::int64_t written = 0; written < kFileSize; written += block.size() * sizeof(std::uint64_t)) {
        for (auto& word : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        out.write(reinterpret_cast<const char*>(block.data()), block.size() * sizeof(std::uint64_t));
    }
}

// The reference side: lists the file, hashes it with libtorrent's defaults and returns the
// bencoded torrent. `parent` must be the folder that holds `path`, because the hashing looks up
// the listed names beneath it.
std::string bare(const std::string& path, const std::string& parent, int pieceSize)
{
    lt::file_storage files;
    lt::add_files(files, path);
    lt::create_torrent torrent(files, pieceSize);
    lt::set_piece_hashes(torrent, parent);
    std::string bytes;
    lt::bencode(std::back_inserter(bytes), torrent.generate());
    return bytes;
}

} // namespace

int main()
{
    kelvor::test::TemporaryDirectory directory;
    const std::string path = directory / "payload.bin";
    writePayload(path);
    const int pieceSize = automaticPieceSize(kFileSize);

    std::vector<double> bareTimes, kelvorTimes;
    std::size_t bareSize = 0, kelvorSize = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        // The timed span covers reading, hashing and encoding, as the result is the finished
        // torrent's bytes.
        const std::string reference = bare(path, directory.path(), pieceSize);
        bareTimes.push_back(millisecondsSince(start));
        bareSize = reference.size();

        start = Clock::now();
        EngineError error;
        const auto created = createTorrent({.sourcePath = path}, [](int, int) {}, nullptr, &error);
        // Taken before the result is checked, so the check and any message stay outside the time.
        kelvorTimes.push_back(millisecondsSince(start));
        if (!created) {
            std::fprintf(stderr, "creation failed: %s\n", error.description.c_str());
            return 1;
        }
        kelvorSize = created->bytes.size();
        keep(created->bytes.data());
    }
    const double bareMedian = median(bareTimes), kelvorMedian = median(kelvorTimes);
    std::printf("1 GiB file, %d KiB pieces, hybrid: Kelvor median %.0f ms (%zu bytes), libtorrent median %.0f ms (%zu bytes)\n",
                pieceSize / 1024, kelvorMedian, kelvorSize, bareMedian, bareSize);
    // A ratio of medians, so one slow round hardly moves it: 1,050 ms against 1,000 ms prints
    // 1.05. The bar is printed, not enforced by the exit status.
    std::printf("BAR create_1gib_over_bare %.2f <= 1.1\n", kelvorMedian / bareMedian);
    return 0;
}
