#pragma once

// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes. Test fixtures hold one per test, so no state leaks from one test to the next.

#include <string>

namespace kelvor::test {

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return m_path; }
    // path() joined with a relative name.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Small file helpers for tests: whole-file read and write (parents created), existence, mode.
std::string readFile(const std::string& path);
// libtorrent reports a transfer finished once its pieces pass their hash check, which can be a
// moment before its disk thread has written the last blocks out: the file is read until it holds
// `expected` or ten seconds have passed, and what was read last is returned.
std::string readFileOnceWritten(const std::string& path, const std::string& expected);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
unsigned fileMode(const std::string& path); // permission bits only, or 0 when missing

} // namespace kelvor::test
