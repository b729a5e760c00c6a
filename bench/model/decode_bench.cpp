// Decoding the engine's snapshot at scale: 1,000 transfers of 100 files each (about 10 MB), the
// work the worker does on every poll for a large library. Prints the median over many runs.

#include "model/snapshot_decoder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds a synthetic snapshot as JSON text and times how fast decodeEngineSnapshot turns it back
// into a structure. The text is made once, before any timing, and one untimed decode must return
// the expected counts before the measured runs begin. Those runs all reuse the same string, and
// their median becomes a throughput figure.
std::string generatedDocument(int transfers, int filesPerTransfer)
{
    std::string json = R"({"torrents":[)";
    char buffer[512];
    for (int t = 0; t < transfers; ++t) {
        if (t > 0)
            json += ',';
        // snprintf cuts text that exceeds the buffer without failing here, so a longer template
        // needs a larger buffer or the JSON breaks. Odd transfers get an eta of -1; transfer 2
        // gets 3602.
        std::snprintf(buffer, sizeof buffer,
            R"({"id":"%040x","name":"Collection %d","state":"%s","totalBytes":%lld,"completedBytes":%lld,)"
            R"("progress":%.6f,"downloadRate":%d,"uploadRate":%d,"uploadPeers":%d,"peers":%d,"seeds":%d,)"
            R"("uploadedBytes":%lld,"downloadedBytes":%lld,"ratio":%.6f,"etaSeconds":%d,)"
            R"("savePath":"/home/user/Downloads/Library %d","addedAt":%.3f,"files":[)",
            t, t, t % 3 == 0 ? "seeding" : "downloading", 1'234'567'890LL + t, 617'283'945LL + t,
            0.5 + t * 1e-6, t * 1000, t * 10, t % 4, t % 50, t % 7, 5'000'000LL * t, 2'000'000LL * t,
            2.5, t % 2 ? -1 : 3600 + t, t, 1767225600.0 + t);
        json += buffer;
        for (int f = 0; f < filesPerTransfer; ++f) {
            if (f > 0)
                json += ',';
            // File 45 lands in Disc 3 (45 / 20 + 1) and is unwanted, as is each index divisible by
            // 9.
            std::snprintf(buffer, sizeof buffer,
                R"({"index":%d,"name":"Collection %d/Disc %d/Track %03d - Title.flac",)"
                R"("size":%lld,"completed":%lld,"wanted":%s})",
                f, t, f / 20 + 1, f, 12'345'678LL + f, 6'172'839LL + f, f % 9 ? "true" : "false");
            json += buffer;
        }
        json += R"(]})";
    }
    json += R"(],"downloadRate":123456,"uploadRate":654321,"listening":true,"dhtNodes":250,)"
            R"("downloadLimit":0,"uploadLimit":0})";
    return json;
}

} // namespace

int main()
{
    const std::string json = generatedDocument(1000, 100);
    const double megabytes = double(json.size()) / 1e6;

    QString error;
    const auto check = decodeEngineSnapshot(json, &error);
    // The size test comes first, so back() is never called on an empty list.
    if (!check || check->torrents.size() != 1000 || check->torrents.back().files.size() != 100) {
        std::fprintf(stderr, "the generated document did not decode: %s\n", qPrintable(error));
        return 1;
    }

    std::vector<double> times;
    for (int run = 0; run < 41; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto snapshot = decodeEngineSnapshot(json);
        // Taken while the snapshot is still alive, so destroying it is not timed.
        const auto end = std::chrono::steady_clock::now();
        if (!snapshot)
            return 1;
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // With 41 runs, index 20 has twenty values on either side, so a full sort is unnecessary.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    const double median = times[times.size() / 2];
    // Milliseconds become seconds: 10 MB in 20 ms gives 500 MB/s.
    const double rate = megabytes / (median / 1000.0);
    std::printf("decode: %.2f MB document of 1000 transfers x 100 files, median %.2f ms, %.0f MB/s\n",
                megabytes, median, rate);
    std::printf("BAR decode_mb_per_s %.0f >= 300\n", rate);
    return 0;
}
