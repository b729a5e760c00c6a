#pragma once

// The walk over what a new torrent shares. Symbolic links are never followed (a link to ".." or
// to another folder would publish what the user did not choose, or nest copies without end), a
// folder that is one of its own ancestors (a bind mount) is not entered again, and FIFOs, sockets
// and devices are left out: hashing would block on them or read a disk. Each kind left out is
// counted so the summary can say so.

#include <libtorrent/file_storage.hpp>

#include <atomic>
#include <functional>
#include <string>

namespace kelvor::engine {

struct CreationWalk {
    lt::file_storage files;
    int linksLeftOut = 0;
    int specialFilesLeftOut = 0; // FIFOs, sockets, devices
    int loopsLeftOut = 0;        // folders reached again below themselves
    bool cancelled = false;
};

// Files under `source` (an absolute, standardised path) in the order the folder lists them,
// named from the source's own name down. `keep` sees each full path below the source and says
// whether it is taken. `found` is told the number of files found so far after each entry (the
// caller's chance to notice a cancel); `cancel` is checked before each entry.
CreationWalk walkForCreation(const std::string& source, const std::function<bool(const std::string&)>& keep,
                             const std::function<void(int)>& found, const std::atomic<bool>* cancel);

} // namespace kelvor::engine
