#pragma once

#include "model/store/completion_notifier.h"
#include "model/store/download_queue.h"
#include "model/store/operation_chain.h"
#include "model/store/seeding_goals.h"
#include "model/store/stay_awake.h"
#include "model/speed_limits.h"
#include "model/torrent_snapshot.h"
#include "model/store/transfer_list_model.h"
#include "model/store/work_result.h"

#include <QHash>
#include <QList>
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

// The one observable object of the views. It owns the engine's worker, starts the engine, polls it
// once a second and publishes the decoded state; every user action becomes engine work on one
// serial chain of operations. Lives on the main thread and is touched only there.
//
// Views read the properties below and call the invokable operations by transfer id. Optional texts
// are QStrings, empty meaning none. A transfer as a QVariantMap (selectedTorrent, transfer()) has
// the keys of TransferListModel's role names; selectedTorrent leaves out "files", which the views
// reading it every poll do not need (the file selection takes them from `torrents`).
class TorrentStore : public QObject {
    Q_OBJECT

    // The sixteen observable fields.
    Q_PROPERTY(QList<TorrentSnapshot> torrents READ torrents NOTIFY torrentsChanged)
    Q_PROPERTY(QString selectedID READ selectedID WRITE setSelectedID NOTIFY selectedIDChanged)
    Q_PROPERTY(QString filePickerID READ filePickerID WRITE setFilePickerID NOTIFY filePickerIDChanged)
    // Transfer id → list of file indices.
    Q_PROPERTY(QVariantMap fileDrafts READ fileDraftsForViews WRITE setFileDraftsFromViews NOTIFY fileDraftsChanged)
    Q_PROPERTY(bool savingFileSelection READ savingFileSelection NOTIFY savingFileSelectionChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool showAddSheet READ showAddSheet WRITE setShowAddSheet NOTIFY showAddSheetChanged)
    Q_PROPERTY(QString incomingSource READ incomingSource WRITE setIncomingSource NOTIFY incomingSourceChanged)
    // {"download": {"enabled": bool, "value": number, "unit": "KB/s"|"MB/s"}, "upload": {...}},
    // plus "downloadText"/"uploadText" (the limit texts, "Unlimited" when off).
    Q_PROPERTY(QVariantMap limits READ limitsForViews NOTIFY limitsChanged)
    Q_PROPERTY(QString defaultDownloadDirectory READ defaultDownloadDirectory WRITE setDefaultDownloadDirectory NOTIFY defaultDownloadDirectoryChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(qint64 downloadRate READ downloadRate NOTIFY downloadRateChanged)
    Q_PROPERTY(qint64 uploadRate READ uploadRate NOTIFY uploadRateChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    // "Restoring 1,234 of 5,000…" while the engine is still bringing the library back at start
    // (`torrents` then holds the transfers restored so far), else empty.
    Q_PROPERTY(QString restoringText READ restoringText NOTIFY restoringChanged)

    // Derived and view helpers.
    Q_PROPERTY(TransferListModel* transfers READ transfers CONSTANT)
    Q_PROPERTY(QVariantMap selectedTorrent READ selectedTorrentForViews NOTIFY selectedTorrentChanged)
    Q_PROPERTY(bool hasActiveTransfers READ hasActiveTransfers NOTIFY torrentsChanged)
    // Announces transfers that finish downloading; its `enabled` is the preference.
    Q_PROPERTY(CompletionNotifier* completions READ completions CONSTANT)
    // The default seeding goal and each transfer's own.
    Q_PROPERTY(SeedingGoals* seedingGoals READ seedingGoals CONSTANT)
    // "Download at most N transfers at once" and the moves in its queue.
    Q_PROPERTY(DownloadQueue* downloadQueue READ downloadQueue CONSTANT)
    // Whether the computer is to be kept awake (while anything downloads); `enabled` is the
    // preference.
    Q_PROPERTY(StayAwake* stayAwake READ stayAwake CONSTANT)

public:
    // `defaults` must outlive the store. When it is the standard preferences file and
    // KELVOR_STATE_DIRECTORY is unset, the predecessor's preferences are imported into it first.
    // `services` may be null (no panels, no file manager: those operations then do nothing).
    TorrentStore(QSettings& defaults, StoreServices* services, QObject* parent = nullptr);
    ~TorrentStore() override;

    // Observable fields
    const QList<TorrentSnapshot>& torrents() const { return m_torrents; }
    const QString& selectedID() const { return m_selectedID; }
    void setSelectedID(const QString& id);
    const QString& filePickerID() const { return m_filePickerID; }
    void setFilePickerID(const QString& id);
    const QHash<QString, QSet<int>>& fileDrafts() const { return m_fileDrafts; }
    void setFileDrafts(const QHash<QString, QSet<int>>& drafts);
    bool savingFileSelection() const { return m_savingFileSelection; }
    bool isReady() const { return m_isReady; }
    const QString& statusMessage() const { return m_statusMessage; }
    const QString& errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString& message);
    bool showAddSheet() const { return m_showAddSheet; }
    void setShowAddSheet(bool show);
    const QString& incomingSource() const { return m_incomingSource; }
    void setIncomingSource(const QString& source);
    const SpeedLimits& limits() const { return m_limits; }
    const QString& defaultDownloadDirectory() const { return m_defaultDownloadDirectory; }
    // Saved under "downloadDirectory", whoever assigns it: off the main thread, on disk within a
    // second and at the latest when the store stops or goes.
    void setDefaultDownloadDirectory(const QString& path);
    bool isBusy() const { return m_isBusy; }
    qint64 downloadRate() const { return m_downloadRate; }
    qint64 uploadRate() const { return m_uploadRate; }
    bool listening() const { return m_listening; }
    const std::optional<RestoreProgress>& restoring() const { return m_restoring; }
    QString restoringText() const;

    TransferListModel* transfers() const { return m_transfers; }
    CompletionNotifier* completions() const { return m_completions; }
    SeedingGoals* seedingGoals() const { return m_seedingGoals; }
    DownloadQueue* downloadQueue() const { return m_downloadQueue; }
    StayAwake* stayAwake() const { return m_stayAwake; }
    std::optional<TorrentSnapshot> selectedTorrent() const;
    bool hasActiveTransfers() const;
    std::optional<TorrentSnapshot> torrent(const QString& id) const;

    // Lifecycle
    Q_INVOKABLE void start();
    // Returns when the engine has shut down; a second call returns at once. Emits stopped() at the end.
    QCoro::Task<> stop();
    // stop() for callers that cannot await.
    Q_INVOKABLE void requestStop();
    // Why the last stop could not save everything (the engine's text), or empty.
    const QString& stopFailure() const { return m_stopFailure; }
    QCoro::Task<> refresh();
    void apply(const EngineSnapshot& snapshot);
    // Brings the store from its state to the engine's after `changes` (what a poll does). When no
    // transfer changed, no transfer signal is emitted unless `announce` asks for torrentsChanged
    // anyway (after an operation); selectedTorrentChanged only when the selected one changed.
    void applyChanges(const EngineChanges& changes, bool announce = false);

    // Operations on a transfer as the caller saw it (its state is taken from this snapshot).
    QCoro::Task<bool> add(QString source, QString destination, bool start, bool chooseFiles);
    void applyFileSelection(const QSet<int>& selection, const TorrentSnapshot& torrent, bool resume);
    void togglePause(const TorrentSnapshot& torrent);
    void remove(const TorrentSnapshot& torrent);
    void recheck(const TorrentSnapshot& torrent);
    void moveData(const TorrentSnapshot& torrent, const QString& folder);
    void reveal(const TorrentSnapshot& torrent);
    // One file of a transfer in the file manager, or its transfer's folder while the file is not
    // on disk; nothing when the file's name could lead outside that folder.
    void revealFile(const TorrentSnapshot& torrent, int fileIndex);
    void setLimits(const SpeedLimits& limits);

    // The same for views, by transfer id (an unknown id does nothing).
    Q_INVOKABLE void togglePause(const QString& id);
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void recheck(const QString& id);
    // Asks for a folder with the folder picker, then moves the transfer's data there.
    Q_INVOKABLE void chooseMoveFolder(const QString& id);
    Q_INVOKABLE void reveal(const QString& id);
    Q_INVOKABLE void revealFile(const QString& id, int fileIndex);
    Q_INVOKABLE void applyFileSelection(const QVariantList& indices, const QString& id, bool resume);
    // Takes the shape of the `limits` property (the texts are not needed).
    Q_INVOKABLE void setLimits(const QVariantMap& limits);
    // The transfer's own limits in bytes per second, 0 for none; the global limits still cap the
    // total.
    Q_INVOKABLE void setTransferLimits(const QString& id, qint64 download, qint64 upload);
    // add() for views: returns a ticket at once; addFinished(ticket, success) follows.
    Q_INVOKABLE int addTransfer(const QString& source, const QString& destination, bool start,
                                bool chooseFiles);

    Q_INVOKABLE void pauseOrResumeAll();
    Q_INVOKABLE void presentAddSheet();
    Q_INVOKABLE void chooseTorrentFile();
    Q_INVOKABLE void chooseDownloadDirectory();
    // A URL handed over by the system, a drop or a panel: magnet links (any letter case of the
    // scheme) and file URLs open the add sheet; anything else is ignored.
    Q_INVOKABLE void openIncoming(const QUrl& url);
    // The same for raw text (a second launch's argument): a magnet link keeps its exact text; an
    // absolute path or a file URL names a file.
    Q_INVOKABLE void openIncomingText(const QString& text);

    // Drafts, for the file selection view.
    Q_INVOKABLE void setFileDraft(const QString& id, const QVariantList& indices);
    Q_INVOKABLE void removeFileDraft(const QString& id);
    Q_INVOKABLE bool hasFileDraft(const QString& id) const { return m_fileDrafts.contains(id); }
    Q_INVOKABLE QVariantList fileDraft(const QString& id) const;

    // One transfer of `torrents` as a map (empty when unknown).
    Q_INVOKABLE QVariantMap transfer(const QString& id) const;

    // A transfer Kelvor adds by itself (a torrent the user just made, a file from the watched
    // folder) as one link of the operation chain; the new transfer is selected. `done` receives
    // the new id, or the failure's text, which errorMessage also shows. When the store is not
    // ready, `done` is told so at once and nothing is queued.
    using AddBody = std::function<WorkResult<QString>(KLVTorrentEngine&)>;
    void addOnChain(AddBody body, std::function<void(const WorkResult<QString>&)> done);
    // The two uses of addOnChain: the new torrent's bytes, seeded from `savePath` without a check;
    // a torrent file added to the default download folder.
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

signals:
    void torrentsChanged();
    void selectedIDChanged();
    void filePickerIDChanged();
    void fileDraftsChanged();
    void savingFileSelectionChanged();
    void isReadyChanged();
    void statusMessageChanged();
    void errorMessageChanged();
    void showAddSheetChanged();
    void incomingSourceChanged();
    void limitsChanged();
    void defaultDownloadDirectoryChanged();
    void isBusyChanged();
    void downloadRateChanged();
    void uploadRateChanged();
    void listeningChanged();
    void restoringChanged();
    void selectedTorrentChanged();

    void addFinished(int ticket, bool success);
    void stopped();

private:
    using Body = std::function<WorkDone(KLVTorrentEngine&)>;

    // The operation chain: returns false (doing nothing) when not ready or stopping.
    bool enqueue(Body body, std::function<void()> completion = {});
    // An operation's link is held by its steps and ends with them; `completion` follows, also when
    // the steps failed.
    QCoro::Task<> runOperation(OperationLink queued, Body body, std::function<void()> completion);
    QCoro::Task<> operationSteps(OperationLink queued, Body body);
    QCoro::Task<bool> addSteps(OperationLink queued, QString source, QString destination, bool start, bool chooseFiles);
    // An exception out of the store's own steps: printed and shown once, never left to stop the chain.
    void reportUnexpected(const std::exception_ptr& failure);
    // Starts one of the store's coroutines that nobody awaits, through guarded().
    void launch(QCoro::Task<> task);
    QCoro::Task<> runStart();
    QCoro::Task<> startSteps();
    QCoro::Task<> runAddForViews(int ticket, QString source, QString destination, bool start, bool chooseFiles);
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
    void applySessionFigures(qint64 downloadRate, qint64 uploadRate, bool listening,
                             const std::optional<QString>& error);
    void setRestoring(const std::optional<RestoreProgress>& restoring);
    void loadPreferences();
    void saveLimits();

    QVariantMap fileDraftsForViews() const;
    void setFileDraftsFromViews(const QVariantMap& drafts);
    QVariantMap limitsForViews() const;
    QVariantMap selectedTorrentForViews() const;

    QSettings& m_defaults;
    StoreServices* m_services;
    // Before the worker, so that it goes after it: a destroyed store still writes what it was given.
    std::unique_ptr<PreferenceWriter> m_writer;
    std::unique_ptr<EngineWorker> m_worker;
    TransferListModel* m_transfers;
    CompletionNotifier* m_completions;
    SeedingGoals* m_seedingGoals;
    DownloadQueue* m_downloadQueue;
    StayAwake* m_stayAwake;

    QList<TorrentSnapshot> m_torrents;
    QString m_selectedID;
    QString m_filePickerID;
    QHash<QString, QSet<int>> m_fileDrafts;
    bool m_savingFileSelection = false;
    bool m_isReady = false;
    QString m_statusMessage;
    QString m_errorMessage;
    bool m_showAddSheet = false;
    QString m_incomingSource;
    SpeedLimits m_limits;
    std::optional<qint64> m_diskFloor; // the preference, when the user set one
    QString m_defaultDownloadDirectory;
    bool m_isBusy = false;
    qint64 m_downloadRate = 0;
    qint64 m_uploadRate = 0;
    bool m_listening = false;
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
