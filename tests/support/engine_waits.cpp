/*
 * Polls an engine until a condition holds, with everything built on snapshotOf().
 * waitForSnapshot() passes each parsed snapshot to the condition, and waitForEngine() reuses that
 * loop but ignores the document, since taking the snapshot is what moves the engine's state
 * forward.
 */
#include "tests/support/engine_waits.h"

#include "tests/support/engine_error_printer.h"

namespace kelvor::test {

nlohmann::json snapshotOf(KLVTorrentEngine& engine)
{
    EngineError error;
    const std::optional<std::string> text = engine.snapshotJSON(&error);
    if (!text) {
        ADD_FAILURE() << "snapshot failed: " << error;
        return nullptr;
    }
    // Parsing without exceptions gives a discarded value for bad text, which becomes a test
    // failure that shows the text.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        ADD_FAILURE() << "snapshot is not JSON: " << *text;
        return nullptr;
    }
    return parsed;
}

nlohmann::json transferIn(const nlohmann::json& snapshot, const std::string& id)
{
    if (!snapshot.is_object() || !snapshot.contains("torrents"))
        return nullptr;
    for (const nlohmann::json& transfer : snapshot["torrents"]) {
        if (transfer.value("id", "") == id)
            return transfer;
    }
    return nullptr;
}

testing::AssertionResult waitForSnapshot(KLVTorrentEngine& engine,
                                         const std::function<bool(const nlohmann::json&)>& condition,
                                         std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    nlohmann::json last;
    while (true) {
        last = snapshotOf(engine);
        // The failure is already recorded by snapshotOf(), so the wait ends at once instead of
        // repeating it until the timeout.
        if (last.is_null())
            return testing::AssertionFailure() << "no snapshot";
        if (condition(last))
            return testing::AssertionSuccess();
        // Checked after the condition, so a state reached during the last sleep still counts as
        // success.
        if (std::chrono::steady_clock::now() >= deadline)
            return testing::AssertionFailure() << "timed out; last snapshot: " << last.dump();
        if (lt::session* session = engine.sessionForTesting())
            session->wait_for_alert(std::chrono::milliseconds(100));
    }
}

testing::AssertionResult waitForEngine(KLVTorrentEngine& engine, const std::function<bool()>& condition,
                                       std::chrono::milliseconds timeout)
{
    return waitForSnapshot(engine, [&](const nlohmann::json&) { return condition(); }, timeout);
}

} // namespace kelvor::test
