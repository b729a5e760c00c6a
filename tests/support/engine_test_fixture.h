#pragma once

// A test with its own state directory and download folder, in offline mode. Engines opened through
// it are shut down (in the order they were opened) when the test ends, unless the test did it.

#include "engine/torrent_engine.h"
#include "tests/support/state_directory_writer.h"
#include "tests/support/temporary_directory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelvor::test {

class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // A new engine on stateDirectory(); fails the test (returns null) when creation fails.
    KLVTorrentEngine* openEngine();
    // Shuts the engine down and forgets it.
    void closeEngine(KLVTorrentEngine* engine);

    const std::string& stateDirectory() const { return m_state.path(); }
    const std::string& downloads() const { return m_downloads.path(); }
    StateDirectoryWriter& state() { return m_writer; }

private:
    TemporaryDirectory m_state;
    TemporaryDirectory m_downloads;
    StateDirectoryWriter m_writer;
    std::vector<std::unique_ptr<KLVTorrentEngine>> m_engines;
};

} // namespace kelvor::test
