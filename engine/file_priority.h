#pragma once

// How much a chosen file is wanted, and its forms in libtorrent and in the manifest.

#include <libtorrent/download_priority.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kelvor::engine {

enum class FilePriority { low, normal, high };

// 1, 4 and 7 of libtorrent's 0…7 (0 is "don't download").
lt::download_priority_t libtorrentPriority(FilePriority priority);
// The nearest of the three for a wanted file's libtorrent priority.
FilePriority filePriorityOf(lt::download_priority_t priority);
// The snapshot's word for it: "low", "normal", "high".
const char* filePriorityName(FilePriority priority);

// The manifest's "filePriorities": one digit a file, its libtorrent priority ("0147"). Valid only
// with as many files as `mask` ("fileMask", '1' for a wanted file) and 0 exactly where it has '0'.
std::string filePrioritiesText(const std::vector<lt::download_priority_t>& priorities);
std::optional<std::vector<lt::download_priority_t>> filePrioritiesFromText(const std::string& text,
                                                                           const std::string& mask);

} // namespace kelvor::engine
