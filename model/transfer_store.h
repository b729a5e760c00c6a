#pragma once

#include "model/store_helper_interfaces.h"
#include "model/store_status.h"
#include "model/torrent_snapshot.h"
#include "model/transfer_feed.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

// The store as the views see it: every property, signal and operation a view, a presenter or the
// QML reads or calls, and nothing of the engine. TorrentStore (model/store/) is the real one; view
// tests hand in stand-ins. Everything is pure virtual, so a stand-in that misses a member does not
// compile. The transfers themselves and their changes are the TransferFeed's: what follows only
// them takes a feed.
//
// Optional texts are QStrings, empty meaning none. A transfer as a QVariantMap (selectedTorrent,
// transfer()) has the keys of transferMap (model/store/transfer_map.h); selectedTorrent leaves out
// "files", which the views reading it every poll do not need (the file selection takes them from
// `torrents`).
class TransferStore : public TransferFeed {
    Q_OBJECT

    Q_PROPERTY(QList<TorrentSnapshot> torrents READ torrents NOTIFY torrentsChanged)
    Q_PROPERTY(QString selectedID READ selectedID WRITE setSelectedID NOTIFY selectedIDChanged)
    Q_PROPERTY(QString filePickerID READ filePickerID WRITE setFilePickerID NOTIFY filePickerIDChanged)
    // Transfer id → list of file indices.
    Q_PROPERTY(QVariantMap fileDrafts READ fileDraftsForViews WRITE setFileDraftsFromViews NOTIFY fileDraftsChanged)
    Q_PROPERTY(bool savingFileSelection READ savingFileSelection NOTIFY savingFileSelectionChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged)
    // The last failure of work done in the background (the watched folder), for the status bar's
    // message area: no dialog interrupts the user for it. Empty when there is none.
    Q_PROPERTY(QString backgroundNote READ backgroundNote WRITE setBackgroundNote NOTIFY backgroundNoteChanged)
    Q_PROPERTY(bool showAddSheet READ showAddSheet WRITE setShowAddSheet NOTIFY showAddSheetChanged)
    Q_PROPERTY(QString incomingSource READ incomingSource WRITE setIncomingSource NOTIFY incomingSourceChanged)
    // Every source handed over since the add sheet was last asked for empty, oldest first;
    // incomingSource is the newest. Setting incomingSource starts the list afresh.
    Q_PROPERTY(QStringList incomingSources READ incomingSources NOTIFY incomingSourceChanged)
    // {"download": {"enabled": bool, "value": number, "unit": "KB/s"|"MB/s"}, "upload": {...}},
    // plus "downloadText"/"uploadText" (the limit texts, "Unlimited" when off).
    Q_PROPERTY(QVariantMap limits READ limitsForViews NOTIFY limitsChanged)
    Q_PROPERTY(QString defaultDownloadDirectory READ defaultDownloadDirectory WRITE setDefaultDownloadDirectory NOTIFY
                   defaultDownloadDirectoryChanged)
    // Free space in MB (decimal) below which downloads wait for room; 0: the engine's own floor,
    // the larger of 1 GB and 1 % of the disk.
    Q_PROPERTY(int diskFloorMegabytes READ diskFloorMegabytes WRITE setDiskFloorMegabytes NOTIFY diskFloorChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(qint64 downloadRate READ downloadRate NOTIFY downloadRateChanged)
    Q_PROPERTY(qint64 uploadRate READ uploadRate NOTIFY uploadRateChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    // The listening port, or why there is none (see networkStateText).
    Q_PROPERTY(QString networkState READ networkState NOTIFY networkStateChanged)
    // "Restoring 1,234 of 5,000…" while the engine is still bringing the library back at start
    // (`torrents` then holds the transfers restored so far), else empty.
    Q_PROPERTY(QString restoringText READ restoringText NOTIFY restoringChanged)

    // The library's categories: name → download folder ("Films/HD" is a category inside "Films").
    Q_PROPERTY(QVariantMap categories READ categoriesForViews NOTIFY categoriesChanged)
    // Each category's own seeding goal: name → {"goal": a goal key as seedGoalKey ("ratio:2",
    // "time:1440", "never") or "" for the default's, "remove": whether meeting it removes the
    // transfer (its files stay) instead of pausing it}.
    Q_PROPERTY(QVariantMap categoryGoals READ categoryGoalsForViews NOTIFY categoriesChanged)

    Q_PROPERTY(QVariantMap selectedTorrent READ selectedTorrentForViews NOTIFY selectedTorrentChanged)
    Q_PROPERTY(bool hasActiveTransfers READ hasActiveTransfers NOTIFY torrentsChanged)

    // The store's helpers, as the views see them (model/store_helper_interfaces.h).
    // Announces transfers that finish downloading; its `enabled` is the preference.
    Q_PROPERTY(AbstractCompletionNotifier* completions READ completions CONSTANT)
    // The default seeding goal and each transfer's own.
    Q_PROPERTY(AbstractSeedingGoals* seedingGoals READ seedingGoals CONSTANT)
    // "Download at most N transfers at once" and the moves in its queue.
    Q_PROPERTY(AbstractDownloadQueue* downloadQueue READ downloadQueue CONSTANT)
    Q_PROPERTY(AbstractAlternativeSpeeds* alternativeSpeeds READ alternativeSpeeds CONSTANT)
    // Whether the computer is to be kept awake (while anything downloads); `enabled` is the
    // preference.
    Q_PROPERTY(AbstractStayAwake* stayAwake READ stayAwake CONSTANT)
    // The values the status bar shows, typed (model/store_status.h).
    Q_PROPERTY(StoreStatus* status READ status CONSTANT)

public:
    explicit TransferStore(QObject* parent = nullptr);
    ~TransferStore() override;

    virtual const QString& selectedID() const = 0;
    virtual void setSelectedID(const QString& id) = 0;
    virtual const QString& filePickerID() const = 0;
    virtual void setFilePickerID(const QString& id) = 0;
    virtual QVariantMap fileDraftsForViews() const = 0;
    virtual void setFileDraftsFromViews(const QVariantMap& drafts) = 0;
    virtual bool savingFileSelection() const = 0;
    virtual bool isReady() const = 0;
    virtual const QString& statusMessage() const = 0;
    virtual const QString& errorMessage() const = 0;
    virtual void setErrorMessage(const QString& message) = 0;
    virtual const QString& backgroundNote() const = 0;
    virtual void setBackgroundNote(const QString& note) = 0;
    virtual bool showAddSheet() const = 0;
    virtual void setShowAddSheet(bool show) = 0;
    virtual const QString& incomingSource() const = 0;
    virtual void setIncomingSource(const QString& source) = 0;
    virtual const QStringList& incomingSources() const = 0;
    virtual QVariantMap limitsForViews() const = 0;
    virtual const QString& defaultDownloadDirectory() const = 0;
    virtual void setDefaultDownloadDirectory(const QString& path) = 0;
    virtual int diskFloorMegabytes() const = 0;
    virtual void setDiskFloorMegabytes(int megabytes) = 0;
    virtual bool isBusy() const = 0;
    virtual qint64 downloadRate() const = 0;
    virtual qint64 uploadRate() const = 0;
    virtual bool listening() const = 0;
    virtual QString networkState() const = 0;
    virtual QString restoringText() const = 0;
    virtual QVariantMap selectedTorrentForViews() const = 0;
    virtual QVariantMap categoriesForViews() const = 0;
    virtual QVariantMap categoryGoalsForViews() const = 0;
    virtual bool hasActiveTransfers() const = 0;
    virtual AbstractCompletionNotifier* completions() const = 0;
    virtual AbstractSeedingGoals* seedingGoals() const = 0;
    virtual AbstractDownloadQueue* downloadQueue() const = 0;
    virtual AbstractAlternativeSpeeds* alternativeSpeeds() const = 0;
    virtual AbstractStayAwake* stayAwake() const = 0;
    virtual StoreStatus* status() const = 0;

    Q_INVOKABLE virtual void start() = 0;
    // Stops the engine, saving every transfer; stopped() follows.
    Q_INVOKABLE virtual void requestStop() = 0;

    // Operations by transfer id (an unknown id does nothing).
    Q_INVOKABLE virtual void togglePause(const QString& id) = 0;
    Q_INVOKABLE virtual void remove(const QString& id) = 0;
    // Removes the transfer, then moves its files to the desktop's trash; a file that cannot be
    // moved is named in the error message.
    Q_INVOKABLE virtual void removeAndDeleteFiles(const QString& id) = 0;
    // The transfer's magnet link (hashes, name, trackers) onto the desktop's clipboard.
    Q_INVOKABLE virtual void copyMagnetLink(const QString& id) = 0;
    // Every tracker of the transfer, at once.
    Q_INVOKABLE virtual void announceNow(const QString& id) = 0;
    // The folder holding the transfer's files in the file manager: its own top folder when it has
    // one on disk, else its download folder.
    Q_INVOKABLE virtual void openFolder(const QString& id) = 0;
    Q_INVOKABLE virtual void recheck(const QString& id) = 0;
    // A transfer held because its folder holds none of its files: it checks what is there and
    // downloads the rest into that folder.
    Q_INVOKABLE virtual void downloadAgain(const QString& id) = 0;
    // Asks for the folder the user moved a waiting transfer's files to, and points it there.
    Q_INVOKABLE virtual void chooseDataFolder(const QString& id) = 0;
    // Asks for a folder with the folder picker, then moves the transfer's data there.
    Q_INVOKABLE virtual void chooseMoveFolder(const QString& id) = 0;
    Q_INVOKABLE virtual void reveal(const QString& id) = 0;
    // One file of a transfer in the file manager, or its transfer's folder while the file is not
    // on disk.
    Q_INVOKABLE virtual void revealFile(const QString& id, int fileIndex) = 0;
    Q_INVOKABLE virtual void applyFileSelection(const QVariantList& indices, const QString& id, bool resume) = 0;
    // Takes the shape of the `limits` property (the texts are not needed).
    Q_INVOKABLE virtual void setLimits(const QVariantMap& limits) = 0;
    // The transfer's own limits in bytes per second, 0 for none; the global limits still cap the
    // total.
    Q_INVOKABLE virtual void setTransferLimits(const QString& id, qint64 download, qint64 upload) = 0;
    // Returns a ticket at once; addFinished(ticket, success) follows.
    Q_INVOKABLE virtual int addTransfer(const QString& source, const QString& destination, bool start,
                                        bool chooseFiles) = 0;
    // The same, filed under `category` once added.
    Q_INVOKABLE virtual int addTransferInCategory(const QString& source, const QString& destination, bool start,
                                                  bool chooseFiles, const QString& category) = 0;

    // Several transfers at once (the list's multiple selection): each call is one engine
    // operation, with one manifest write where the records change. Unknown ids are left out.
    Q_INVOKABLE virtual void setPausedMany(const QStringList& ids, bool paused) = 0;
    Q_INVOKABLE virtual void recheckMany(const QStringList& ids) = 0;
    Q_INVOKABLE virtual void setTransferLimitsMany(const QStringList& ids, qint64 download, qint64 upload) = 0;
    Q_INVOKABLE virtual void removeMany(const QStringList& ids) = 0;
    // Asks for a folder with the folder picker, then moves every transfer's data there.
    Q_INVOKABLE virtual void chooseMoveFolderMany(const QStringList& ids) = 0;
    // Files the transfers under `category` (empty: none); with `moveData`, the data of those not
    // in the category's folder moves there (the category must have one).
    Q_INVOKABLE virtual void setCategory(const QStringList& ids, const QString& category, bool moveData) = 0;
    Q_INVOKABLE virtual void addTags(const QStringList& ids, const QStringList& tags) = 0;
    Q_INVOKABLE virtual void removeTags(const QStringList& ids, const QStringList& tags) = 0;
    // Adds a category or changes its folder; removing one takes it off its transfers as well.
    Q_INVOKABLE virtual void setCategoryFolder(const QString& name, const QString& folder) = 0;
    Q_INVOKABLE virtual void removeCategory(const QString& name) = 0;
    // `kind` as a seeding goal's ("ratio", "time", "never"), or "" to follow the default goal.
    Q_INVOKABLE virtual void setCategoryGoal(const QString& name, const QString& kind, double ratio, int minutes,
                                             bool removeWhenMet) = 0;
    // Choices of the main window remembered between launches (the sort, the sidebar shown).
    Q_INVOKABLE virtual QVariant viewPreference(const QString& key, const QVariant& fallback) const = 0;
    Q_INVOKABLE virtual void setViewPreference(const QString& key, const QVariant& value) = 0;

    Q_INVOKABLE virtual void pauseOrResumeAll() = 0;
    Q_INVOKABLE virtual void presentAddSheet() = 0;
    Q_INVOKABLE virtual void chooseTorrentFile() = 0;
    Q_INVOKABLE virtual void chooseDownloadDirectory() = 0;
    // A URL handed over by the system, a drop or a panel: magnet links (any letter case of the
    // scheme) and file URLs open the add sheet; anything else is ignored.
    Q_INVOKABLE virtual void openIncoming(const QUrl& url) = 0;
    // The same for raw text (a second launch's argument): a magnet link keeps its exact text; an
    // absolute path or a file URL names a file.
    Q_INVOKABLE virtual void openIncomingText(const QString& text) = 0;

    // Drafts, for the file selection view.
    Q_INVOKABLE virtual void setFileDraft(const QString& id, const QVariantList& indices) = 0;
    Q_INVOKABLE virtual void removeFileDraft(const QString& id) = 0;
    Q_INVOKABLE virtual bool hasFileDraft(const QString& id) const = 0;
    Q_INVOKABLE virtual QVariantList fileDraft(const QString& id) const = 0;

    // One transfer of `torrents` as a map (empty when unknown).
    Q_INVOKABLE virtual QVariantMap transfer(const QString& id) const = 0;

signals:
    // For QML's bindings to `torrents` and hasActiveTransfers; C++ follows transfersChanged().
    void torrentsChanged();
    void selectedIDChanged();
    void filePickerIDChanged();
    void fileDraftsChanged();
    void savingFileSelectionChanged();
    void isReadyChanged();
    void statusMessageChanged();
    void errorMessageChanged();
    void backgroundNoteChanged();
    void showAddSheetChanged();
    void incomingSourceChanged();
    void limitsChanged();
    void defaultDownloadDirectoryChanged();
    void diskFloorChanged();
    void isBusyChanged();
    void downloadRateChanged();
    void uploadRateChanged();
    void listeningChanged();
    void networkStateChanged();
    void restoringChanged();
    void selectedTorrentChanged();
    void categoriesChanged();

    void addFinished(int ticket, bool success);
    void stopped();
};
