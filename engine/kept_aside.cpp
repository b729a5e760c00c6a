/*
 * Finds a free name beside a file, then either writes bytes there or renames the file to it. Both
 * ways share one name search and report failure as an empty optional.
 */
#include "engine/kept_aside.h"

#include "engine/atomic_file.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

namespace kelvor::engine {

std::string unusedAsideName(const std::string& path, std::string_view kind)
{
    const auto seconds = std::llround(std::chrono::duration<double>(
        std::chrono::system_clock::now().time_since_epoch()).count());
    const std::string base = path + "." + std::string(kind) + "-" + std::to_string(seconds);
    std::string candidate = base;
    struct stat info {};
    // lstat does not follow links, so even a dangling symbolic link counts as taken. The plain
    // name is the first copy, hence the count starts at 2.
    for (int n = 2; ::lstat(candidate.c_str(), &info) == 0; ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::optional<std::string> writeAside(const std::string& path, std::string_view kind, std::string_view bytes)
{
    const std::string aside = unusedAsideName(path, kind);
    if (!writeFileAtomically(aside, bytes, nullptr))
        return std::nullopt;
    return aside;
}

std::optional<std::string> moveAside(const std::string& path, std::string_view kind)
{
    const std::string aside = unusedAsideName(path, kind);
    // On failure the original stays under its old name.
    if (std::rename(path.c_str(), aside.c_str()) != 0)
        return std::nullopt;
    return aside;
}

} // namespace kelvor::engine
