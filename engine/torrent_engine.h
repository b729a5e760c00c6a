#pragma once

#include "engine/engine_error.h"
#include "engine/file_list_cache.h"

#include <libtorrent/torrent_status.hpp>

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/session.hpp>
#include <libtorrent/torrent_handle.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The one object that drives libtorrent: a session, the library of transfer records and the state
// directory they live in. Not thread-safe: every call, destruction included, comes from one thread
// (the worker's). No exception leaves a public operation; failures come back as EngineError.
namespace kelvor::engine {
class JsonWriter;
struct LiveTransfer;
} // namespace kelvor::engine

class KLVTorrentEngine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Session and settings
    static std::unique_ptr<KLVTorrentEngine> create(const std::string& stateDirectory,
                                                    EngineError* error = nullptr);
    ~KLVTorrentEngine();
    KLVTorrentEngine(const KLVTorrentEngine&) = delete;
    KLVTorrentEngine& operator=(const KLVTorrentEngine&) = delete;

    bool checkOpen(EngineError* error = nullptr) const;
    bool writeSessionSettings(EngineError* error = nullptr);
    bool saveSession(EngineError* error = nullptr);
    void shutdown();

    // Records and the state directory
    static bool validID(const std::string& id);
    std::string manifestPath() const;
    std::string pathForID(const std::string& id, const std::string& extension) const;
    bool writeManifest(EngineError* error = nullptr);

    // Adding transfers
    bool prepareDestination(const std::string& folder, EngineError* error = nullptr);
    std::optional<std::string> addMagnet(const std::string& link, const std::string& destination,
                                         bool start, EngineError* error = nullptr);
    std::optional<std::string> previewMagnet(const std::string& link, const std::string& destination,
                                             EngineError* error = nullptr);
    std::optional<std::string> addMagnet(const std::string& link, const std::string& destination,
                                         bool start, bool preview, EngineError* error = nullptr);
    std::optional<std::string> addTorrentFile(const std::string& path, const std::string& destination,
                                              bool start, EngineError* error = nullptr);

    // Transfer control
    bool selectFiles(const std::vector<int>& indices, const std::string& torrentID,
                     EngineError* error = nullptr);
    bool setPaused(bool paused, const std::string& torrentID, EngineError* error = nullptr);
    bool removeTorrent(const std::string& torrentID, EngineError* error = nullptr);
    bool recheckTorrent(const std::string& torrentID, EngineError* error = nullptr);
    bool connectPeerHost(const std::string& host, int port, const std::string& torrentID,
                         EngineError* error = nullptr);
    bool setDownloadLimit(std::int64_t download, std::int64_t upload, EngineError* error = nullptr);

    // The snapshot document
    std::optional<std::string> snapshotJSON(EngineError* error = nullptr);
    // What changed since the previous call, for a consumer that keeps the last state it was told:
    // the same document as snapshotJSON's, except that "torrents" holds only the transfers whose
    // object changed (in no particular order), a transfer's "files" key is left out when its list
    // is the one sent before, and "removed" lists the ids of transfers gone since. The first call,
    // and the first after restartSnapshotChanges(), holds every transfer and says so with
    // "complete": true (any other transfer the consumer has is gone). snapshotJSON never
    // changes what this call has sent, so both may be used side by side.
    std::optional<std::string> snapshotChangesJSON(EngineError* error = nullptr);
    void restartSnapshotChanges();

    // Tests and benchmarks: the clock behind the periodic save, and read access to internals.
    void setClockForTesting(Clock clock);
    const std::string& stateDirectory() const { return _stateDirectory; }
    lt::session* sessionForTesting() { return _session.get(); }
    const std::map<std::string, lt::torrent_handle>& handlesForTesting() const { return _handles; }
    const std::set<std::string>& pendingResumeForTesting() const { return _pendingResume; }
    const std::map<std::string, nlohmann::json>& recordsForTesting() const { return _records; }

private:
    KLVTorrentEngine() = default;

    std::chrono::steady_clock::time_point now() const;

    // Records
    void loadManifest();
    void restoreRecord(nlohmann::json& record);

    // Adding
    std::optional<std::string> addParameters(lt::add_torrent_params& params,
                                             const std::string& destination, bool start,
                                             const std::optional<std::string>& magnet,
                                             const std::string* torrentData,
                                             EngineError* error);

    // Control
    lt::torrent_handle handleForID(const std::string& torrentID, EngineError* error);
    // Called when a transfer's metadata arrives: a magnet link's select-only list that named only
    // indices past the real file list leaves nothing wanted; then every file is wanted instead.
    void wantEveryFileIfNoneWanted(const std::string& torrentID);

    // Alerts and resume data
    std::optional<std::string> keyForHandle(const lt::torrent_handle& handle) const;
    void drainAlerts();
    // Asks for the transfer's resume data unless a request is already outstanding.
    void requestResumeSave(const std::string& torrentID, const lt::torrent_handle& handle,
                           lt::resume_data_flags_t flags);
    void requestResumeSaves();

    // The parts of the snapshot documents (snapshot.cpp, snapshot_changes.cpp).
    void savePeriodically();
    std::optional<kelvor::engine::LiveTransfer> settleTransfer(const std::string& id, nlohmann::json& record,
                                                               const lt::torrent_handle& handle,
                                                               const lt::torrent_status& status, EngineError* error);
    const kelvor::engine::FileListCache::Files* fileListFor(const std::string& id, const lt::torrent_handle& handle,
                                                            const lt::torrent_status& status);
    void writeSessionFields(kelvor::engine::JsonWriter& writer, std::int64_t downloadTotal, std::int64_t uploadTotal);
    // Posts libtorrent's list of changed transfers and waits briefly for it (into _updatedStatuses).
    void collectStateUpdates();
    // An operation reached this transfer: the changes document looks at it on the next polls.
    void touchTransfer(const std::string& torrentID);

    // Fields, in the order the engine's documentation gives them.
    std::unique_ptr<lt::session> _session;
    std::map<std::string, lt::torrent_handle> _handles;
    std::set<std::string> _pendingResume;
    std::map<std::string, nlohmann::json> _records;
    std::string _stateDirectory;
    std::optional<std::string> _sessionError;
    std::optional<std::string> _resumeSaveError;
    std::chrono::steady_clock::time_point _lastSave;
    std::int32_t _dhtNodes = 0;
    bool _closed = false;

    int _lockFile = -1; // flock'd for the engine's life, so no second process loads this library
    Clock _clock;

    // Set when libtorrent dropped alerts: the orderly save then asks again for what was lost.
    bool _alertsDropped = false;
    std::size_t _lastSnapshotSize = 0; // capacity hint for the next snapshot
    kelvor::engine::FileListCache _fileLists; // each live transfer's file list as ready JSON

    // What the changes document last said of each transfer.
    struct SentTransfer {
        std::string fields;   // its object as sent, without "files"
        bool live = false;
        bool active = false;  // running or moving data: looked at on every poll
        std::size_t filesHash = 0;   // of its "files" value as last sent
        std::int64_t totalDone = -1;
        std::int64_t downloadRate = 0;
        std::int64_t uploadRate = 0;
        lt::torrent_handle filesHandle;
        std::shared_ptr<const lt::torrent_info> filesInfo;
    };
    std::map<std::string, SentTransfer> _sent;
    std::map<std::string, int> _touched;                // id → polls left to look at it
    std::vector<lt::torrent_status> _updatedStatuses;   // from libtorrent's state updates
    bool _stateUpdateArrived = false;
};
