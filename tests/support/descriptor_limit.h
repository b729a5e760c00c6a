#pragma once

// Lowers the soft limit of open files for a scope and puts it back after. Machines used for tests
// often allow many thousands; a desktop allows 1,024, and a save that keeps a descriptor per
// transfer must fail here as it would there.

#include <sys/resource.h>

namespace kelvor::test {

class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft);
    ~DescriptorLimit();
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit m_saved{};
};

} // namespace kelvor::test
