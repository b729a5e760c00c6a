#pragma once

#include "model/store/completion_notifier.h"
#include "model/store/download_queue.h"
#include "model/store/seeding_goals.h"
#include "model/store/stay_awake.h"
#include "model/speed_limits.h"
#include "model/torrent_snapshot.h"
#include "model/store/transfer_list_model.h"

#include <QList>
#include <QObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>


// A stand-in for TorrentStore in view tests: the same properties, signals and invokables (a
// contract test compares the two meta-objects), backed by the real list model, fed with snapshots
// decoded by the real decoder. Operations do not reach an engine; each is recorded as text
// ("togglePause:<id>", "pauseOrResumeAll", ...) for the test to check.
//
// Members that exist only for tests start with "test".
class RecordingStore : public QObject {
    Q_OBJECT

    Q_PROPERTY(QList<TorrentSnapshot> torrents READ torrents NOTIFY torrentsChanged)
    Q_PROPERTY(QString selectedID READ selectedID WRITE setSelectedID NOTIFY selectedIDChanged)
    Q_PROPERTY(QString filePickerID READ filePickerID WRITE setFilePickerID NOTIFY filePickerIDChanged)
    Q_PROPERTY(QVariantMap fileDrafts READ fileDrafts WRITE setFileDrafts NOTIFY fileDraftsChanged)
    Q_PROPERTY(bool savingFileSelection READ savingFileSelection NOTIFY savingFileSelectionChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool showAddSheet READ showAddSheet WRITE setShowAddSheet NOTIFY showAddSheetChanged)
    Q_PROPERTY(QString incomingSource READ incomingSource WRITE setIncomingSource NOTIFY incomingSourceChanged)
    Q_PROPERTY(QVariantMap limits READ limits NOTIFY limitsChanged)
    Q_PROPERTY(QString defaultDownloadDirectory READ defaultDownloadDirectory WRITE setDefaultDownloadDirectory NOTIFY defaultDownloadDirectoryChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(qint64 downloadRate READ downloadRate NOTIFY downloadRateChanged)
    Q_PROPERTY(qint64 uploadRate READ uploadRate NOTIFY uploadRateChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    Q_PROPERTY(QString restoringText READ restoringText NOTIFY restoringChanged)

    Q_PROPERTY(TransferListModel* transfers READ transfers CONSTANT)
    Q_PROPERTY(QVariantMap selectedTorrent READ selectedTorrent NOTIFY selectedTorrentChanged)
    Q_PROPERTY(bool hasActiveTransfers READ hasActiveTransfers NOTIFY torrentsChanged)
    Q_PROPERTY(CompletionNotifier* completions READ completions CONSTANT)
    Q_PROPERTY(SeedingGoals* seedingGoals READ seedingGoals CONSTANT)
    Q_PROPERTY(DownloadQueue* downloadQueue READ downloadQueue CONSTANT)
    Q_PROPERTY(StayAwake* stayAwake READ stayAwake CONSTANT)

    // Test helpers (not part of the store's contract).
    Q_PROPERTY(QStringList testCalls READ testCalls NOTIFY testCallsChanged)

public:
    explicit RecordingStore(QObject* parent = nullptr);
    ~RecordingStore() override;

    const QList<TorrentSnapshot>& torrents() const { return m_torrents; }
    const QString& selectedID() const { return m_selectedID; }
    void setSelectedID(const QString& id);
    const QString& filePickerID() const { return m_filePickerID; }
    void setFilePickerID(const QString& id);
    const QVariantMap& fileDrafts() const { return m_fileDrafts; }
    void setFileDrafts(const QVariantMap& drafts);
    bool savingFileSelection() const { return m_savingFileSelection; }
    bool isReady() const { return m_isReady; }
    const QString& statusMessage() const { return m_statusMessage; }
    const QString& errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString& message);
    bool showAddSheet() const { return m_showAddSheet; }
    void setShowAddSheet(bool show);
    const QString& incomingSource() const { return m_incomingSource; }
    void setIncomingSource(const QString& source);
    QVariantMap limits() const;
    const QString& defaultDownloadDirectory() const { return m_defaultDownloadDirectory; }
    void setDefaultDownloadDirectory(const QString& path);
    bool isBusy() const { return m_isBusy; }
    qint64 downloadRate() const { return m_downloadRate; }
    qint64 uploadRate() const { return m_uploadRate; }
    bool listening() const { return m_listening; }
    const QString& restoringText() const { return m_restoringText; }
    TransferListModel* transfers() const { return m_transfers; }
    CompletionNotifier* completions() const { return m_completions; }
    SeedingGoals* seedingGoals() const { return m_seedingGoals; }
    DownloadQueue* downloadQueue() const { return m_downloadQueue; }
    StayAwake* stayAwake() const { return m_stayAwake; }
    QVariantMap selectedTorrent() const;
    bool hasActiveTransfers() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void requestStop();
    Q_INVOKABLE void togglePause(const QString& id);
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void recheck(const QString& id);
    Q_INVOKABLE void chooseMoveFolder(const QString& id);
    Q_INVOKABLE void reveal(const QString& id);
    Q_INVOKABLE void revealFile(const QString& id, int fileIndex);
    Q_INVOKABLE void applyFileSelection(const QVariantList& indices, const QString& id, bool resume);
    Q_INVOKABLE void setLimits(const QVariantMap& limits);
    Q_INVOKABLE void setTransferLimits(const QString& id, qint64 download, qint64 upload);
    Q_INVOKABLE int addTransfer(const QString& source, const QString& destination, bool start, bool chooseFiles);
    Q_INVOKABLE void pauseOrResumeAll();
    Q_INVOKABLE void presentAddSheet();
    Q_INVOKABLE void chooseTorrentFile();
    Q_INVOKABLE void chooseDownloadDirectory();
    Q_INVOKABLE void openIncoming(const QUrl& url);
    Q_INVOKABLE void openIncomingText(const QString& text);
    Q_INVOKABLE void setFileDraft(const QString& id, const QVariantList& indices);
    Q_INVOKABLE void removeFileDraft(const QString& id);
    Q_INVOKABLE bool hasFileDraft(const QString& id) const { return m_fileDrafts.contains(id); }
    Q_INVOKABLE QVariantList fileDraft(const QString& id) const;
    Q_INVOKABLE QVariantMap transfer(const QString& id) const;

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
    Q_INVOKABLE void testFinishAdd(int ticket, bool success, const QString& message = QString());
    // The limits as replaced from elsewhere (another window, a restored preference); a map that
    // does not hold two well-formed limits is ignored.
    Q_INVOKABLE void testSetLimits(const QVariantMap& limits);
    Q_INVOKABLE void testSetNetwork(bool listening, qint64 downloadRate, qint64 uploadRate);
    Q_INVOKABLE void testSetSavingFileSelection(bool saving);
    void testApply(const EngineSnapshot& snapshot);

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

    void testCallsChanged();

private:
    void record(const QString& call);

    TransferListModel* m_transfers;
    QList<TorrentSnapshot> m_torrents;
    QString m_selectedID;
    QString m_filePickerID;
    QVariantMap m_fileDrafts;
    bool m_savingFileSelection = false;
    bool m_isReady = false;
    QString m_statusMessage = QStringLiteral("Starting Kelvor…");
    QString m_errorMessage;
    bool m_showAddSheet = false;
    QString m_incomingSource;
    SpeedLimits m_limits;
    QString m_defaultDownloadDirectory = QStringLiteral("/home/ada/Downloads");
    bool m_isBusy = true;
    qint64 m_downloadRate = 0;
    qint64 m_uploadRate = 0;
    bool m_listening = false;
    QString m_restoringText;
    int m_nextTicket = 1;
    QStringList m_calls;
    // The real notifier over a preferences file of its own.
    QTemporaryDir m_settingsFolder;
    QSettings m_settings{m_settingsFolder.filePath(QStringLiteral("preferences.conf")), QSettings::IniFormat};
    CompletionNotifier* m_completions = new CompletionNotifier(m_settings, this);
    // Its engine work is recorded as "seedingGoal" (the goal itself stays inside the work).
    SeedingGoals* m_seedingGoals = new SeedingGoals(
        m_settings, [this](SeedingGoals::Body) { record(QStringLiteral("seedingGoal")); return true; }, this);
    // The same for the queue's work ("queue").
    DownloadQueue* m_downloadQueue = new DownloadQueue(
        m_settings, [this](DownloadQueue::Body) { record(QStringLiteral("queue")); return true; }, this);
    StayAwake* m_stayAwake = new StayAwake(m_settings, this);
};

// The folder of the fixture documents, fixed at build time.
QString testFixturePath(const QString& name);
