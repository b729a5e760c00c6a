#pragma once

// Where a benchmark's store, console program or window keeps its things: HOME and the XDG folders
// point at a temporary home, the engine's state at its own folder, and the engine stays offline,
// so that nothing measured reads or writes the user's own preferences and library.

#include "tests/support/temporary_directory.h"

#include <string>

namespace kelvor::bench {

// The environment of this process (or of a child about to start the console program).
void useTemporaryHome(const std::string& home, const std::string& stateDirectory);

// A fresh home, in use from its construction on; the state in `stateDirectory`, by default in
// "state" inside the home.
class TemporaryHome {
public:
    explicit TemporaryHome(const std::string& stateDirectory = {});

    const std::string& path() const { return m_folder.path(); }

private:
    test::TemporaryDirectory m_folder;
};

} // namespace kelvor::bench
