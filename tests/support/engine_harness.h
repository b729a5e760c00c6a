#pragma once

// An engine in offline mode over a temporary state directory, with the waits the real-peer tests
// need. Every wait polls the engine's own snapshot (which is also what drains its alerts), wakes
// on libtorrent's alerts, ends at a deadline and reports the last transfer object it saw.

#include "engine/torrent_engine.h"
#include "tests/support/temporary_directory.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace kelvor::test {

class EngineHarness {
public:
    // Sets KELVOR_ENGINE_OFFLINE=1 for the process (tests never start a session that reaches out)
    // and opens the engine in <temporary>/state.
    EngineHarness();
    ~EngineHarness();

    KLVTorrentEngine& engine() { return *m_engine; }
    const std::string& stateDirectory() const { return m_state; }
    // A folder inside the temporary directory (not created).
    std::string folder(const std::string& name) const { return m_directory / name; }

    // shutdown() and a fresh engine over the same state directory.
    void restart();
    // shutdown() only; engine() stays usable for closed-engine checks.
    void shutdown() { m_engine->shutdown(); }

    // The parsed snapshot; fails the current test (and returns null) when the snapshot fails.
    nlohmann::json snapshot();
    // The transfer object with this id in a fresh snapshot, or null when it is not listed.
    nlohmann::json transfer(const std::string& id);

    struct Wait {
        bool met = false;
        nlohmann::json last; // the transfer object last seen (null when it was not listed)
    };
    Wait waitForTransfer(const std::string& id, const std::function<bool(const nlohmann::json&)>& condition,
                         std::chrono::seconds deadline = std::chrono::seconds(30));
    // The shared condition of most waits: the transfer reports this state.
    Wait waitForState(const std::string& id, const std::string& state,
                      std::chrono::seconds deadline = std::chrono::seconds(30));

private:
    TemporaryDirectory m_directory;
    std::string m_state;
    std::unique_ptr<KLVTorrentEngine> m_engine;
};

} // namespace kelvor::test
