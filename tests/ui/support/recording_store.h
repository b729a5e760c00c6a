#pragma once

#include "model/store/completion_notifier.h"
#include "model/store/alternative_speeds.h"
#include "model/store/download_queue.h"
#include "model/store/seeding_goals.h"
#include "model/store/stay_awake.h"
#include "model/speed_limits.h"
#include "model/torrent_snapshot.h"
#include "model/transfer_store.h"
#include "platform/preference_writer.h"

#include <QList>
#include <QObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// A stand-in for TorrentStore in view tests: a TransferStore fed with snapshots decoded by the
// real decoder, with the store's real helpers. Operations do not reach an engine; each is recorded
// as text ("togglePause:<id>", "pauseOrResumeAll", ...) for the test to check.
//
// Members that exist only for tests start with "test".
class RecordingStore : public TransferStore {
    Q_OBJECT

    Q_PROPERTY(QStringList testCalls READ testCalls NOTIFY testCallsChanged)

public:
    explicit RecordingStore(QObject* parent = nullptr);
    ~RecordingStore() override;

    const QList<TorrentSnapshot>& torrents() const override { return m_torrents; }
    const TorrentSnapshot* find(const QString& id) const override;
    const QString& selectedID() const override { return m_selectedID; }
    void setSelectedID(const QString& id) override;
    const QString& filePickerID() const override { return m_filePickerID; }
    void setFilePickerID(const QString& id) override;
    QVariantMap fileDraftsForViews() const override { return m_fileDrafts; }
    void setFileDraftsFromViews(const QVariantMap& drafts) override;
    bool savingFileSelection() const override { return m_savingFileSelection; }
    bool isReady() const override { return m_isReady; }
    const QString& statusMessage() const override { return m_statusMessage; }
    const QString& errorMessage() const override { return m_errorMessage; }
    void setErrorMessage(const QString& message) override;
    bool showAddSheet() const override { return m_showAddSheet; }
    void setShowAddSheet(bool show) override;
    const QString& incomingSource() const override { return m_incomingSource; }
    void setIncomingSource(const QString& source) override;
    const QStringList& incomingSources() const override { return m_incomingSources; }
    const QString& backgroundNote() const override { return m_backgroundNote; }
    void setBackgroundNote(const QString& note) override
    {
        if (note == m_backgroundNote)
            return;
        m_backgroundNote = note;
        emit backgroundNoteChanged();
    }
    QVariantMap limitsForViews() const override;
    const QString& defaultDownloadDirectory() const override { return m_defaultDownloadDirectory; }
    void setDefaultDownloadDirectory(const QString& path) override;
    int diskFloorMegabytes() const override { return m_diskFloorMegabytes; }
    void setDiskFloorMegabytes(int megabytes) override
    {
        m_diskFloorMegabytes = megabytes;
        emit diskFloorChanged();
    }
    bool isBusy() const override { return m_isBusy; }
    qint64 downloadRate() const override { return m_downloadRate; }
    qint64 uploadRate() const override { return m_uploadRate; }
    bool listening() const override { return m_listening; }
    QString networkState() const override { return m_networkState; }
    QString restoringText() const override { return m_restoringText; }
    CompletionNotifier* completions() const override { return m_completions; }
    SeedingGoals* seedingGoals() const override { return m_seedingGoals; }
    DownloadQueue* downloadQueue() const override { return m_downloadQueue; }
    AlternativeSpeeds* alternativeSpeeds() const override { return m_alternativeSpeeds; }
    StayAwake* stayAwake() const override { return m_stayAwake; }
    StoreStatus* status() const override { return m_status.get(); }
    const SpeedLimits& limits() const { return m_limits; }
    QVariantMap selectedTorrentForViews() const override;
    bool hasActiveTransfers() const override;

    void start() override;
    void requestStop() override;
    void togglePause(const QString& id) override;
    void remove(const QString& id) override;
    void recheck(const QString& id) override;
    void downloadAgain(const QString& id) override;
    void chooseDataFolder(const QString& id) override;
    void chooseMoveFolder(const QString& id) override;
    void reveal(const QString& id) override;
    void revealFile(const QString& id, int fileIndex) override;
    void applyFileSelection(const QVariantList& indices, const QString& id, bool resume) override;
    void setLimits(const QVariantMap& limits) override;
    void setTransferLimits(const QString& id, qint64 download, qint64 upload) override;
    int addTransfer(const QString& source, const QString& destination, bool start, bool chooseFiles) override;
    int addTransferInCategory(const QString& source, const QString& destination, bool start, bool chooseFiles,
                              const QString& category) override;
    QVariantMap categoriesForViews() const override { return m_categories; }
    QVariantMap categoryGoalsForViews() const override { return m_categoryGoals; }
    void setCategoryGoal(const QString& name, const QString& kind, double ratio, int minutes,
                         bool removeWhenMet) override;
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
    QVariant viewPreference(const QString& key, const QVariant& fallback) const override
    {
        return m_viewPreferences.value(key, fallback);
    }
    void setViewPreference(const QString& key, const QVariant& value) override;
    void pauseOrResumeAll() override;
    void presentAddSheet() override;
    void chooseTorrentFile() override;
    void chooseDownloadDirectory() override;
    void removeAndDeleteFiles(const QString& id) override;
    void copyMagnetLink(const QString& id) override;
    void announceNow(const QString& id) override;
    void openFolder(const QString& id) override;
    void openIncoming(const QUrl& url) override;
    void openIncomingText(const QString& text) override;
    void setFileDraft(const QString& id, const QVariantList& indices) override;
    void removeFileDraft(const QString& id) override;
    bool hasFileDraft(const QString& id) const override { return m_fileDrafts.contains(id); }
    QVariantList fileDraft(const QString& id) const override;
    QVariantMap transfer(const QString& id) const override;

    // Test helpers.
    const QStringList& testCalls() const { return m_calls; }
    Q_INVOKABLE void testClearCalls();
    // Publishes the transfers of a snapshot document (UTF-8 JSON) as the store does after a poll.
    // Returns false when the document does not decode.
    Q_INVOKABLE bool testApplyDocument(const QByteArray& json);
    // Publishes the fixture document (tests/ui/fixtures/<name>.json) keeping only the transfers
    // whose ids start with one of the given letters (all when empty).
    Q_INVOKABLE bool testApplyFixture(const QString& name, const QString& letters = QString());
    // Publishes an empty list of transfers.
    Q_INVOKABLE void testClearTransfers();
    Q_INVOKABLE void testSetReady(bool ready, bool busy, const QString& statusMessage);
    // Answers the add with `ticket` as the store does: on success the error message and the
    // incoming source are cleared, on failure `message` becomes the error message.
    // A source handed over as the real store takes one from outside (a launch, a second
    // instance): while the sheet is asked for, each one joins those it waits with.
    Q_INVOKABLE void testHandOver(const QString& source);
    Q_INVOKABLE void testFinishAdd(int ticket, bool success, const QString& message = QString());
    // The limits as replaced from elsewhere (another window, a restored preference); a map that
    // does not hold two well-formed limits is ignored.
    Q_INVOKABLE void testSetLimits(const QVariantMap& limits);
    Q_INVOKABLE void testSetNetwork(bool listening, qint64 downloadRate, qint64 uploadRate);
    Q_INVOKABLE void testSetNetworkState(const QString& state)
    {
        m_networkState = state;
        emit networkStateChanged();
    }
    Q_INVOKABLE void testSetSavingFileSelection(bool saving);
    void testApply(const EngineSnapshot& snapshot);

signals:
    void testCallsChanged();

private:
    void record(const QString& call);

    QList<TorrentSnapshot> m_torrents;
    QVariantMap m_categories;
    QVariantMap m_categoryGoals;
    QVariantMap m_viewPreferences;
    QString m_selectedID;
    QString m_filePickerID;
    QVariantMap m_fileDrafts;
    bool m_savingFileSelection = false;
    bool m_isReady = false;
    QString m_statusMessage = QStringLiteral("Starting Kelvor…");
    QString m_errorMessage;
    bool m_showAddSheet = false;
    QString m_incomingSource;
    QStringList m_incomingSources;
    QString m_backgroundNote;
    SpeedLimits m_limits;
    QString m_defaultDownloadDirectory = QStringLiteral("/home/ada/Downloads");
    int m_diskFloorMegabytes = 0;
    bool m_isBusy = true;
    qint64 m_downloadRate = 0;
    qint64 m_uploadRate = 0;
    bool m_listening = false;
    QString m_networkState;
    QString m_restoringText;
    int m_nextTicket = 1;
    QStringList m_calls;
    // The real notifier over a preferences file of its own.
    QTemporaryDir m_settingsFolder;
    QSettings m_settings{m_settingsFolder.filePath(QStringLiteral("preferences.conf")), QSettings::IniFormat};
    PreferenceWriter m_writer{m_settings};
    CompletionNotifier* m_completions = new CompletionNotifier(m_settings, m_writer, this);
    // Its engine work is recorded as "seedingGoal" (the goal itself stays inside the work).
    SeedingGoals* m_seedingGoals = new SeedingGoals(
        m_settings, m_writer, [this](SeedingGoals::Body) { record(QStringLiteral("seedingGoal")); return true; }, this);
    // The same for the queue's work ("queue").
    AlternativeSpeeds* m_alternativeSpeeds = new AlternativeSpeeds(m_settings, m_writer, this);
    DownloadQueue* m_downloadQueue = new DownloadQueue(
        m_settings, m_writer, [this](DownloadQueue::Body) { record(QStringLiteral("queue")); return true; }, this);
    StayAwake* m_stayAwake = new StayAwake(m_settings, m_writer, this);
    std::unique_ptr<StoreStatus> m_status = std::make_unique<StoreStatusOf<RecordingStore>>(*this);
};

// The folder of the fixture documents, fixed at build time.
QString testFixturePath(const QString& name);
