/*
 * Caps the wanted soft limit at the hard one, as setrlimit requires, and keeps the hard limit so
 * the old value can return.
 */
#include "tests/support/descriptor_limit.h"

#include <algorithm>

namespace kelvor::test {

DescriptorLimit::DescriptorLimit(rlim_t soft)
{
    ::getrlimit(RLIMIT_NOFILE, &m_saved);
    rlimit lowered = m_saved;
    lowered.rlim_cur = std::min(soft, m_saved.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &lowered);
}

DescriptorLimit::~DescriptorLimit()
{
    ::setrlimit(RLIMIT_NOFILE, &m_saved);
}

} // namespace kelvor::test
