#pragma once

#include "engine/engine_error.h"
#include "engine/file_list_cache.h"
#include "engine/seeding_goal.h"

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

namespace kelvor::engine {
class JsonWriter;
}

// The one object that drives libtorrent: a session, the library of transfer records and the state
// directory they live in. Not thread-safe: every call, destruction included, comes from one thread
// (the worker's). No exception leaves a public operation; failures come back as EngineError.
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
    // The transfer's own limits in bytes per second, 0 for none; kept in its record.
    bool setTransferLimits(std::int64_t download, std::int64_t upload, const std::string& torrentID,
                           EngineError* error = nullptr);

    // Seeding goals. The default applies to every transfer without a goal of its own (an
    // invalid goal is ignored); it is not stored here: the caller passes it after each start.
    // A transfer that meets its goal is paused by the next snapshot.
    void setDefaultSeedingGoal(const kelvor::engine::SeedingGoal& goal);
    // The transfer's own goal, or none to follow the default again.
    bool setSeedingGoal(const std::optional<kelvor::engine::SeedingGoal>& goal, const std::string& torrentID,
                        EngineError* error = nullptr);

    // The download queue: at most `slots` transfers download at once (0: any number); the rest
    // are "queued" in queue order. The caller passes the number after each start.
    enum class QueueMove { up, down, top, bottom };
    void setDownloadSlots(int slots);
    bool moveInQueue(const std::string& torrentID, QueueMove move, EngineError* error = nullptr);

    // The snapshot document
    std::optional<std::string> snapshotJSON(EngineError* error = nullptr);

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

    // Seeding goals
    kelvor::engine::SeedingGoal seedingGoalFor(const nlohmann::json& record) const;
    // Pauses a seeding transfer whose goal is met; true when it did.
    bool pauseIfSeedingGoalMet(const std::string& torrentID, nlohmann::json& record,
                               const lt::torrent_handle& handle, const lt::torrent_status& status);
    void writeSeedingFields(kelvor::engine::JsonWriter& writer, const nlohmann::json& record,
                            const lt::torrent_status& status, bool paused) const;
    static void writeSeedingGoal(kelvor::engine::JsonWriter& writer, const kelvor::engine::SeedingGoal& goal);

    // Queue: every record's id in queue order (numbering records that have no place yet); whether
    // a transfer waits to download; pausing and resuming to keep to the slots; and
    // the queued transfers' places among themselves (1 for the next).
    std::vector<std::string> queueOrder();
    bool wantsToDownload(const std::string& torrentID, const lt::torrent_status& status) const;
    void balanceQueue();
    std::map<std::string, std::int64_t> queuePlaces();

    // A record's own limit under `key`, 0 when it has none.
    static int transferLimitOf(const nlohmann::json& record, const char* key);
    static void writeTransferLimits(kelvor::engine::JsonWriter& writer, const nlohmann::json& record);

    // Alerts and resume data
    std::optional<std::string> keyForHandle(const lt::torrent_handle& handle) const;
    void drainAlerts();
    // Asks for the transfer's resume data unless a request is already outstanding.
    void requestResumeSave(const std::string& torrentID, const lt::torrent_handle& handle,
                           lt::resume_data_flags_t flags);
    void requestResumeSaves();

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
    kelvor::engine::SeedingGoal _defaultSeedingGoal; // never, until the caller says otherwise
    int _downloadSlots = 0;                          // 0: no queue
    std::set<std::string> _queued;                   // paused by the queue, not by the user
};
