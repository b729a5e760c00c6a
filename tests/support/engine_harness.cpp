/*
 * Owns one engine over a temporary state directory and reads it through its JSON snapshot.
 * waitForState() narrows waitForTransfer(), which calls transfer() in a loop, which in turn parses
 * a fresh snapshot() each time. The environment variables have to be set before the engine is
 * created, so the constructor does that first.
 */
#include "tests/support/engine_harness.h"

#include "tests/support/engine_error_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace kelvor::test {
namespace {

std::unique_ptr<KLVTorrentEngine> openEngine(const std::string& state)
{
    EngineError error;
    auto engine = KLVTorrentEngine::create(state, &error);
    if (!engine)
        throw std::runtime_error("the engine does not open: " + error.description);
    return engine;
}

} // namespace

EngineHarness::EngineHarness()
{
    ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    m_state = m_directory / "state";
    ::setenv("KELVOR_STATE_DIRECTORY", m_state.c_str(), 1);
    m_engine = openEngine(m_state);
}

EngineHarness::~EngineHarness()
{
    // Null when restart() dropped the old engine and opening the new one threw. After an explicit
    // shutdown() this is a second call on the same engine.
    if (m_engine)
        m_engine->shutdown();
}

void EngineHarness::restart()
{
    m_engine->shutdown();
    // The old engine is gone before the new one opens, so two never share the state directory.
    m_engine.reset();
    m_engine = openEngine(m_state);
}

nlohmann::json EngineHarness::snapshot()
{
    EngineError error;
    const auto text = m_engine->snapshotJSON(&error);
    if (!text) {
        ADD_FAILURE() << "snapshot failed: " << error;
        return nullptr;
    }
    return nlohmann::json::parse(*text);
}

nlohmann::json EngineHarness::transfer(const std::string& id)
{
    const nlohmann::json document = snapshot();
    if (document.is_object() && document.contains("torrents")) {
        for (const auto& object : document["torrents"]) {
            if (object.value("id", "") == id)
                return object;
        }
    }
    return nullptr;
}

EngineHarness::Wait EngineHarness::waitForTransfer(const std::string& id,
                                                   const std::function<bool(const nlohmann::json&)>& condition,
                                                   std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    Wait wait;
    while (true) {
        // The condition is tested before the deadline, so even a deadline of zero looks once. An
        // unlisted transfer is null and never reaches the condition, which may therefore rely on
        // an object.
        wait.last = transfer(id);
        if (!wait.last.is_null() && condition(wait.last)) {
            wait.met = true;
            return wait;
        }
        if (std::chrono::steady_clock::now() >= end)
            return wait;
        if (lt::session* session = m_engine->sessionForTesting())
            session->wait_for_alert(std::chrono::milliseconds(50));
    }
}

EngineHarness::Wait EngineHarness::waitForState(const std::string& id, const std::string& state,
                                                std::chrono::seconds deadline)
{
    return waitForTransfer(
        id, [&](const nlohmann::json& object) { return object.value("state", "") == state; }, deadline);
}

} // namespace kelvor::test
