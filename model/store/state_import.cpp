#include "model/store/state_import.h"

#include "platform/identifiers.h"

#include <QSettings>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

void importPredecessorPreferences(QSettings& into, const std::optional<QVariantMap>& predecessor)
{
    const QString imported = QStringLiteral("importedPreferences");
    if (into.value(imported).toBool())
        return;
    for (const QString& key : {QStringLiteral("downloadDirectory"), QStringLiteral("speedLimits")}) {
        if (into.contains(key) || !predecessor || !predecessor->contains(key))
            continue;
        into.setValue(key, predecessor->value(key));
    }
    into.setValue(imported, true);
    into.sync();
}

namespace {

// A failure with the path it happened at, as the user will read it.
struct CopyFailure {
    std::error_code code;
    std::string path;
};

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Flushes a file or folder to disk.
bool syncPath(const std::string& path, int flags, CopyFailure& failure)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        failure = {lastError(), path};
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

bool copyFile(const std::string& from, const std::string& to, mode_t mode, CopyFailure& failure)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        failure = {lastError(), from};
        return false;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (out < 0) {
        failure = {lastError(), to};
        ::close(in);
        return false;
    }
    bool ok = true;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            failure = {lastError(), from};
            ok = false;
            break;
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0) {
                failure = {lastError(), to};
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok)
            break;
    }
    if (ok && (::fchmod(out, mode & 07777) != 0 || ::fsync(out) != 0)) {
        failure = {lastError(), to};
        ok = false;
    }
    ::close(out);
    ::close(in);
    return ok;
}

// Copies the folder `from` to the new folder `to`: regular files with their modes, folders, and
// symbolic links as links (never followed). Anything else (a pipe, a socket, a device) has no place
// in a state directory and fails the copy rather than being skipped or blocking on open.
bool copyFolder(const std::string& from, const std::string& to, mode_t mode, CopyFailure& failure)
{
    if (::mkdir(to.c_str(), S_IRWXU) != 0) {
        failure = {lastError(), to};
        return false;
    }
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) {
        failure = {ec, from};
        return false;
    }
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const std::string source = from + '/' + name;
        const std::string target = to + '/' + name;
        struct stat info {};
        if (::lstat(source.c_str(), &info) != 0) {
            failure = {lastError(), source};
            return false;
        }
        if (S_ISLNK(info.st_mode)) {
            std::vector<char> link(size_t(info.st_size) + 1 > 4096 ? size_t(info.st_size) + 1 : 4096);
            const ssize_t length = ::readlink(source.c_str(), link.data(), link.size());
            if (length < 0) {
                failure = {lastError(), source};
                return false;
            }
            if (::symlink(std::string(link.data(), size_t(length)).c_str(), target.c_str()) != 0) {
                failure = {lastError(), target};
                return false;
            }
        } else if (S_ISDIR(info.st_mode)) {
            if (!copyFolder(source, target, info.st_mode, failure))
                return false;
        } else if (S_ISREG(info.st_mode)) {
            if (!copyFile(source, target, info.st_mode, failure))
                return false;
        } else {
            failure = {std::make_error_code(std::errc::operation_not_supported), source};
            return false;
        }
    }
    // The folder's own mode last: a read-only folder could not have been filled otherwise.
    if (!syncPath(to, O_RDONLY | O_DIRECTORY, failure))
        return false;
    if (::chmod(to.c_str(), mode & 07777) != 0) {
        failure = {lastError(), to};
        return false;
    }
    return true;
}

QString describe(const CopyFailure& failure)
{
    return QString::fromStdString(failure.code.message()) + QStringLiteral(" (")
        + QString::fromStdString(failure.path) + QLatin1Char(')');
}

std::nullopt_t fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

// Whether anything is at `path`, a dangling symbolic link included.
bool anythingAt(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Folders ".import-<UUID>" are only ever ours and only live while an import runs: any found here
// were left by an interrupted run.
void removeStaleImports(const std::string& base)
{
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(".import-", 0) == 0) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

} // namespace

std::optional<QString> prepareStateDirectory(const QString& applicationSupport,
                                             const std::optional<QString>& override, QString* error)
{
    if (override)
        return *override;

    const std::string support = applicationSupport.toStdString();
    const std::string base = support + '/' + Identifiers::application;
    const std::string ours = base + "/Session";
    const std::string theirs = support + '/' + Identifiers::predecessor + "/Session";

    removeStaleImports(base);
    if (anythingAt(ours))
        return QString::fromStdString(ours);
    struct stat manifest {};
    if (::stat((theirs + "/transfers.json").c_str(), &manifest) != 0)
        return QString::fromStdString(ours);

    std::error_code ec;
    fs::create_directories(base, ec);
    if (ec)
        return fail(error, describe({ec, base}));

    const std::string temporary =
        base + "/.import-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    struct stat theirsInfo {};
    CopyFailure failure;
    bool copied = false;
    // The predecessor's folder itself is followed if it is a link: ours must be a real folder.
    if (::stat(theirs.c_str(), &theirsInfo) != 0)
        failure = {lastError(), theirs};
    else
        copied = copyFolder(theirs, temporary, theirsInfo.st_mode | S_IRWXU, failure);
    if (copied && ::rename(temporary.c_str(), ours.c_str()) != 0) {
        failure = {lastError(), ours};
        copied = false;
    }
    if (!copied) {
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
        return fail(error, describe(failure));
    }
    // The rename is durable only once the folder holding it is written too. Ours is complete
    // either way, so a failed flush does not fail the start.
    CopyFailure ignored;
    syncPath(base, O_RDONLY | O_DIRECTORY, ignored);
    return QString::fromStdString(ours);
}
