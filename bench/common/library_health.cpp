/*
 * Opens a real engine on the state folder and polls its JSON snapshot until the transfers match
 * what the caller expects, one reports an error, or two minutes pass. `why` is rebuilt at each
 * look, so after a timeout it describes the last one. Once the engine is open, the ways out of the
 * loop lead through the same shutdown. The offline setting stays in the process's environment
 * afterwards.
 */
#include "bench/common/library_health.h"

#include "engine/torrent_engine.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace kelvor::bench {

bool libraryIsHealthy(const std::string& stateFolder, int expected, const std::string& state, std::string& why)
{
    ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    EngineError error;
    std::unique_ptr<KLVTorrentEngine> engine = KLVTorrentEngine::create(stateFolder, &error);
    if (!engine) {
        why = "the library does not open: " + error.description;
        return false;
    }
    engine->restoreSome(std::chrono::hours(1));
    bool healthy = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!healthy && std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::string> text = engine->snapshotJSON(&error);
        if (!text) {
            why = "no snapshot: " + error.description;
            break;
        }
        const nlohmann::json snapshot = nlohmann::json::parse(*text);
        int settled = 0;
        bool inError = false;
        why.clear();
        for (const nlohmann::json& transfer : snapshot["torrents"]) {
            const std::string name = transfer.value("name", "");
            if (transfer.contains("error")) {
                why = name + ": " + transfer["error"].get<std::string>();
                inError = true;
                break;
            }
            // An empty `state` accepts a transfer in whatever state it is, so the check is then
            // about errors and the count.
            if (state.empty() || transfer.value("state", "") == state)
                ++settled;
            else
                why = name + " is " + transfer.value("state", "");
        }
        if (inError)
            break; // an error does not go away by waiting
        // Both counts must match: 1,000 settled transfers out of 1,001 listed are not healthy when
        // 1,000 are expected.
        healthy = settled == expected && int(snapshot["torrents"].size()) == expected;
        if (!healthy) {
            // No transfer was in a wrong state, so the count itself is off, for example "998 of
            // 1000 transfers listed".
            if (why.empty())
                why = std::to_string(settled) + " of " + std::to_string(expected) + " transfers listed";
            std::this_thread::sleep_for(std::chrono::milliseconds(250)); // the next look, not a wait for something
        }
    }
    engine->shutdown();
    return healthy;
}

} // namespace kelvor::bench
