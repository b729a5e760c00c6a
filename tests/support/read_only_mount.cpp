/*
 * Binds a folder onto itself and turns that bind read-only, undoing the bind if the second step is
 * refused.
 */
#include "tests/support/read_only_mount.h"

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

namespace kelvor::test {

ReadOnlyMount::ReadOnlyMount(std::string folder) : m_folder(std::move(folder))
{
    if (::mount(m_folder.c_str(), m_folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        m_refusal = std::string("bind mount refused: ") + std::strerror(errno);
        return;
    }
    // The first bind does not apply MS_RDONLY, hence a second call; MS_BIND here limits the change
    // to this mount point and leaves the underlying file system writable.
    if (::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        m_refusal = std::string("read-only remount refused: ") + std::strerror(errno);
        ::umount2(m_folder.c_str(), MNT_DETACH);
        return;
    }
    m_active = true;
}

ReadOnlyMount::~ReadOnlyMount()
{
    if (m_active)
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

} // namespace kelvor::test
