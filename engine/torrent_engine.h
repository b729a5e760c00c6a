#pragma once

#include "engine/detail_kinds.h"
#include "engine/download_queue.h"
#include "engine/engine_error.h"
#include "engine/file_list_cache.h"
#include "engine/file_priority.h"
#include "engine/network_settings.h"
#include "engine/record_book.h"
#include "engine/restore_order.h"
#include "engine/resume_saver.h"
#include "engine/space_hold.h"
#include "engine/waiting_transfer.h"
#include "engine/seeding_goal.h"
#include "engine/seeding_rules.h"

#include <libtorrent/torrent_status.hpp>

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/ip_filter.hpp>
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
#include <unordered_map>
#include <string>
#include <vector>

namespace kelvor::engine {
class JsonWriter;
}
namespace kelvor::engine::foreign {
struct ForeignTransfer;
}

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
    // With `restoreLater`, the records are read but brought back into the session only by
    // restoreSome() (a large library then shows its first transfers at once); otherwise every
    // record is restored before create() returns.
    // `network` is in force before the session makes its first connection.
    static std::unique_ptr<KLVTorrentEngine> create(const std::string& stateDirectory,
                                                    EngineError* error = nullptr, bool restoreLater = false,
                                                    const kelvor::engine::NetworkSettings& network = {});
    ~KLVTorrentEngine();
    KLVTorrentEngine(const KLVTorrentEngine&) = delete;
    KLVTorrentEngine& operator=(const KLVTorrentEngine&) = delete;

    bool checkOpen(EngineError* error = nullptr) const;
    bool writeSessionSettings(EngineError* error = nullptr);
    bool saveSession(EngineError* error = nullptr);
    // The orderly save, then the session closes. False (with the reason) when some transfer's
    // progress could not be saved; the engine is closed either way.
    bool shutdown(EngineError* error = nullptr);
    // Transfers whose resume data is asked for and not yet answered, waiting to be asked, or
    // answered but not yet written.
    std::size_t resumeSavesOutstanding() const { return _resume.outstanding(); }

    // Records and the state directory
    static bool validID(const std::string& id);
    std::string manifestPath() const;
    std::string pathForID(const std::string& id, const std::string& extension) const;
    bool writeManifest(EngineError* error = nullptr);

    // Restoring at start, newest transfers first. Until a record is restored the snapshots leave it
    // out and say how far restoring got ("restoring"); an operation on it restores it first, and
    // the orderly save keeps its record and its files as they were read. Restores records for
    // about `budget` and returns how many are left.
    std::size_t restoreSome(std::chrono::milliseconds budget);
    std::size_t transfersToRestore() const { return _restoring.left(); }
    // "Pause all" or "resume all" for the transfers not restored yet: their records say paused or
    // not (one manifest write), so each comes back as asked. False, changing nothing, when the
    // write fails.
    bool setUnrestoredPaused(bool paused, EngineError* error = nullptr);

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
    // A torrent just made of the files in `savePath` (their hashing is the check): added seeding,
    // with no check of the data. Its bytes are kept as <id>.torrent like any torrent file's.
    std::optional<std::string> addCreatedTorrent(const std::string& torrentData, const std::string& savePath,
                                                 EngineError* error = nullptr);

    // Importing a transfer read from another client's library: its torrent and resume files are
    // written durably before the manifest names it, so an interrupted import leaves whole records
    // only. It comes up paused when it was paused there or its data is missing.
    // Imports between these two share one manifest write (a large library imported entry by entry
    // rewrote the whole manifest once per entry). finishImportBatch writes it; when that fails,
    // every transfer of the batch is taken back and false returned.
    void beginImportBatch();
    bool finishImportBatch(EngineError* error = nullptr);
    std::optional<std::string> importTransfer(const kelvor::engine::foreign::ForeignTransfer& transfer,
                                              EngineError* error = nullptr);

    // Transfer control
    bool selectFiles(const std::vector<int>& indices, const std::string& torrentID,
                     EngineError* error = nullptr);
    // The files to download, each with its priority; the others are not downloaded.
    bool selectFilesWithPriorities(const std::map<int, kelvor::engine::FilePriority>& chosen, const std::string& torrentID,
                     EngineError* error = nullptr);
    bool setPaused(bool paused, const std::string& torrentID, EngineError* error = nullptr);
    // Pauses or resumes many transfers with one manifest write. Returns the ids that could not be
    // changed (unknown or unavailable ones); when the manifest write itself fails nothing changes,
    // every id is returned and error says why.
    std::vector<std::string> setPaused(bool paused, const std::vector<std::string>& torrentIDs,
                                       EngineError* error = nullptr);
    bool removeTorrent(const std::string& torrentID, EngineError* error = nullptr);
    // The same, and with `deleteData` libtorrent deletes the transfer's downloaded files as well.
    bool removeTorrent(const std::string& torrentID, bool deleteData, EngineError* error = nullptr);
    bool recheckTorrent(const std::string& torrentID, EngineError* error = nullptr);
    // A transfer held because its folder holds none of its files (or is on another drive): it joins
    // the session there anyway, checks whatever is present and downloads the rest. Resumes it.
    bool downloadAgain(const std::string& torrentID, EngineError* error = nullptr);
    // "The data is already there": a transfer waiting for its folder or its files is pointed at
    // the folder the user moved them to. Refused unless that folder holds at least what the
    // transfer had; then it joins the session there and checks the files before anything else.
    bool useDataAt(const std::string& folder, const std::string& torrentID, EngineError* error = nullptr);
    // Moves the transfer's data to folder in libtorrent, never over a file of the same name. The
    // record's folder changes when libtorrent confirms; a failure leaves the data where it was and
    // shows in the snapshot's error.
    bool moveData(const std::string& folder, const std::string& torrentID, EngineError* error = nullptr);
    bool connectPeerHost(const std::string& host, int port, const std::string& torrentID,
                         EngineError* error = nullptr);
    bool setDownloadLimit(std::int64_t download, std::int64_t upload, EngineError* error = nullptr);
    // Port, discovery, encryption, proxy, interface and connection limits, applied at once to the
    // session and every transfer. Offline mode keeps the session on loopback whatever they say,
    // except for a named interface inside a network namespace of the process's own. While a bound
    // interface is gone the session is paused, and it resumes by itself when the interface is back.
    bool setNetworkSettings(const kelvor::engine::NetworkSettings& network, EngineError* error = nullptr);
    const kelvor::engine::NetworkSettings& networkSettings() const { return _network; }
    // The banned address ranges for peers (and trackers too, with `trackers`); an empty filter
    // bans nothing.
    bool setIpFilter(const lt::ip_filter& filter, bool trackers, EngineError* error = nullptr);
    // A peer's address banned by hand, beside the filter's ranges, for this session: connections
    // from and to it end at once. False when the text is not an address.
    bool banPeer(const std::string& address, EngineError* error = nullptr);
    // Connections refused because of the filter or a ban since the engine started.
    std::int64_t blockedPeers() const { return _blockedPeers; }
    // The free space below which downloads on a file system are held; none: the default (the
    // larger of 1 GB and 1 % of that file system).
    void setDiskFloor(std::optional<std::int64_t> bytes) { _spaceHold.setFloor(bytes); }
    // The transfer's own limits in bytes per second, 0 for none; kept in its record.
    bool setTransferLimits(std::int64_t download, std::int64_t upload, const std::string& torrentID,
                           EngineError* error = nullptr);

    // Categories and tags, kept in the records: a transfer's "category" (one name, "Films/HD" for
    // one inside "Films"; none when empty) and its "tags" (names, sorted, each once). Each call
    // changes every listed transfer with one manifest write and returns the ids it could not
    // change (not in the library); when the write fails nothing changes, every id is returned and
    // error says why.
    std::vector<std::string> setCategory(const std::string& category, const std::vector<std::string>& torrentIDs,
                                         EngineError* error = nullptr);
    std::vector<std::string> addTags(const std::vector<std::string>& tags, const std::vector<std::string>& torrentIDs,
                                     EngineError* error = nullptr);
    std::vector<std::string> removeTags(const std::vector<std::string>& tags,
                                        const std::vector<std::string>& torrentIDs, EngineError* error = nullptr);
    // The library's categories, name → download folder, kept in the manifest beside the records.
    std::map<std::string, std::string> categories() const;
    bool setCategories(const std::map<std::string, std::string>& categories, EngineError* error = nullptr);
    // A category's own seeding goal, for its transfers without a goal of their own (a category
    // inside another takes its parent's when it has none), and whether a transfer that meets it is
    // removed from the library (its files stay) instead of paused. Kept with the category.
    using CategoryRules = kelvor::engine::CategoryRules;
    std::map<std::string, CategoryRules> categoryRules() const;
    bool setCategoryRules(const std::string& category, const CategoryRules& rules, EngineError* error = nullptr);

    // Seeding goals. The default applies to every transfer without a goal of its own (an
    // invalid goal is ignored); it is not stored here: the caller passes it after each start.
    // A transfer that meets its goal is paused by the next snapshot.
    void setDefaultSeedingGoal(const kelvor::engine::SeedingGoal& goal);
    // The transfer's own goal, or none to follow the default again.
    bool setSeedingGoal(const std::optional<kelvor::engine::SeedingGoal>& goal, const std::string& torrentID,
                        EngineError* error = nullptr);
    // The same for many transfers with one manifest write; returns the ids it could not change
    // (all of them when the goal is invalid or the write fails).
    std::vector<std::string> setSeedingGoal(const std::optional<kelvor::engine::SeedingGoal>& goal,
                                            const std::vector<std::string>& torrentIDs, EngineError* error = nullptr);
    // Each transfer's own limits (as setTransferLimits), for many transfers with one manifest write.
    std::vector<std::string> setTransferLimits(std::int64_t download, std::int64_t upload,
                                               const std::vector<std::string>& torrentIDs, EngineError* error = nullptr);

    // The download queue: at most `slots` transfers download at once (0: any number); the rest
    // are "queued" in queue order. The caller passes the number after each start.
    using QueueMove = kelvor::engine::QueueMove;
    void setDownloadSlots(int slots);
    // A downloading transfer that has received no data for this long gives up its slot to the
    // next in the queue and keeps running beside it (zero: never).
    void setStalledLimit(std::chrono::seconds limit);
    bool moveInQueue(const std::string& torrentID, QueueMove move, EngineError* error = nullptr);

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
    // The transfers whose files someone looks at: only their file progress is sent again as it
    // moves. Another transfer's list is sent when it is new or its files change by an operation.
    void setShownTransfers(const std::set<std::string>& torrentIDs);

    // Inside one transfer, asked for only while someone looks (transfer_details.cpp): its peers,
    // trackers and pieces as one JSON object, each part only when asked for.
    std::optional<std::string> transferDetailsJSON(const std::string& torrentID, DetailKinds kinds,
                                                   EngineError* error = nullptr);
    // A tracker of its own tier after the others, announced to at once.
    bool addTracker(const std::string& url, const std::string& torrentID, EngineError* error = nullptr);
    bool removeTracker(const std::string& url, const std::string& torrentID, EngineError* error = nullptr);
    // Every tracker of the transfer, now, whatever interval they asked for.
    bool announceNow(const std::string& torrentID, EngineError* error = nullptr);
    // The transfer as a magnet link: its info hashes, name and trackers.
    std::optional<std::string> magnetLink(const std::string& torrentID, EngineError* error = nullptr);
    // "Download in order": pieces in order, the first and last of each wanted file first (so a
    // media file opens while it downloads). Kept in the record as "sequential".
    bool setDownloadInOrder(bool inOrder, const std::string& torrentID, EngineError* error = nullptr);

    // Tests and benchmarks: the clock behind the periodic save, and read access to internals.
    void setClockForTesting(Clock clock);
    const std::string& stateDirectory() const { return _book.stateDirectory(); }
    lt::session* sessionForTesting() { return _session.get(); }
    const std::map<std::string, lt::torrent_handle>& handlesForTesting() const { return _handles; }
    const std::set<std::string>& pendingResumeForTesting() const { return _resume.pending(); }
    const std::map<std::string, nlohmann::json>& recordsForTesting() const { return _book.records(); }
    const std::map<std::string, kelvor::engine::WaitingTransfer>& waitingForFolderForTesting() const
    {
        return _waitingForFolder;
    }
    // The periodic save as the snapshot runs it when it is due.
    void periodicSaveForTesting() { periodicSave(); }
    void drainAlertsForTesting() { drainAlerts(); }

private:
    KLVTorrentEngine() = default;

    std::chrono::steady_clock::time_point now() const;

    // Records
    void loadManifest(bool restoreLater);
    // Records from the resume files, restored, and a fresh manifest; what happened goes to notes.
    // A damaged manifest's text may still tell the folders of transfers whose progress is gone.
    void rebuildFromResumeFiles(std::vector<std::string>& notes, bool afterDamage,
                                std::string_view damagedManifest = {});
    std::optional<std::string> trackersLeftOutNote();
    static std::string joinedNotes(const std::vector<std::string>& notes);
    // holdWithoutFiles false: the user chose to download again into a folder without its files.
    void restoreRecord(nlohmann::json& record, bool holdWithoutFiles = true);
    // A move the record says was started and never confirmed: finished (some data reached the
    // target) or undone (none did), and the user told which; the folder that holds the data.
    std::string settleInterruptedMove(const nlohmann::json& record, const lt::add_torrent_params& params,
                                      const std::string& target);
    // Restores the transfers whose download folder has come back: one stat per distinct folder.
    void restoreReturnedFolders();
    // An operation reached a record not restored yet: it is restored now, out of turn.
    void restoreBeforeUse(const std::string& torrentID);
    // Whatever is left, now: for an add, which must see every transfer's hashes in the session.
    void restoreEveryRecord();
    bool awaitsRestore(const std::string& torrentID) const { return _restoring.awaits(torrentID); }
    void finishRestoring();
    void writeRestoreProgress(kelvor::engine::JsonWriter& writer) const;

    // Adding
    std::optional<std::string> addParameters(lt::add_torrent_params& params,
                                             const std::string& destination, bool start,
                                             const std::optional<std::string>& magnet,
                                             const std::string* torrentData,
                                             EngineError* error);
    // Whether the transfer, by its id or either of its hashes, is in the library already.
    bool alreadyInLibrary(const std::string& id, const lt::info_hash_t& hashes);
    // A transfer about to join the library: its record, and its live handle unless it is held out
    // of the session (then `held` says why).
    struct NewRecord {
        std::string id;
        nlohmann::json record;
        lt::torrent_handle handle;
        std::vector<std::string> trackerHosts;
        std::optional<kelvor::engine::WaitingTransfer> held;
        std::size_t trackersLeftOut = 0;
        // Imports between beginImportBatch and finishImportBatch leave the manifest to the batch.
        bool mayBatch = false;
    };
    // The record and handle enter, and the manifest write (or the batch's) makes the transfer part
    // of the library; when that write fails every trace goes again, its state files included.
    std::optional<std::string> commitNewRecord(NewRecord entry, EngineError* error);

    // The network settings' share of one transfer: peer exchange and its own peer limit, in the
    // parameters it is added with (which costs nothing and marks nothing for saving), or on its
    // live handle after a change.
    void applyNetworkToParams(lt::add_torrent_params& params) const;
    void applyNetworkToTransfer(const lt::torrent_handle& handle) const;
    // The file's ranges and the bans by hand, in force.
    void applyIpFilter();
    // The session's listening port, a failure to listen and a bound interface that is gone.
    void writeNetworkState(kelvor::engine::JsonWriter& writer);
    // A named interface is bound and the system has it not (or not up) now.
    bool boundInterfaceGone() const;
    // Pauses the session while the bound interface is gone, and resumes it, reconnecting at once,
    // when it is back. Defined in interface_hold.cpp.
    void followBoundInterface();
    // The peers each live transfer (or this one) called, or was handed, and is connected to now.
    std::map<std::string, std::vector<lt::tcp::endpoint>> connectedPeers() const;
    static std::vector<lt::tcp::endpoint> connectedPeers(const lt::torrent_handle& handle);
    // After a hold: the transfer calls the peers it had before it, and asks trackers and the DHT
    // for more, now.
    void reconnectAtOnce(const std::string& id, const lt::torrent_handle& handle);
    // libtorrent's wait between calls to one peer, given back once the window after a hold is over.
    void endReconnectWindow();

    // Control
    lt::torrent_handle handleForID(const std::string& torrentID, EngineError* error);
    // Runs `body` with the transfer's live handle (and its record, when `body` takes one too) and
    // gives what it returns; false or no value, with `error` filled, when the transfer is not
    // available or `body` throws (an error of `failureCode`). Defined in transfer_operation.h.
    template <typename Body>
    auto onTransfer(const std::string& torrentID, int failureCode, EngineError* error, Body&& body);
    bool setPausedWhileWaiting(bool paused, const std::string& torrentID, EngineError* error);
    // The user resumed it: now, or with the queue on when the queue gives it a slot.
    void resumeInTurn(const std::string& torrentID, const lt::torrent_handle& handle);
    // Called when a transfer's metadata arrives: a magnet link's select-only list that named only
    // indices past the real file list leaves nothing wanted; then every file is wanted instead.
    void wantEveryFileIfNoneWanted(const std::string& torrentID);
    // The first and last pieces of each wanted file at top priority, when the record asks for
    // download in order and the file list is known; else nothing.
    void putFileEdgesFirst(const std::string& torrentID);
    using DiskCandidate = kelvor::engine::SpaceHold::Candidate;
    // libtorrent's answer to a move: the new folder when it moved, else the reason it did not.
    void finishMove(const std::string& torrentID, const std::optional<std::string>& newFolder,
                    const std::string& failure);
    // A move that failed part-way (a full or failing disk): the copies it left at the target go.
    void removeFailedMoveCopies(const std::string& torrentID);

    // Seeding goals
    // Transfers whose category removes them once their goal is met (paused by the last snapshot).
    void removeTransfersPastTheirGoal();
    // Pauses a seeding transfer whose goal is met; true when it did.
    bool pauseIfSeedingGoalMet(const std::string& torrentID, nlohmann::json& record,
                               const lt::torrent_handle& handle, const lt::torrent_status& status);

    // Balances the download queue; libtorrent's failure shows as the session's error.
    void balanceQueue();

    // A record's own limit under `key`, 0 when it has none.
    static int transferLimitOf(const nlohmann::json& record, const char* key);
    static void writeTransferLimits(kelvor::engine::JsonWriter& writer, const nlohmann::json& record);
    // Changes the listed records with `change` and writes the manifest once; on a failed write
    // every record is as it was (setCategory and the tag calls).
    std::vector<std::string> changeRecords(const std::vector<std::string>& torrentIDs,
                                           const std::function<void(nlohmann::json&)>& change, EngineError* error);

    // A transfer's handle enters and leaves the session's maps through these only, so that its
    // alerts (resume data above all) always find their transfer.
    // `trackerHosts`: the hosts of its trackers (tracker_hosts.h), shown with it in every document.
    void adoptHandle(const std::string& torrentID, const lt::torrent_handle& handle,
                     std::vector<std::string> trackerHosts);
    void dropHandle(const std::string& torrentID);

    // Alerts and resume data
    std::optional<std::string> keyForHandle(const lt::torrent_handle& handle) const;
    void drainAlerts();
    // Writes the resume data of this drain and what earlier writes failed to write.
    void writeResumeFiles(std::map<std::string, std::string> fresh);
    // Every 20 s from the snapshot: resume data that changed, and the manifest and session.dat
    // when they changed.
    void periodicSave();
    // A write that replaced its file but could not sync the folder: kept, and reported.
    void warnUnsynced(const EngineError& error);

    // The parts of the snapshot documents (snapshot.cpp, snapshot_changes.cpp).
    void beforeSnapshot();
    // The keys the engine adds of its own to a live transfer's object: a move, a hold for space,
    // seeding, the transfer's limits, its place in the queue.
    void writeTransferExtras(kelvor::engine::JsonWriter& writer, const std::string& id, const nlohmann::json& record,
                             const lt::torrent_handle& handle, const lt::torrent_status& status,
                             const kelvor::engine::LiveTransfer& live,
                             const std::map<std::string, std::int64_t>& queuePlace, bool withSeedingSeconds = true);
    // Adds the transfer to the free-space poll when it downloads or is held for space.
    void noteDiskCandidate(std::vector<DiskCandidate>& candidates, const std::string& id,
                           const lt::torrent_status& status, const kelvor::engine::LiveTransfer& live) const;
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
    // Seeds whose time goal is up are looked at in this poll.
    void touchSeedsWhoseTimeIsUp();

    // Fields, in the order the engine's documentation gives them.
    std::unique_ptr<lt::session> _session;
    std::map<std::string, lt::torrent_handle> _handles;
    // Reverse of _handles, for alerts: one lookup instead of a walk over the library per alert.
    std::unordered_map<lt::torrent_handle, std::string> _idsByHandle;
    // Each live transfer's tracker hosts, kept when it is added and when its trackers are edited,
    // so that no poll asks libtorrent for tracker lists.
    std::map<std::string, std::vector<std::string>> _trackerHosts;
    kelvor::engine::RecordBook _book;
    kelvor::engine::ResumeSaver _resume{_handles, [this](const std::string& id) { return pathForID(id, "resume"); }};
    std::optional<std::string> _sessionError;
    std::string _writtenSessionBytes; // session.dat as last written
    std::chrono::steady_clock::time_point _lastSave;
    // A transfer that is only idle or seeding changes in its time counters alone, which libtorrent
    // counts as modified: such transfers are saved with everything else this often, not every
    // periodic save.
    std::chrono::steady_clock::time_point _lastCountersSave;
    std::int32_t _dhtNodes = 0;
    kelvor::engine::NetworkSettings _network;
    lt::ip_filter _fileFilter;
    std::vector<boost::asio::ip::address> _bannedPeers;
    bool _filterTrackers = false;
    std::int64_t _blockedPeers = 0;
    // Why the last try to listen failed, in the system's words; none once listening works.
    std::optional<std::string> _listenFailure;
    // The session is paused because the bound interface is gone; the peers transfers had before,
    // to be called again when it is back.
    bool _interfaceHeld = false;
    std::map<std::string, std::vector<lt::tcp::endpoint>> _peersBeforeHold;
    // Back, but the peers not called yet; since when.
    bool _reconnectAfterHold = false;
    std::chrono::steady_clock::time_point _heldUntil;
    std::optional<std::chrono::steady_clock::time_point> _reconnectWindowEnds;
    int _minReconnectTime = 60;
    bool _closed = false;

    // Transfers kept out of the session because their download folder is missing (no handle, so
    // no resume save can overwrite their progress); each is restored once its folder is back.
    std::map<std::string, kelvor::engine::WaitingTransfer> _waitingForFolder;
    std::size_t _trackersLeftOutAtRestore = 0;
    kelvor::engine::RestoreOrder _restoring; // records read at start and not restored yet
    std::set<std::string> _moving; // data moves asked of libtorrent and not yet answered
    std::optional<std::vector<std::string>> _importBatch; // imported since beginImportBatch, unwritten

    int _lockFile = -1; // flock'd for the engine's life, so no second process loads this library
    int _lockFolder = -1; // the state directory itself, flock'd too: the file can be deleted under us
    Clock _clock;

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
    std::set<std::string> _shown; // whose file progress the changes document keeps up to date
    bool _lookAtEveryTransfer = false; // once, after something all transfers depend on changed
    // A record or handle was added or dropped since the last changes document: the next walks the
    // whole library. Otherwise it looks only at transfers that can have changed.
    bool _libraryShapeChanged = true;
    std::size_t _unrestoredAtLastPoll = 0;
    std::set<std::string> _activeSent; // sent as active: looked at on every poll
    std::vector<lt::torrent_status> _updatedStatuses;   // from libtorrent's state updates
    bool _stateUpdateArrived = false;

    kelvor::engine::SeedingRules _seeding{_book.library(), [this] { return now(); }};
    kelvor::engine::SpaceHold _spaceHold{_book.records(), _handles};
    kelvor::engine::DownloadQueue _queue{_book.records(), _handles, _spaceHold.held(), [this] { return now(); }};
};
