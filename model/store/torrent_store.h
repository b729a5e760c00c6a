#pragma once

#include "model/store/completion_notifier.h"
#include "model/store/download_queue.h"
#include "model/store/network_preferences.h"
#include "model/store/alternative_speeds.h"
#include "model/store/operation_chain.h"
#include "model/store/seeding_goals.h"
#include "model/store/stay_awake.h"
#include "model/speed_limits.h"
#include "model/torrent_snapshot.h"
#include "model/transfer_store.h"
#include "model/store/work_result.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class EngineWorker;
class KLVTorrentEngine;
class PreferenceWriter;
class QSettings;
class StoreServices;
class ProxyReachability;

// The one observable object of the views, as TransferStore describes it. It owns the engine's
// worker, starts the engine, polls it once a second and publishes the decoded state; every user
// action becomes engine work on one serial chain of operations. Lives on the main thread and is
// touched only there.
class TorrentStore : public TransferStore {
    Q_OBJECT

public:
    // `defaults` must outlive the store. When it is the standard preferences file and
    // KELVOR_STATE_DIRECTORY is unset, the predecessor's preferences are imported into it first.
    // `services` may be null (no panels, no file manager: those operations then do nothing).
    TorrentStore(QSettings& defaults, StoreServices* services, QObject* parent = nullptr);
    ~TorrentStore() override;

    // Observable fields
    const QList<TorrentSnapshot>& torrents() const override { return m_torrents; }
    const TorrentSnapshot* find(const QString& id) const override;
    const QString& selectedID() const override { return m_selectedID; }
    void setSelectedID(const QString& id) override;
    const QString& filePickerID() const override { return m_filePickerID; }
    // A remote reader asks for these transfers' files: their file progress is kept up to date
    // (as for the transfer on screen) for a while after the last ask. A few at a time only: the
    // progress of every file of a large library on every poll is what the engine spares itself.
    void followFileProgress(const QStringList& ids);
    void setFilePickerID(const QString& id) override;
    // A preference of the store's helpers, written off the main thread with the store's own.
    void writePreference(const QString& key, const QVariant& value);
    const QHash<QString, QSet<int>>& fileDrafts() const { return m_fileDrafts; }
    void setFileDrafts(const QHash<QString, QSet<int>>& drafts);
    bool savingFileSelection() const override { return m_savingFileSelection; }
    bool isReady() const override { return m_isReady; }
    const QString& statusMessage() const override { return m_statusMessage; }
    const QString& errorMessage() const override { return m_errorMessage; }
    void setErrorMessage(const QString& message) override;
    bool showAddSheet() const override { return m_showAddSheet; }
    void setShowAddSheet(bool show) override;
    const QString& incomingSource() const override { return m_incomingSource; }
    void setIncomingSource(const QString& source) override;
    const QString& backgroundNote() const override { return m_backgroundNote; }
    void setBackgroundNote(const QString& note) override;
    const QStringList& incomingSources() const override { return m_incomingSources; }
    const SpeedLimits& limits() const { return m_limits; }
    const QString& defaultDownloadDirectory() const override { return m_defaultDownloadDirectory; }
    // Saved under "downloadDirectory", whoever assigns it: off the main thread, on disk within a
    // second and at the latest when the store stops or goes.
    void setDefaultDownloadDirectory(const QString& path) override;
    int diskFloorMegabytes() const override;
    void setDiskFloorMegabytes(int megabytes) override;
    bool isBusy() const override { return m_isBusy; }
    qint64 downloadRate() const override { return m_downloadRate; }
    qint64 uploadRate() const override { return m_uploadRate; }
    bool listening() const override { return m_listening; }
    QString networkState() const override { return m_networkState; }
    const std::optional<RestoreProgress>& restoring() const { return m_restoring; }
    QString restoringText() const override;

    CompletionNotifier* completions() const override { return m_completions; }
    SeedingGoals* seedingGoals() const override { return m_seedingGoals; }
    DownloadQueue* downloadQueue() const override { return m_downloadQueue; }
    NetworkPreferences* network() const { return m_network; }
    AlternativeSpeeds* alternativeSpeeds() const override { return m_alternativeSpeeds; }
    // The pair the engine is told: the alternative one while it is in force.
    SpeedLimits limitsInForce() const;
    StayAwake* stayAwake() const override { return m_stayAwake; }
    StoreStatus* status() const override { return m_status.get(); }
    std::optional<TorrentSnapshot> selectedTorrent() const;
    bool hasActiveTransfers() const override;
    std::optional<TorrentSnapshot> torrent(const QString& id) const;

    // Lifecycle
    void start() override;
    // Returns when the engine has shut down; a second call returns at once. Emits stopped() at the end.
    QCoro::Task<> stop();
    // stop() for callers that cannot await.
    void requestStop() override;
    // Why the last stop could not save everything (the engine's text), or empty.
    const QString& stopFailure() const { return m_stopFailure; }
    QCoro::Task<> refresh();
    void apply(const EngineSnapshot& snapshot);
    // Brings the store from its state to the engine's after `changes` (what a poll does).
    // transfersChanged names the transfers that differ or went, and comes only when there are
    // some; torrentsChanged (for QML) comes then too, or when `announce` asks for it anyway (after
    // an operation); selectedTorrentChanged only when the selected one changed.
    void applyChanges(const EngineChanges& changes, bool announce = false);

    // Operations on a transfer as the caller saw it (its state is taken from this snapshot).
    QCoro::Task<bool> add(QString source, QString destination, bool start, bool chooseFiles, QString category = {});
    void applyFileSelection(const QSet<int>& selection, const TorrentSnapshot& torrent, bool resume);
    void togglePause(const TorrentSnapshot& torrent);
    void remove(const TorrentSnapshot& torrent);
    void removeAndDeleteFiles(const TorrentSnapshot& torrent);
    void recheck(const TorrentSnapshot& torrent);
    void moveData(const TorrentSnapshot& torrent, const QString& folder);
    void reveal(const TorrentSnapshot& torrent);
    // One file of a transfer in the file manager, or its transfer's folder while the file is not
    // on disk; nothing when the file's name could lead outside that folder.
    void revealFile(const TorrentSnapshot& torrent, int fileIndex);
    void setLimits(const SpeedLimits& limits);

    // The same for views, by transfer id (TransferStore).
    void togglePause(const QString& id) override;
    void remove(const QString& id) override;
    void removeAndDeleteFiles(const QString& id) override;
    void copyMagnetLink(const QString& id) override;
    void announceNow(const QString& id) override;
    void openFolder(const QString& id) override;
    void recheck(const QString& id) override;
    void downloadAgain(const QString& id) override;
    void chooseDataFolder(const QString& id) override;
    void chooseMoveFolder(const QString& id) override;
    void reveal(const QString& id) override;
    void revealFile(const QString& id, int fileIndex) override;
    void applyFileSelection(const QVariantList& indices, const QString& id, bool resume) override;
    void setLimits(const QVariantMap& limits) override;
    void setTransferLimits(const QString& id, qint64 download, qint64 upload) override;
    // add() for views.
    int addTransfer(const QString& source, const QString& destination, bool start, bool chooseFiles) override;
    int addTransferInCategory(const QString& source, const QString& destination, bool start, bool chooseFiles,
                              const QString& category) override;

    // Several transfers at once (torrent_store_labels.cpp).
    void setPausedMany(const QStringList& ids, bool paused) override;
    void recheckMany(const QStringList& ids) override;
    void setTransferLimitsMany(const QStringList& ids, qint64 download, qint64 upload) override;
    void removeMany(const QStringList& ids) override;
    void chooseMoveFolderMany(const QStringList& ids) override;
    void setCategory(const QStringList& ids, const QString& category, bool moveData) override;
    void addTags(const QStringList& ids, const QStringList& tags) override;
    void removeTags(const QStringList& ids, const QStringList& tags) override;
    void setCategoryFolder(const QString& name, const QString& folder) override;
    void removeCategory(const QString& name) override;
    void setCategoryGoal(const QString& name, const QString& kind, double ratio, int minutes,
                         bool removeWhenMet) override;
    QVariant viewPreference(const QString& key, const QVariant& fallback) const override;
    void setViewPreference(const QString& key, const QVariant& value) override;
    // The categories and tags as typed values, for callers other than the views (the remote
    // endpoint): name → folder, and every tag some transfer has, sorted.
    const QMap<QString, QString>& categories() const { return m_categories; }
    QStringList tags() const;

    void pauseOrResumeAll() override;
    void presentAddSheet() override;
    void chooseTorrentFile() override;
    void chooseDownloadDirectory() override;
    void openIncoming(const QUrl& url) override;
    void openIncomingText(const QString& text) override;

    void setFileDraft(const QString& id, const QVariantList& indices) override;
    void removeFileDraft(const QString& id) override;
    bool hasFileDraft(const QString& id) const override { return m_fileDrafts.contains(id); }
    QVariantList fileDraft(const QString& id) const override;

    QVariantMap transfer(const QString& id) const override;

    // A transfer Kelvor adds by itself (a torrent the user just made, a file from the watched
    // folder) as one link of the operation chain; the new transfer is selected. `done` receives
    // the new id, or the failure's text, which errorMessage also shows unless `reportFailure` is
    // false (work in the background says it elsewhere). When the store is not ready, `done` is
    // told so at once and nothing is queued.
    using AddBody = std::function<WorkResult<QString>(KLVTorrentEngine&)>;
    void addOnChain(AddBody body, std::function<void(const WorkResult<QString>&)> done, bool reportFailure = true);
    // The two uses of addOnChain: the new torrent's bytes, seeded from `savePath` without a check;
    // a torrent file added to the default download folder, whose failure errorMessage does not show.
    void addCreatedTorrent(const QByteArray& torrent, const QString& savePath,
                           std::function<void(const WorkResult<QString>&)> done);
    void addTorrentFileQuietly(const QString& path, bool start, std::function<void(const WorkResult<QString>&)> done);
    // A job on the engine in order with the other operations, followed by a refresh when it
    // succeeds; false (nothing runs) when the engine is not ready or the store stops.
    bool performInOrder(std::function<WorkDone(KLVTorrentEngine&)> body, std::function<void()> completion = {})
    {
        return enqueue(std::move(body), std::move(completion));
    }

    // Tests and benchmarks: the worker, e.g. to reach the engine in order with the store's work.
    EngineWorker& workerForTesting() { return *m_worker; }
    // The worker, for parts that ask the engine for more than the snapshot (transfer details).
    EngineWorker& worker() { return *m_worker; }

private:
    using Body = std::function<WorkDone(KLVTorrentEngine&)>;

    // The operation chain: returns false (doing nothing) when not ready or stopping.
    bool enqueue(Body body, std::function<void()> completion = {});
    // An operation's link is held by its steps and ends with them; `completion` follows, also when
    // the steps failed.
    QCoro::Task<> runOperation(OperationLink queued, Body body, std::function<void()> completion);
    QCoro::Task<> operationSteps(OperationLink queued, Body body);
    QCoro::Task<> copyMagnetSteps(OperationLink queued, std::function<WorkResult<QString>(KLVTorrentEngine&)> body);
    QCoro::Task<bool> addSteps(OperationLink queued, QString source, QString destination, bool start, bool chooseFiles,
                               QString category);
    // An exception out of the store's own steps: printed and shown once, never left to stop the chain.
    void reportUnexpected(const std::exception_ptr& failure);
    // Starts one of the store's coroutines that nobody awaits, through guarded().
    void launch(QCoro::Task<> task);
    // Tells the engine whose files are on screen (the selected transfer's, the file picker's).
    void tellShownTransfers();
    QCoro::Task<> runStart();
    QCoro::Task<> startSteps();
    QCoro::Task<> runAddForViews(int ticket, QString source, QString destination, bool start, bool chooseFiles,
                                 QString category);
    void showIncoming(const QString& text);
    QCoro::Task<> pollLoop();
    // Fetches the changes; applies them unless the store is stopping or newer ones were applied.
    QCoro::Task<bool> fetchAndApply(bool announce);
    // What stop() awaits: every operation queued before it, then the engine's shutdown.
    QCoro::Task<WorkDone> shutDownAfterQueued();

    void setStatusMessage(const QString& message);
    void setSavingFileSelection(bool saving);
    void setReady(bool ready);
    void setLimitsValue(const SpeedLimits& limits);
    // Busy while a start is under way or any link of the chain has not ended.
    void updateBusy();
    // The steps of a poll after the transfers: drafts, session figures, errors, status message.
    void dropSettledDrafts();
    // The finished notification and the sleep inhibitor follow the transfers as they change.
    void observeTransfers();
    void observeChanged(const QStringList& changed, const QStringList& removed);
    void indexTransfers();
    // Files `id` among the running and downloading ones as it now is (gone when not listed).
    void noteTransfer(const QString& id);
    void applySessionFigures(qint64 downloadRate, qint64 uploadRate, bool listening,
                             const std::optional<QString>& error);
    void setRestoring(const std::optional<RestoreProgress>& restoring);
    void applyNetworkState(const NetworkState& state);
    void sendLimitsInForce();
    void loadPreferences();
    void saveLimits();

    QVariantMap fileDraftsForViews() const override;
    void setFileDraftsFromViews(const QVariantMap& drafts) override;
    QVariantMap limitsForViews() const override;
    QVariantMap selectedTorrentForViews() const override;
    QVariantMap categoriesForViews() const override;
    QVariantMap categoryGoalsForViews() const override { return m_categoryGoals; }
    // Reads the library's categories from the engine (after the start).
    void loadCategories();
    // The known transfers among `ids`, as the engine takes them.
    std::vector<std::string> knownIDs(const QStringList& ids) const;

    QSettings& m_defaults;
    StoreServices* m_services;
    // Before the worker, so that it goes after it: a destroyed store still writes what it was given.
    std::unique_ptr<PreferenceWriter> m_writer;
    std::unique_ptr<EngineWorker> m_worker;
    CompletionNotifier* m_completions;
    SeedingGoals* m_seedingGoals;
    DownloadQueue* m_downloadQueue;
    NetworkPreferences* m_network;
    // Whether the proxy answers, and the engine's network state as last seen, for the status bar.
    ProxyReachability* m_proxyReachability;
    NetworkState m_lastNetworkState;
    AlternativeSpeeds* m_alternativeSpeeds;
    StayAwake* m_stayAwake;
    std::unique_ptr<StoreStatus> m_status;

    QList<TorrentSnapshot> m_torrents;
    // Each transfer's index in m_torrents, made again only when an index moves.
    QHash<QString, qsizetype> m_indexOf;
    // The transfers that run and those that download, kept by the ids each change names, so that
    // a poll's status and the sleep inhibitor need no pass over the library.
    QSet<QString> m_runningIDs;
    QSet<QString> m_downloadingIDs;
    QMap<QString, QString> m_categories;
    QVariantMap m_categoryGoals;
    QString m_selectedID;
    QString m_filePickerID;
    QHash<QString, qint64> m_followedUntil; // by remote readers: id → until (ms since the epoch)
    QHash<QString, QSet<int>> m_fileDrafts;
    bool m_savingFileSelection = false;
    bool m_isReady = false;
    QString m_statusMessage;
    QString m_errorMessage;
    bool m_showAddSheet = false;
    QString m_incomingSource;
    QString m_backgroundNote;
    QStringList m_incomingSources;
    SpeedLimits m_limits;
    std::optional<qint64> m_diskFloor; // the preference, when the user set one
    QString m_defaultDownloadDirectory;
    bool m_isBusy = false;
    qint64 m_downloadRate = 0;
    qint64 m_uploadRate = 0;
    bool m_listening = false;
    QString m_networkState;
    std::optional<RestoreProgress> m_restoring;

    OperationChain m_chain;
    bool m_polling = false;
    bool m_starting = false;
    bool m_startUnderWay = false; // from start() until its coroutine ends
    bool m_stopping = false;
    QString m_stopFailure;
    std::optional<QString> m_lastEngineError;
    int m_nextAddTicket = 1;
    // Snapshots are numbered as they are asked for; the engine's thread answers in that order, and
    // one that arrives after a newer one was applied is dropped.
    quint64 m_nextSnapshotRequest = 1;
    quint64 m_lastAppliedSnapshot = 0;
};
