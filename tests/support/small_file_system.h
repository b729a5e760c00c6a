#pragma once

// A tmpfs of a given size mounted on a folder for the test's life, so that free space is small
// and known. Needs the right to mount (root); tests skip with the reason when it is refused.

#include <string>

namespace kelvor::test {

class SmallFileSystem {
public:
    // Creates folder when needed; size as tmpfs takes it ("8m", "64k").
    SmallFileSystem(std::string folder, const std::string& size);
    ~SmallFileSystem(); // unmounts (lazily, so open files inside do not keep it)
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool active() const { return m_active; }
    const std::string& refusal() const { return m_refusal; }

private:
    std::string m_folder;
    bool m_active = false;
    std::string m_refusal;
};

} // namespace kelvor::test
