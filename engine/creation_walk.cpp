/*
 * Collects a source's regular files into a file storage by depth-first recursion. visit sorts an
 * item by its type, and enter reads a folder and hands its entries back to visit. Files, tallies
 * and the cancelled flag gather in one result, which is returned even when the walk was cut short,
 * so cancelled has to be read before the files are used.
 */
#include "engine/creation_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <utility>
#include <vector>

namespace kelvor::engine {

namespace {

struct Walker {
    const std::function<bool(const std::string&)>& keep;
    const std::function<void(int)>& found;
    const std::atomic<bool>* cancel;
    CreationWalk walk;
    // The folders from the source down to the one being read, by device and inode.
    std::vector<std::pair<dev_t, ino_t>> ancestors;

    bool stopped()
    {
        if (cancel && cancel->load())
            walk.cancelled = true;
        return walk.cancelled;
    }

    void visit(const std::string& full, const std::string& name, const struct stat& info)
    {
        if (S_ISLNK(info.st_mode)) {
            ++walk.linksLeftOut;
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            enter(full, name, info);
            return;
        }
        if (!S_ISREG(info.st_mode)) {
            ++walk.specialFilesLeftOut;
            return;
        }
        lt::file_flags_t flags = {};
        if (info.st_mode & S_IXUSR)
            flags |= lt::file_storage::flag_executable;
        walk.files.add_file(name, info.st_size, flags, static_cast<std::time_t>(info.st_mtime));
    }

    void enter(const std::string& full, const std::string& name, const struct stat& info)
    {
        // Device and inode identify a folder whatever path led to it. Only the current chain is
        // compared, so a folder reached through two separate branches is listed under both.
        const std::pair<dev_t, ino_t> identity{info.st_dev, info.st_ino};
        for (const auto& ancestor : ancestors) {
            if (ancestor == identity) {
                ++walk.loopsLeftOut;
                return;
            }
        }
        const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(full.c_str()), ::closedir);
        if (!folder)
            return;
        ancestors.push_back(identity);
        while (const dirent* entry = ::readdir(folder.get())) {
            // Breaking out still reaches the pop below, and since cancelled stays set, each outer
            // folder's loop stops at its next entry too.
            if (stopped())
                break;
            const std::string leaf = entry->d_name;
            if (leaf == "." || leaf == "..")
                continue;
            const std::string path = full + "/" + leaf;
            // Refusing a folder here leaves out everything beneath it, because it is never
            // entered.
            if (keep && !keep(path))
                continue;
            struct stat child {};
            if (::lstat(path.c_str(), &child) != 0)
                continue;
            visit(path, name + "/" + leaf, child);
            // After every entry, not only files: a tree of empty folders is walked as promptly.
            if (found)
                found(walk.files.num_files());
        }
        ancestors.pop_back();
    }
};

} // namespace

CreationWalk walkForCreation(const std::string& source, const std::function<bool(const std::string&)>& keep,
                             const std::function<void(int)>& found, const std::atomic<bool>* cancel)
{
    Walker walker{keep, found, cancel, {}, {}};
    // The chosen item itself is what the user picked: a link there is followed, once.
    struct stat info {};
    if (walker.stopped() || ::stat(source.c_str(), &info) != 0)
        return std::move(walker.walk);
    // For "/data/Photos" the name is "Photos", and a file inside becomes "Photos/a.jpg".
    const std::size_t slash = source.rfind('/');
    const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    walker.visit(source, name, info);
    // A single file never passes through the loop in enter, so its count is reported here.
    if (found && S_ISREG(info.st_mode))
        found(walker.walk.files.num_files());
    return std::move(walker.walk);
}

} // namespace kelvor::engine
