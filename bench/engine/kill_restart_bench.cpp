// Kills the engine at random moments and restarts it on the same state directory. A child process
// (this program again, with --child) adds transfers, pauses and resumes them one at a time and all
// at once, chooses files, moves the data of large transfers to another drive and back, imports
// transfers from another client's library in batches, runs periodic and orderly saves, and prints
// a line for each operation as it begins and once the engine acknowledged it. The parent kills it
// with SIGKILL after a random delay, opens the state directory itself and checks that:
// - every transfer whose add or import was acknowledged is in the library, restored without an error;
// - each pause state and file choice is the last acknowledged one (or the one in flight);
// - no temporary file is left behind, and no torrent or resume file the library does not name;
// - a moved transfer's data is whole in the one folder its record names (the move's source or
//   target) and nothing of it is left in the other;
// - every transfer an acknowledged orderly save found complete, and every imported one, still has
//   every piece in its resume file, so nothing it had would be fetched again.
// The figures (trials, failures) are printed; the exit status is non-zero when any trial failed.

#include "engine/atomic_file.h"
#include "engine/foreign/foreign_transfer.h"
#include "engine/torrent_engine.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/read_resume_data.hpp>
#include <libtorrent/torrent_info.hpp>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace kelvor::test;

namespace {

constexpr int kSeries = 4;
constexpr int kTrialsPerSeries = 10;
constexpr int kCompleteTorrents = 10;  // added where their payload lies: they seed
constexpr int kEmptyTorrents = 10;     // added to an empty folder: they wait for peers, files can be chosen
constexpr int kMovedTorrents = 2;      // complete and large: their data moves to another drive and back
constexpr int kImportedTorrents = 6;   // complete, taken from another client's library only
constexpr std::int64_t kMovedFileSize = 12 * 1024 * 1024;

enum class Kind : char { complete = 'c', empty = 'e', moved = 'm', imported = 'i' };

struct Entry {
    std::string id;
    std::string torrentPath;
    std::string destination;
    Kind kind = Kind::complete;
    std::string elsewhere; // moved ones: the other folder their data goes to and comes back from
    bool complete() const { return kind != Kind::empty; }
};

// A folder on another file system than the temporary directory (tmpfs), so that a move copies
// the data instead of renaming it and a kill can land in the middle. Falls back to the
// temporary directory, where moves are renames.
class OtherDrive {
public:
    OtherDrive()
    {
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/kelvor-kill-XXXXXX" : "/tmp/kelvor-kill-XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~OtherDrive()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    OtherDrive(const OtherDrive&) = delete;
    OtherDrive& operator=(const OtherDrive&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The torrents of one run, written once by the parent; the child reads the plan.
std::vector<Entry> makeLibrary(const std::string& folder, const std::string& otherDrive)
{
    std::vector<Entry> entries;
    std::string plan;
    const int count = kCompleteTorrents + kEmptyTorrents + kMovedTorrents + kImportedTorrents;
    for (int i = 0; i < count; ++i) {
        const Kind kind = i < kCompleteTorrents                                   ? Kind::complete
                          : i < kCompleteTorrents + kEmptyTorrents                  ? Kind::empty
                          : i < kCompleteTorrents + kEmptyTorrents + kMovedTorrents ? Kind::moved
                                                                                    : Kind::imported;
        TorrentOptions options;
        options.name = "kill-" + std::to_string(i);
        options.fileSizes = {20'000 + i, 30'000, 10'000};
        if (kind == Kind::moved) {
            options.fileSizes = {kMovedFileSize + i, kMovedFileSize, 10'000};
            options.pieceSize = 256 * 1024;
        }
        options.writePayload = kind != Kind::empty;
        const MadeTorrent made = makeTorrent(folder + "/made-" + std::to_string(i), options);
        if (!fileExists(made.torrentPath))
            writeFile(made.torrentPath, std::string(made.bytes.begin(), made.bytes.end()));
        const std::string destination = kind != Kind::empty ? made.savePath : folder + "/empty-" + std::to_string(i);
        std::filesystem::create_directories(destination);
        Entry entry{made.id, made.torrentPath, destination, kind, {}};
        if (kind == Kind::moved)
            entry.elsewhere = otherDrive + "/moved-" + std::to_string(i);
        entries.push_back(entry);
        plan += made.id + " " + made.torrentPath + " " + destination + " " + static_cast<char>(kind) + " " +
                (entry.elsewhere.empty() ? "-" : entry.elsewhere) + "\n";
    }
    writeFile(folder + "/plan", plan);
    return entries;
}

std::vector<Entry> readPlan(const std::string& folder)
{
    std::vector<Entry> entries;
    std::istringstream in(readFile(folder + "/plan"));
    Entry entry;
    char kind = 0;
    while (in >> entry.id >> entry.torrentPath >> entry.destination >> kind >> entry.elsewhere) {
        entry.kind = static_cast<Kind>(kind);
        if (entry.elsewhere == "-")
            entry.elsewhere.clear();
        entries.push_back(entry);
    }
    return entries;
}

// What another client's library would hand over for a complete transfer whose data lies in its
// destination: every piece had, nothing missing.
kelvor::engine::foreign::ForeignTransfer foreignTransferFor(const Entry& entry, bool paused)
{
    kelvor::engine::foreign::ForeignTransfer transfer;
    transfer.id = entry.id;
    transfer.torrentBytes = readFile(entry.torrentPath);
    lt::error_code ec;
    auto info = std::make_shared<lt::torrent_info>(
        lt::span<const char>(transfer.torrentBytes.data(), static_cast<std::ptrdiff_t>(transfer.torrentBytes.size())),
        ec, lt::from_span);
    transfer.name = info->name();
    transfer.totalSize = info->total_size();
    transfer.params.have_pieces.resize(info->num_pieces(), true);
    transfer.params.ti = std::move(info);
    transfer.params.save_path = entry.destination;
    transfer.paused = paused;
    transfer.addedAt = 1'700'000'000;
    return transfer;
}

std::string folderOf(const nlohmann::json& record)
{
    const auto found = record.find("savePath");
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void say(const std::string& line)
{
    const std::string text = line + "\n";
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

// ---- the child: random operations until it is killed

int runChild(const std::string& state, const std::string& folder, unsigned seed)
{
    const std::vector<Entry> entries = readPlan(folder);
    std::mt19937 random(seed);
    EngineError error;
    std::unique_ptr<KLVTorrentEngine> engine = KLVTorrentEngine::create(state, &error);
    if (!engine) {
        say("X " + error.description);
        return 1;
    }
    auto offset = std::make_shared<std::chrono::seconds>(0);
    engine->setClockForTesting([offset] { return std::chrono::steady_clock::now() + *offset; });
    const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    std::set<std::string> moving; // asked to move, not yet answered by libtorrent
    for (;;) {
        const auto& records = engine->recordsForTesting();
        for (auto id = moving.begin(); id != moving.end();) {
            const auto record = records.find(*id);
            if (record != records.end() && !record->second.contains("movingTo")) {
                say("M " + *id + " " + folderOf(record->second));
                id = moving.erase(id);
            } else {
                ++id;
            }
        }
        std::vector<const Entry*> added;
        std::vector<const Entry*> missing;
        std::vector<const Entry*> toImport;
        std::vector<const Entry*> movable;
        for (const Entry& entry : entries) {
            const bool present = records.count(entry.id) > 0;
            if (entry.kind == Kind::imported)
                (present ? added : toImport).push_back(&entry);
            else
                (present ? added : missing).push_back(&entry);
            if (present && entry.kind == Kind::moved && !moving.count(entry.id))
                movable.push_back(&entry);
        }
        const int operation = std::uniform_int_distribution<int>(0, 11)(random);
        if (operation == 10 && !movable.empty()) {
            const Entry& entry = *movable[pick(movable.size())];
            const std::string from = folderOf(records.at(entry.id));
            const std::string target = from == entry.destination ? entry.elsewhere : entry.destination;
            say("m " + entry.id + " " + target + " " + from);
            EngineError failure;
            if (engine->moveData(target, entry.id, &failure))
                moving.insert(entry.id);
            else
                say("E " + failure.description);
        } else if (operation == 11 && !toImport.empty()) {
            std::vector<std::pair<const Entry*, bool>> batch;
            for (std::size_t i = 0; i < 3 && !toImport.empty(); ++i) {
                const std::size_t chosen = pick(toImport.size());
                const bool paused = random() % 2 == 0;
                batch.emplace_back(toImport[chosen], paused);
                toImport.erase(toImport.begin() + static_cast<std::ptrdiff_t>(chosen));
                say("i " + batch.back().first->id + " " + (paused ? "1" : "0"));
            }
            engine->beginImportBatch();
            std::vector<std::string> imported;
            for (const auto& [entry, paused] : batch) {
                EngineError failure;
                if (engine->importTransfer(foreignTransferFor(*entry, paused), &failure))
                    imported.push_back("I " + entry->id + " " + (paused ? "1" : "0"));
                else
                    say("E " + failure.description);
            }
            EngineError failure;
            if (engine->finishImportBatch(&failure)) {
                for (const std::string& line : imported)
                    say(line);
            } else {
                say("E " + failure.description);
            }
        } else if ((operation <= 2 || added.empty()) && !missing.empty()) {
            const Entry& entry = *missing[pick(missing.size())];
            const bool start = random() % 2 == 0;
            say("a " + entry.id + " " + (start ? "0" : "1"));
            EngineError failure;
            if (engine->addTorrentFile(entry.torrentPath, entry.destination, start, &failure))
                say("A " + entry.id + " " + (start ? "0" : "1"));
            else
                say("E " + failure.description);
        } else if (operation <= 4 && !added.empty()) {
            const Entry& entry = *added[pick(added.size())];
            const bool paused = random() % 2 == 0;
            say("p " + entry.id + " " + (paused ? "1" : "0"));
            if (engine->setPaused(paused, entry.id))
                say("P " + entry.id + " " + (paused ? "1" : "0"));
        } else if (operation == 5 && !added.empty()) {
            const bool paused = random() % 2 == 0;
            std::vector<std::string> ids;
            for (const Entry* entry : added) {
                ids.push_back(entry->id);
                say("p " + entry->id + " " + (paused ? "1" : "0"));
            }
            if (engine->setPaused(paused, ids).empty()) {
                for (const std::string& id : ids)
                    say("P " + id + " " + (paused ? "1" : "0"));
            }
        } else if (operation == 6 && !added.empty()) {
            const Entry& entry = *added[pick(added.size())];
            std::vector<int> indices;
            std::string mask;
            for (int file = 0; file < 3; ++file) {
                const bool wanted = random() % 2 == 0 || (file == 2 && indices.empty());
                mask += wanted ? '1' : '0';
                if (wanted)
                    indices.push_back(file);
            }
            say("s " + entry.id + " " + mask);
            if (engine->selectFiles(indices, entry.id))
                say("S " + entry.id + " " + mask);
        } else if (operation == 7) {
            *offset += std::chrono::seconds(21); // the periodic save runs in this snapshot
            engine->snapshotJSON();
        } else if (operation == 8) {
            // Transfers complete before the save: their saved resume data must hold every piece.
            std::string complete;
            const std::optional<std::string> snapshot = engine->snapshotJSON();
            for (const nlohmann::json& transfer : nlohmann::json::parse(snapshot.value_or("{}")).value("torrents", nlohmann::json::array())) {
                if (transfer["totalBytes"] > 0 && transfer["completedBytes"] == transfer["totalBytes"])
                    complete += " " + transfer["id"].get<std::string>();
            }
            if (engine->saveSession())
                say("V" + complete);
        } else {
            engine->snapshotJSON();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

// ---- the parent: a trial is one child killed at a random moment, then a restart and checks

struct Expected {
    std::map<std::string, int> acknowledgements; // per kind of line, over the whole run
    std::map<std::string, std::set<std::string>> paused;   // acceptable values: last acknowledged, in flight
    std::map<std::string, std::set<std::string>> masks;
    std::set<std::string> added;
    std::set<std::string> completeSaved;
    std::set<std::string> imported;
    std::map<std::string, std::set<std::string>> folders; // moved ones: where the data may be
    int movesAsked = 0;
    int movesInterrupted = 0; // a trial's restart found the move unanswered
    int movesFinishedAtStart = 0; // ... with part of the data at the target: the rest followed
    int movesUndoneAtStart = 0;   // ... with nothing at the target yet
};

// Folds one child's output into what the state directory must show. An operation's intent line
// widens what is acceptable until its acknowledgement narrows it to that value.
void absorb(const std::string& output, Expected& expected)
{
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, id, value;
        words >> kind >> id >> value;
        if (!kind.empty() && std::isupper(static_cast<unsigned char>(kind[0])))
            ++expected.acknowledgements[kind];
        if (kind == "E" && expected.acknowledgements[kind] == 1)
            std::printf("first refused add: %s\n", line.c_str() + 2);
        if (kind == "a" || kind == "p" || kind == "i") {
            expected.paused[id].insert(value);
        } else if (kind == "A" || kind == "I") {
            expected.added.insert(id);
            expected.paused[id] = {value};
            if (kind == "I")
                expected.imported.insert(id);
        } else if (kind == "m") {
            std::string from;
            words >> from;
            expected.folders[id].insert({value, from});
            ++expected.movesAsked;
        } else if (kind == "M") {
            expected.folders[id] = {value};
        } else if (kind == "P") {
            expected.paused[id] = {value};
        } else if (kind == "s") {
            std::set<std::string>& masks = expected.masks[id];
            if (masks.empty())
                masks.insert("111"); // no choice made yet: every file
            masks.insert(value);
        } else if (kind == "S") {
            expected.masks[id] = {value};
        } else if (kind == "V") {
            std::istringstream ids(line.substr(1));
            for (std::string saved; ids >> saved;)
                expected.completeSaved.insert(saved);
        }
    }
}

// The sizes of a torrent's files under `folder`: true when every one is there whole.
bool wholeAt(const lt::torrent_info& info, const std::string& folder)
{
    const lt::file_storage& files = info.files();
    for (const lt::file_index_t file : files.file_range()) {
        if (files.pad_file_at(file))
            continue;
        std::error_code ec;
        const auto size = std::filesystem::file_size(folder + "/" + files.file_path(file), ec);
        if (ec || static_cast<std::int64_t>(size) != files.file_size(file))
            return false;
    }
    return true;
}

// The torrent's files (or the folder holding them) found under `folder`.
bool anyAt(const lt::torrent_info& info, const std::string& folder)
{
    return std::filesystem::exists(folder + "/" + info.name());
}

std::vector<std::string> temporariesIn(const std::string& state)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(state)) {
        if (entry.path().filename().string().find(kelvor::engine::kTemporaryMarker) != std::string::npos)
            found.push_back(entry.path().string());
    }
    return found;
}

bool resumeHoldsEveryPiece(const std::string& path)
{
    const std::string bytes = readFile(path);
    lt::error_code ec;
    const lt::add_torrent_params params =
        lt::read_resume_data(lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec);
    if (ec || !params.ti)
        return false;
    if (params.have_pieces.size() != params.ti->num_pieces())
        return false;
    return params.have_pieces.all_set();
}

// Problems found after a restart; empty when the trial passed.
std::vector<std::string> check(const std::string& state, const std::vector<Entry>& entries, Expected& expected)
{
    std::vector<std::string> problems;
    EngineError error;
    std::unique_ptr<KLVTorrentEngine> engine = KLVTorrentEngine::create(state, &error);
    if (!engine)
        return {"the engine did not start: " + error.description};
    // A move left unanswered is settled as its transfer is restored, which the first polls do.
    const auto unsettled = [&] {
        for (const auto& [id, record] : engine->recordsForTesting()) {
            if (record.contains("movingTo"))
                return true;
        }
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string said; // the start's message, naming each move it settled
    do {
        const std::optional<std::string> snapshot = engine->snapshotJSON();
        said = nlohmann::json::parse(snapshot.value_or("{}")).value("error", std::string());
    } while (unsettled() && std::chrono::steady_clock::now() < deadline);
    const auto occurrences = [&](const std::string& text) {
        int count = 0;
        for (std::size_t at = said.find(text); at != std::string::npos; at = said.find(text, at + 1))
            ++count;
        return count;
    };
    expected.movesFinishedAtStart += occurrences("finished moving");
    expected.movesUndoneAtStart += occurrences("before it began");
    if (unsettled())
        problems.push_back("an interrupted move was not settled at the restart");
    for (const std::string& left : temporariesIn(state))
        problems.push_back("temporary left behind: " + left);
    const auto& records = engine->recordsForTesting();
    for (const auto& file : std::filesystem::directory_iterator(state + "/torrents")) {
        const std::string stem = file.path().stem().string();
        if ((file.path().extension() == ".torrent" || file.path().extension() == ".resume") && !records.count(stem))
            problems.push_back("file of no transfer left behind: " + file.path().string());
    }
    for (const Entry& entry : entries) {
        const auto record = records.find(entry.id);
        if (entry.kind != Kind::moved || record == records.end())
            continue;
        const std::string folder = folderOf(record->second);
        const std::set<std::string>& allowed = expected.folders.try_emplace(entry.id, std::set<std::string>{entry.destination}).first->second;
        if (allowed.size() > 1)
            ++expected.movesInterrupted;
        if (!allowed.count(folder))
            problems.push_back("moved data in a folder never asked for: " + entry.id + " " + folder);
        const lt::torrent_info info(entry.torrentPath);
        if (!wholeAt(info, folder))
            problems.push_back("moved data not whole where the record says: " + entry.id + " " + folder);
        const std::string other = folder == entry.destination ? entry.elsewhere : entry.destination;
        if (anyAt(info, other))
            problems.push_back("moved data left behind in " + other + ": " + entry.id);
        expected.folders[entry.id] = {folder};
    }
    for (const std::string& id : expected.added) {
        const auto record = records.find(id);
        if (record == records.end()) {
            problems.push_back("acknowledged transfer missing: " + id);
            continue;
        }
        if (record->second.contains("restoreError"))
            problems.push_back("restored with an error: " + id + " " + record->second["restoreError"].dump());
        const std::string paused = record->second.value("paused", false) ? "1" : "0";
        if (!expected.paused[id].count(paused))
            problems.push_back("pause state " + paused + " was never asked for: " + id);
        if (const auto masks = expected.masks.find(id); masks != expected.masks.end()) {
            const std::string mask = record->second.value("fileMask", std::string("111"));
            if (!masks->second.count(mask))
                problems.push_back("file choice " + mask + " was never acknowledged: " + id);
        }
    }
    // Transfers the child had not acknowledged may be there too (added, killed before the answer).
    for (const auto& [id, record] : records) {
        if (!expected.added.count(id) && expected.paused.count(id)) {
            expected.added.insert(id);
            expected.paused[id] = {record.value("paused", false) ? "1" : "0"};
        }
    }
    for (const std::string& id : expected.completeSaved) {
        if (!resumeHoldsEveryPiece(state + "/torrents/" + id + ".resume"))
            problems.push_back("saved progress lost: " + id);
    }
    for (const std::string& id : expected.imported) {
        if (!resumeHoldsEveryPiece(state + "/torrents/" + id + ".resume"))
            problems.push_back("imported progress lost: " + id);
    }
    // This restart's own orderly save is part of the history the next trial continues from.
    if (!engine->shutdown(&error))
        problems.push_back("the restart could not save: " + error.description);
    for (const auto& [id, record] : engine->recordsForTesting()) {
        expected.paused[id] = {record.value("paused", false) ? "1" : "0"};
        expected.masks[id] = {record.value("fileMask", std::string("111"))};
    }
    return problems;
}

// Runs one child for `milliseconds`, then SIGKILL; returns everything it printed.
std::string runKilledChild(const std::string& state, const std::string& folder, unsigned seed, int milliseconds)
{
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        std::exit(2);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const std::string seedText = std::to_string(seed);
    char* arguments[] = {const_cast<char*>("kill_restart_bench"), const_cast<char*>("--child"),
                         const_cast<char*>(state.c_str()), const_cast<char*>(folder.c_str()),
                         const_cast<char*>(seedText.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments, environ) != 0)
        std::exit(2);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::string printed;
    char buffer[4096];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(got));
    ::close(output[0]);
    return printed;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv[2], argv[3], static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)));

    std::mt19937 random(20261231);
    int trials = 0;
    int failures = 0;
    std::size_t acknowledged = 0;
    std::map<std::string, int> operations;
    int movesAsked = 0;
    int movesInterrupted = 0;
    int movesFinishedAtStart = 0;
    int movesUndoneAtStart = 0;
    int imports = 0;
    for (int series = 0; series < kSeries; ++series) {
        TemporaryDirectory folder;
        TemporaryDirectory state;
        OtherDrive otherDrive;
        const std::vector<Entry> entries = makeLibrary(folder.path(), otherDrive.path());
        Expected expected;
        expected.acknowledgements = std::move(operations);
        for (int trial = 0; trial < kTrialsPerSeries; ++trial) {
            const int delay = std::uniform_int_distribution<int>(30, 900)(random);
            const std::string printed = runKilledChild(state.path(), folder.path(), random(), delay);
            absorb(printed, expected);
            const std::vector<std::string> problems = check(state.path(), entries, expected);
            ++trials;
            acknowledged = std::max(acknowledged, expected.added.size());
            if (!problems.empty()) {
                ++failures;
                std::printf("trial %d (series %d, killed after %d ms) failed:\n", trials, series, delay);
                for (const std::string& problem : problems)
                    std::printf("  %s\n", problem.c_str());
            }
        }
        operations = std::move(expected.acknowledgements);
        movesAsked += expected.movesAsked;
        movesInterrupted += expected.movesInterrupted;
        movesFinishedAtStart += expected.movesFinishedAtStart;
        movesUndoneAtStart += expected.movesUndoneAtStart;
        imports += static_cast<int>(expected.imported.size());
    }
    std::printf("kill and restart: %d trials, %d failures (up to %zu acknowledged transfers per library)\n",
                trials, failures, acknowledged);
    std::printf("acknowledged before the kills: %d adds, %d pauses or resumes, %d file choices, %d orderly saves, "
                "%d moves finished, %d transfers imported\n",
                operations["A"], operations["P"], operations["S"], operations["V"], operations["M"], imports);
    std::printf("moves asked: %d, found unanswered by a restart: %d (finished by it: %d, undone: %d)\n", movesAsked,
                movesInterrupted, movesFinishedAtStart, movesUndoneAtStart);
    return failures == 0 ? 0 : 1;
}
