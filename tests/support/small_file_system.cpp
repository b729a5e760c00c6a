/*
 * Mounts a tmpfs with a size limit over a folder, and detaches it at the end only if the mount
 * succeeded.
 */
#include "tests/support/small_file_system.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/mount.h>

namespace kelvor::test {

SmallFileSystem::SmallFileSystem(std::string folder, const std::string& size)
    : m_folder(std::move(folder))
{
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    // A size of "8m" becomes the mount option "size=8m". Anything already in the folder is hidden
    // while the mount lasts.
    if (::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0)
        m_active = true;
    else
        m_refusal = std::strerror(errno);
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_active)
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

} // namespace kelvor::test
