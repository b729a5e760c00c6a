#pragma once

// Makes a folder read-only for everyone, root included, by bind-mounting it onto itself read-only.
// Tests run as root in CI, and root writes through any permission bits; a read-only mount is the
// one refusal that holds for root too. Needs the right to mount (root in a namespace that allows
// it); tests skip with the reason when it is refused.

#include <string>

namespace kelvor::test {

class ReadOnlyMount {
public:
    explicit ReadOnlyMount(std::string folder);
    ~ReadOnlyMount(); // unmounts (lazily, so open files inside do not keep it)
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    bool active() const { return m_active; }
    // Why the mount was refused, when it was.
    const std::string& refusal() const { return m_refusal; }

private:
    std::string m_folder;
    bool m_active = false;
    std::string m_refusal;
};

} // namespace kelvor::test
