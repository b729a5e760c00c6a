// Creating the engine in its state directory, saving its state, and shutting it down.

#include "engine/torrent_engine.h"

#include "engine/atomic_file.h"
#include "engine/engine_internal.h"
#include "engine/file_read.h"
#include "engine/session_settings.h"
#include "engine/state_lock.h"

#include <libtorrent/session.hpp>
#include <libtorrent/session_params.hpp>

#include <algorithm>
#include <exception>

#include <sys/stat.h>
#include <unistd.h>

using namespace kelvor::engine;

namespace {

constexpr const char* kSessionRestoreFailedText =
    "Session settings could not be restored. Default settings are in use.";
constexpr const char* kSaveTimeoutText =
    "Saving transfer progress timed out. Kelvor will check downloaded files when it next opens.";
constexpr const char* kUnsyncedText =
    "Kelvor saved your changes, but the disk did not confirm them. They may be lost if the computer "
    "loses power: ";
// An orderly save waits this long for the next answer of an unresponsive disk, and no longer...
constexpr auto kSaveQuietLimit = std::chrono::seconds(5);
// ...but goes on while answers keep arriving, for a large library, up to this in all.
constexpr auto kSaveTotalLimit = std::chrono::seconds(60);
// Alerts libtorrent keeps between two drains, at least (its default is 2,000). Raised with the
// library, so that one alert per transfer (each state change at start) does not overflow it.
constexpr int kMinimumAlertQueue = 10'000;
// session.dat holds settings and DHT state: far below this unless something else took its place.
constexpr std::size_t kSessionDataLimit = 64 * 1024 * 1024;

// Gives the owner read, write and search access to a folder of ours that lacks it. Best effort,
// and no write at all when the access is already there.
void restoreOwnerAccess(const std::string& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & S_IRWXU) == S_IRWXU)
        return;
    ::chmod(folder.c_str(), (info.st_mode & 07777) | S_IRWXU);
}

} // namespace

std::unique_ptr<KLVTorrentEngine> KLVTorrentEngine::create(const std::string& stateDirectory,
                                                           EngineError* error, bool restoreLater,
                                                           const NetworkSettings& network)
{
    std::unique_ptr<KLVTorrentEngine> engine(new KLVTorrentEngine());
    engine->_book.setStateDirectory(standardizePath(stateDirectory));
    engine->_lastSave = engine->now();
    engine->_lastCountersSave = engine->_lastSave;
    if (engine->_book.stateDirectory().empty() || engine->_book.stateDirectory().front() != '/') {
        fail(error, engineError(EngineErrorCode::RelativeStateDirectory,
                                "The session storage location must be an absolute path."));
        return nullptr;
    }
    try {
        if (!createDirectories0700(engine->_book.stateDirectory() + "/torrents", error))
            return nullptr;
        // An earlier start under a strict umask may have left them without the owner's access.
        for (const std::string& folder : {engine->_book.stateDirectory(), engine->_book.stateDirectory() + "/torrents"})
            restoreOwnerAccess(folder);
        EngineError lockError;
        engine->_lockFolder = lockStateFolder(engine->_book.stateDirectory(), &lockError);
        if (engine->_lockFolder == -1) {
            fail(error, lockError);
            return nullptr;
        }
        engine->_lockFile = lockStateDirectory(engine->_book.stateDirectory(), &lockError);
        std::optional<std::string> lockWarning;
        // A locked directory guards the library even where the lock file cannot be made.
        if (engine->_lockFile == kLockUnavailable) {
            if (engine->_lockFolder < 0)
                lockWarning = std::string("Couldn’t lock ") + kLockFileName + ": " + lockError.description +
                              ". Make sure no other Kelvor uses this session storage.";
        } else if (engine->_lockFile < 0) {
            fail(error, lockError);
            return nullptr;
        }
        // Only once the directory is ours: what an interrupted write left behind goes. Unlocked,
        // a temporary may be another engine's write in progress.
        if (engine->_lockFile >= 0 || engine->_lockFolder >= 0) {
            removeStaleTemporaries(engine->_book.stateDirectory());
            removeStaleTemporaries(engine->_book.stateDirectory() + "/torrents");
        }

        // An unreadable session.dat is treated like a garbage one: defaults, a message, and the
        // next settings write replaces it.
        const FileContents saved =
            readFileBounded(engine->_book.stateDirectory() + "/session.dat", kSessionDataLimit, FileKinds::RegularOnly);
        SessionSetup setup = sessionSetupFor(offlineModeFromEnvironment(), saved.bytes);
        applyNetworkSettings(setup.params.settings, network, offlineModeFromEnvironment(), inOwnNetworkNamespace());
        engine->_network = network;
        if (setup.restoreFailed || saved.error || saved.tooLarge)
            engine->_sessionError = kSessionRestoreFailedText;

        engine->_session = std::make_unique<lt::session>(std::move(setup.params));
        engine->_session->set_peer_class_filter(globalPeerClassFilter());
        engine->loadManifest(restoreLater);
        if (lockWarning)
            engine->_sessionError = engine->_sessionError ? *lockWarning + " " + *engine->_sessionError : *lockWarning;
        lt::settings_pack queue;
        queue.set_int(lt::settings_pack::alert_queue_size,
                      static_cast<int>(std::max<std::size_t>(kMinimumAlertQueue, 4 * engine->_book.records().size())));
        engine->_session->apply_settings(std::move(queue));
    } catch (const std::exception& e) {
        fail(error, engineError(EngineErrorCode::SessionSetup, exceptionText(e)));
        return nullptr; // the destructor closes the session and releases the lock
    }
    return engine;
}

KLVTorrentEngine::~KLVTorrentEngine()
{
    _handles.clear();
    _idsByHandle.clear();
    _session.reset();
    unlockStateDirectory(_lockFile);
    unlockStateDirectory(_lockFolder);
}

std::chrono::steady_clock::time_point KLVTorrentEngine::now() const
{
    return _clock ? _clock() : std::chrono::steady_clock::now();
}

void KLVTorrentEngine::setClockForTesting(Clock clock)
{
    _clock = std::move(clock);
}

bool KLVTorrentEngine::checkOpen(EngineError* error) const
{
    if (_closed || !_session)
        return fail(error, engineError(EngineErrorCode::Closed, "The torrent engine has stopped."));
    return true;
}

bool KLVTorrentEngine::writeSessionSettings(EngineError* error)
{
    if (!checkOpen(error))
        return false;
    try {
        lt::session_params state = _session->session_state(lt::save_state_flags_t::all());
        // The proxy's credentials live with the caller's secrets, never in a file of ours.
        state.settings.set_str(lt::settings_pack::proxy_username, "");
        state.settings.set_str(lt::settings_pack::proxy_password, "");
        const std::vector<char> bytes = lt::write_session_params_buf(state, lt::save_state_flags_t::all());
        std::string text(bytes.begin(), bytes.end());
        const std::string path = _book.stateDirectory() + "/session.dat";
        // Unchanged settings and DHT state need no new file every 20 s.
        if (text == _writtenSessionBytes && ::access(path.c_str(), F_OK) == 0)
            return true;
        const WriteResult result = replaceFileAtomically(path, text);
        if (!result.replaced()) {
            EngineError failure = *result.error;
            failure.description = stateFileWriteText("session.dat", failure.description);
            return fail(error, std::move(failure));
        }
        if (result.durable())
            _writtenSessionBytes = std::move(text);
        else
            warnUnsynced(*result.error);
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Save, exceptionText(e)));
    }
}

void KLVTorrentEngine::warnUnsynced(const EngineError& error)
{
    _sessionError = kUnsyncedText + error.description;
}

bool KLVTorrentEngine::saveSession(EngineError* error)
{
    if (!checkOpen(error))
        return false;
    try {
        _resume.forgetSaveFailure();
        drainAlerts();
        _resume.requestAll(lt::torrent_handle::flush_disk_cache | lt::torrent_handle::save_info_dict);
        // The wait ends when every request is answered, or when the disk has answered nothing for
        // kSaveQuietLimit: a large library on a working disk gets the time it needs, a stuck one
        // does not hold up the quit for longer than that.
        const auto started = std::chrono::steady_clock::now();
        auto lastProgress = started;
        std::size_t outstanding = resumeSavesOutstanding();
        while (_resume.waiting()) {
            const auto current = std::chrono::steady_clock::now();
            if (current - lastProgress >= kSaveQuietLimit || current - started >= kSaveTotalLimit)
                break;
            _session->wait_for_alert(std::chrono::milliseconds(100));
            drainAlerts();
            if (const std::size_t left = resumeSavesOutstanding(); left < outstanding) {
                outstanding = left;
                lastProgress = std::chrono::steady_clock::now();
            }
        }
        if (!writeManifest(error))
            return false;
        if (!writeSessionSettings(error))
            return false;
        _lastSave = now();
        if (_resume.waiting())
            return fail(error, engineError(EngineErrorCode::Save, kSaveTimeoutText));
        if (const auto failure = _resume.failureText())
            return fail(error, engineError(EngineErrorCode::Save, *failure));
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Save, exceptionText(e)));
    }
}

bool KLVTorrentEngine::shutdown(EngineError* error)
{
    if (_closed || !_session)
        return true;
    EngineError saveError;
    const bool saved = saveSession(&saveError);
    const std::size_t unsaved = resumeSavesOutstanding();
    _closed = true;
    _session.reset(); // returns once libtorrent's threads have stopped
    _handles.clear();
    _idsByHandle.clear();
    _resume.clearRequests();
    unlockStateDirectory(_lockFile);
    unlockStateDirectory(_lockFolder);
    if (saved)
        return true;
    if (unsaved > 0) {
        const std::string count = unsaved == 1 ? "1 transfer" : std::to_string(unsaved) + " transfers";
        saveError.description = "Kelvor could not save the progress of " + count + ". " + saveError.description;
    }
    return fail(error, std::move(saveError));
}
