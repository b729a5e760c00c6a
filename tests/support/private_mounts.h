#pragma once

// Mounts a test makes in a mount namespace of its own, so that nothing it mounts is seen by the
// rest of the machine and everything goes when the test's process ends. Needs the right to
// unshare and mount (root); tests skip with the reason when it is refused.

#include <string>

namespace kelvor::test {

// Moves this process into a new mount namespace where mounts do not propagate back. Returns the
// reason when it cannot, an empty text when it did.
std::string enterPrivateMountNamespace();

// Binds folder `from` onto `onto` (both folders) until unmount() or the end of its life.
class BindMount {
public:
    BindMount(std::string from, std::string onto);
    ~BindMount() { unmount(); }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool active() const { return m_active; }
    const std::string& refusal() const { return m_refusal; }
    void unmount();
    bool mountAgain();

private:
    std::string m_from;
    std::string m_onto;
    bool m_active = false;
    std::string m_refusal;
};

} // namespace kelvor::test
