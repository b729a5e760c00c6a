/*
 * Redirects the process's environment to a benchmark's own folders, overwriting values already
 * set.
 */
#include "bench/common/temporary_home.h"

#include <cstdlib>

namespace kelvor::bench {

void useTemporaryHome(const std::string& home, const std::string& stateDirectory)
{
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        ::setenv(variable, home.c_str(), 1);
    ::setenv("KELVOR_STATE_DIRECTORY", stateDirectory.c_str(), 1);
    ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
}

// The folder member exists before this body runs, so its path is ready to use.
TemporaryHome::TemporaryHome(const std::string& stateDirectory)
{
    useTemporaryHome(m_folder.path(), stateDirectory.empty() ? m_folder / "state" : stateDirectory);
}

} // namespace kelvor::bench
