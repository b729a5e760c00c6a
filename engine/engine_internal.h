#pragma once

// Small helpers shared by the engine's source files. Not part of the engine's public interface.

#include "engine/engine_error.h"

#include <cerrno>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace kelvor::engine {

// An error value carrying a code's own domain, number and standard message. Works for
// std::error_code (file system) and lt::error_code / boost::system::error_code alike.
template <typename Code>
EngineError errorFrom(const Code& ec)
{
    return EngineError{ec.category().name(), ec.value(), ec.message()};
}

// The error of the last failed system call, as errorFrom of errno.
inline EngineError errnoError(int number = errno)
{
    return errorFrom(std::error_code(number, std::generic_category()));
}

// An operation named a transfer the library no longer holds.
inline constexpr const char* kNotInLibraryText = "This transfer is no longer in your library.";

inline EngineError engineError(int code, std::string description)
{
    return EngineError{kEngineDomain, code, std::move(description)};
}

// Fill the caller's error only when it asked for one; the return value lets a failing path end in
// `return fail(error, ...)`.
inline bool fail(EngineError* out, EngineError e)
{
    if (out)
        *out = std::move(e);
    return false;
}

inline std::nullopt_t failValue(EngineError* out, EngineError e)
{
    if (out)
        *out = std::move(e);
    return std::nullopt;
}

// Length of the well-formed UTF-8 sequence starting at text[at], or 0 when it is ill-formed.
// Overlong forms, surrogates and code points above U+10FFFF are ill-formed.
inline std::size_t utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    }
    return length;
}

inline bool validUTF8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Every ill-formed byte becomes U+FFFD, so text from libtorrent (names, paths) can always be
// written as JSON.
inline std::string repairUTF8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

inline std::string exceptionText(const std::exception& e)
{
    const char* what = e.what();
    if (!what || !validUTF8(what))
        return "Unknown";
    return what;
}

// The last component of a path, the file's name alone (what messages show).
inline std::string fileNameOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Lexical standardisation: "." components, ".." components and repeated separators resolved, no
// trailing "/" except for "/" itself. ".." above the root stays at the root; leading ".." of a
// relative path are kept. No symbolic link is followed.
inline std::string standardizePath(const std::string& path)
{
    if (path.empty())
        return path;
    const bool absolute = path.front() == '/';
    std::vector<std::string_view> parts;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
            continue;
        }
        parts.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += '/';
        out.append(parts[i]);
    }
    if (out.empty())
        out = ".";
    return out;
}

// Creates path and every missing folder above it with mode 0700. mkdir per component rather than
// std::filesystem::create_directories, whose folders get 0777 & ~umask; each folder made here is
// then set to 0700 explicitly, since mkdir's mode passes through the umask too (a umask of 077 or
// stricter would leave a folder nothing can be created in). An existing folder is accepted as it
// is, without any write (so a read-only or full disk that already holds the folders is fine); an
// existing non-folder fails with ENOTDIR.
inline bool createDirectories0700(const std::string& path, EngineError* error)
{
    if (path.empty())
        return fail(error, errnoError(ENOENT));
    const std::string target = standardizePath(path);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    std::size_t at = target.front() == '/' ? 1 : 0;
    while (true) {
        const std::size_t slash = target.find('/', at);
        const std::string prefix = target.substr(0, slash);
        if (!prefix.empty() && prefix != "/") {
            if (::stat(prefix.c_str(), &info) == 0) {
                if (!S_ISDIR(info.st_mode))
                    return fail(error, errnoError(ENOTDIR));
            } else if (::mkdir(prefix.c_str(), 0700) == 0) {
                if (::chmod(prefix.c_str(), 0700) != 0)
                    return fail(error, errnoError());
            } else {
                const int number = errno;
                if (number != EEXIST)
                    return fail(error, errnoError(number));
                if (::stat(prefix.c_str(), &info) != 0)
                    return fail(error, errnoError());
                if (!S_ISDIR(info.st_mode))
                    return fail(error, errnoError(ENOTDIR));
            }
        }
        if (slash == std::string::npos)
            break;
        at = slash + 1;
    }
    return true;
}

// Creates path and every missing folder above it as the user's own programs would: mode 0777 less
// the umask. For folders of the user's data (a move's target), unlike the state folders above.
inline bool createDirectoriesForUser(const std::string& path, EngineError* error)
{
    if (path.empty() || path.front() != '/')
        return fail(error, errnoError(ENOENT));
    const std::string target = standardizePath(path);
    std::size_t at = 1;
    while (true) {
        const std::size_t slash = target.find('/', at);
        const std::string prefix = target.substr(0, slash);
        struct stat info {};
        if (prefix.size() > 1 && ::stat(prefix.c_str(), &info) != 0) {
            if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
                return fail(error, errnoError());
        } else if (prefix.size() > 1 && !S_ISDIR(info.st_mode)) {
            return fail(error, errnoError(ENOTDIR));
        }
        if (slash == std::string::npos)
            break;
        at = slash + 1;
    }
    return true;
}

// The description of a failed write of one of the engine's own files, naming the file, so that a
// message such as "No space left on device" says what could not be saved.
inline std::string stateFileWriteText(const std::string& fileName, const std::string& description)
{
    return "Couldn’t save " + fileName + ": " + description;
}

} // namespace kelvor::engine
