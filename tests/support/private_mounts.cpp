/*
 * Moves the test process into its own mount namespace and bind-mounts folders there.
 * enterPrivateMountNamespace() has to come before the first BindMount, or the binds land in the
 * namespace the process started in. Refusals are kept as text instead of thrown.
 */
#include "tests/support/private_mounts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sched.h>
#include <sys/mount.h>

namespace kelvor::test {

std::string enterPrivateMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0)
        return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
    // A new namespace copies the propagation type of its mounts, so under a shared / later mounts
    // would still spread back; MS_REC covers the mounts below / too.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("making / private: ") + std::strerror(errno);
    return {};
}

BindMount::BindMount(std::string from, std::string onto)
    : m_from(std::move(from)), m_onto(std::move(onto))
{
    std::error_code ec;
    std::filesystem::create_directories(m_onto, ec);
    mountAgain();
}

bool BindMount::mountAgain()
{
    if (m_active)
        return true;
    if (::mount(m_from.c_str(), m_onto.c_str(), nullptr, MS_BIND, nullptr) == 0)
        m_active = true;
    else
        m_refusal = std::strerror(errno);
    return m_active;
}

void BindMount::unmount()
{
    // When the detach fails m_active stays true, so a later call, the destructor's included, tries
    // again.
    if (m_active && ::umount2(m_onto.c_str(), MNT_DETACH) == 0)
        m_active = false;
}

} // namespace kelvor::test
