/*
 * Creates and removes a unique folder per object, and offers the plain file reads, writes and
 * checks that tests use with it. Reads and checks report a missing file through their result, as
 * empty text, false or 0, while a failed write throws.
 */
#include "tests/support/temporary_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>
#include <iterator>
#include <stdexcept>

#include <sys/stat.h>

namespace kelvor::test {

TemporaryDirectory::TemporaryDirectory()
{
    // mkdtemp() replaces the six X characters in place, so pattern holds the real path afterwards;
    // the folder is created with access for its owner only.
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvor-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed for " + pattern);
    m_path = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    // The error code keeps remove_all() from throwing out of a destructor; a failed removal is
    // ignored.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readFileOnceWritten(const std::string& path, const std::string& expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string bytes = readFile(path);
    // A mismatch is not an error here: after the deadline the last bytes read go back, so the
    // caller's comparison can show them.
    while (bytes != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        bytes = readFile(path);
    }
    return bytes;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

bool fileExists(const std::string& path)
{
    // lstat() does not follow links, so a dangling symbolic link counts as existing; fileMode()
    // uses stat() and reports the link's target.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

unsigned fileMode(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    // The mask drops the file type: a regular file's 0100644 becomes 0644. Set-user-ID,
    // set-group-ID and sticky bits remain.
    return info.st_mode & 07777;
}

} // namespace kelvor::test
