#pragma once

// Bounded waits on a running engine. Each round takes a snapshot (which drains the engine's alerts)
// and, while the condition does not hold, sleeps in libtorrent's wait_for_alert, so the wait wakes
// as soon as anything happens in the session. On timeout the failure shows the last snapshot.

#include "engine/torrent_engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>

namespace kelvor::test {

// The parsed snapshot; fails the test (and returns null) when the engine refuses one.
nlohmann::json snapshotOf(KLVTorrentEngine& engine);

// The transfer object with this id in a snapshot, or null.
nlohmann::json transferIn(const nlohmann::json& snapshot, const std::string& id);

testing::AssertionResult waitForSnapshot(KLVTorrentEngine& engine,
                                         const std::function<bool(const nlohmann::json&)>& condition,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The same, for a condition on the engine itself (its pending resume set, its files).
testing::AssertionResult waitForEngine(KLVTorrentEngine& engine, const std::function<bool()>& condition,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace kelvor::test
