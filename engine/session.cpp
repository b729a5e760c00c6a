// Creating the engine in its state directory, saving its state, and shutting it down.

#include "engine/torrent_engine.h"

#include "engine/atomic_file.h"
#include "engine/engine_internal.h"
#include "engine/file_read.h"
#include "engine/session_settings.h"
#include "engine/state_lock.h"

#include <libtorrent/session.hpp>
#include <libtorrent/session_params.hpp>

#include <exception>

#include <sys/stat.h>
#include <unistd.h>

using namespace kelvor::engine;

namespace {

constexpr const char* kSessionRestoreFailedText =
    "Session settings could not be restored. Default settings are in use.";
constexpr const char* kSaveTimeoutText =
    "Saving transfer progress timed out. Kelvor will check downloaded files when it next opens.";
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
                                                           EngineError* error)
{
    std::unique_ptr<KLVTorrentEngine> engine(new KLVTorrentEngine());
    engine->_stateDirectory = standardizePath(stateDirectory);
    engine->_lastSave = engine->now();
    if (engine->_stateDirectory.empty() || engine->_stateDirectory.front() != '/') {
        fail(error, engineError(EngineErrorCode::RelativeStateDirectory,
                                "The session storage location must be an absolute path."));
        return nullptr;
    }
    try {
        if (!createDirectories0700(engine->_stateDirectory + "/torrents", error))
            return nullptr;
        // An earlier start under a strict umask may have left them without the owner's access.
        for (const std::string& folder : {engine->_stateDirectory, engine->_stateDirectory + "/torrents"})
            restoreOwnerAccess(folder);
        EngineError lockError;
        engine->_lockFile = lockStateDirectory(engine->_stateDirectory, &lockError);
        std::optional<std::string> lockWarning;
        if (engine->_lockFile == kLockUnavailable) {
            lockWarning = std::string("Couldn’t lock ") + kLockFileName + ": " + lockError.description +
                          ". Make sure no other Kelvor uses this session storage.";
        } else if (engine->_lockFile < 0) {
            fail(error, lockError);
            return nullptr;
        }
        // Only once the directory is ours: what an interrupted write left behind goes. Unlocked,
        // a temporary may be another engine's write in progress.
        if (engine->_lockFile >= 0) {
            removeStaleTemporaries(engine->_stateDirectory);
            removeStaleTemporaries(engine->_stateDirectory + "/torrents");
        }

        // An unreadable session.dat is treated like a garbage one: defaults, a message, and the
        // next settings write replaces it.
        const FileContents saved =
            readFileBounded(engine->_stateDirectory + "/session.dat", kSessionDataLimit, FileKinds::RegularOnly);
        SessionSetup setup = sessionSetupFor(offlineModeFromEnvironment(), saved.bytes);
        if (setup.restoreFailed || saved.error || saved.tooLarge)
            engine->_sessionError = kSessionRestoreFailedText;

        engine->_session = std::make_unique<lt::session>(std::move(setup.params));
        engine->_session->set_peer_class_filter(globalPeerClassFilter());
        engine->loadManifest();
        if (lockWarning)
            engine->_sessionError = engine->_sessionError ? *lockWarning + " " + *engine->_sessionError : *lockWarning;
    } catch (const std::exception& e) {
        fail(error, engineError(EngineErrorCode::SessionSetup, exceptionText(e)));
        return nullptr; // the destructor closes the session and releases the lock
    }
    return engine;
}

KLVTorrentEngine::~KLVTorrentEngine()
{
    _handles.clear();
    _session.reset();
    unlockStateDirectory(_lockFile);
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
        const std::vector<char> bytes =
            lt::write_session_params_buf(_session->session_state(lt::save_state_flags_t::all()),
                                         lt::save_state_flags_t::all());
        EngineError failure;
        if (writeFileAtomically(_stateDirectory + "/session.dat", std::string_view(bytes.data(), bytes.size()),
                                &failure))
            return true;
        failure.description = stateFileWriteText("session.dat", failure.description);
        return fail(error, std::move(failure));
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Save, exceptionText(e)));
    }
}

bool KLVTorrentEngine::saveSession(EngineError* error)
{
    if (!checkOpen(error))
        return false;
    try {
        _resumeSaveError.reset();
        drainAlerts();
        _alertsDropped = false;
        requestResumeSaves();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_pendingResume.empty() && std::chrono::steady_clock::now() < deadline) {
            _session->wait_for_alert(std::chrono::milliseconds(100));
            drainAlerts();
            // Dropped alerts may have carried resume data: ask again for what is now missing.
            if (_alertsDropped) {
                _alertsDropped = false;
                requestResumeSaves();
            }
        }
        if (!writeManifest(error))
            return false;
        if (!writeSessionSettings(error))
            return false;
        _lastSave = now();
        if (!_pendingResume.empty())
            return fail(error, engineError(EngineErrorCode::Save, kSaveTimeoutText));
        if (_resumeSaveError && !_resumeSaveError->empty())
            return fail(error, engineError(EngineErrorCode::Save, *_resumeSaveError));
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Save, exceptionText(e)));
    }
}

void KLVTorrentEngine::shutdown()
{
    if (_closed || !_session)
        return;
    saveSession();
    _closed = true;
    _session.reset(); // returns once libtorrent's threads have stopped
    _handles.clear();
    unlockStateDirectory(_lockFile);
}
