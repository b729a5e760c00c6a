// The views that read a store's transfers follow any TransferStore: this one is made here, and the
// test program links the views and the model's values only, neither the store nor the engine.
#include "model/transfer_store.h"
#include "model/views/detail_shelf/detail_shelf_presenter.h"
#include "model/views/main_window/visible_transfers_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Publishes the transfers it is given and answers everything else with nothing.
class PublishingStore : public TransferStore {
public:
    void publish(const QStringList& names)
    {
        m_torrents.clear();
        for (const QString& name : names) {
            TorrentSnapshot torrent;
            torrent.id = QStringLiteral("id-") + name;
            torrent.name = name;
            m_torrents.append(torrent);
        }
        emit torrentsChanged();
    }

    const QList<TorrentSnapshot>& torrents() const override { return m_torrents; }
    const QString& selectedID() const override { return m_none; }
    void setSelectedID(const QString&) override { }
    const QString& filePickerID() const override { return m_none; }
    void setFilePickerID(const QString&) override { }
    QVariantMap fileDraftsForViews() const override { return {}; }
    void setFileDraftsFromViews(const QVariantMap&) override { }
    bool savingFileSelection() const override { return false; }
    bool isReady() const override { return true; }
    const QString& statusMessage() const override { return m_none; }
    const QString& errorMessage() const override { return m_none; }
    void setErrorMessage(const QString&) override { }
    bool showAddSheet() const override { return false; }
    void setShowAddSheet(bool) override { }
    const QString& incomingSource() const override { return m_none; }
    void setIncomingSource(const QString&) override { }
    const QStringList& incomingSources() const override { return m_noSources; }
    const QString& backgroundNote() const override { return m_none; }
    void setBackgroundNote(const QString&) override { }
    QVariantMap limitsForViews() const override { return {}; }
    const QString& defaultDownloadDirectory() const override { return m_none; }
    void setDefaultDownloadDirectory(const QString&) override { }
    int diskFloorMegabytes() const override { return 0; }
    void setDiskFloorMegabytes(int) override { }
    bool isBusy() const override { return false; }
    qint64 downloadRate() const override { return 0; }
    qint64 uploadRate() const override { return 0; }
    bool listening() const override { return true; }
    QString networkState() const override { return {}; }
    QString restoringText() const override { return {}; }
    QVariantMap selectedTorrentForViews() const override { return {}; }
    bool hasActiveTransfers() const override { return false; }
    AbstractCompletionNotifier* completions() const override { return nullptr; }
    AbstractSeedingGoals* seedingGoals() const override { return nullptr; }
    AbstractDownloadQueue* downloadQueue() const override { return nullptr; }
    AbstractAlternativeSpeeds* alternativeSpeeds() const override { return nullptr; }
    AbstractStayAwake* stayAwake() const override { return nullptr; }
    void start() override { }
    void requestStop() override { }
    void togglePause(const QString&) override { }
    void remove(const QString&) override { }
    void removeAndDeleteFiles(const QString&) override { }
    void copyMagnetLink(const QString&) override { }
    void announceNow(const QString&) override { }
    void openFolder(const QString&) override { }
    void recheck(const QString&) override { }
    void downloadAgain(const QString&) override { }
    void chooseDataFolder(const QString&) override { }
    void chooseMoveFolder(const QString&) override { }
    void reveal(const QString&) override { }
    void revealFile(const QString&, int) override { }
    void applyFileSelection(const QVariantList&, const QString&, bool) override { }
    void setLimits(const QVariantMap&) override { }
    void setTransferLimits(const QString&, qint64, qint64) override { }
    int addTransfer(const QString&, const QString&, bool, bool) override { return 0; }
    QVariantMap categoriesForViews() const override { return {}; }
    QVariantMap categoryGoalsForViews() const override { return {}; }
    void setCategoryGoal(const QString&, const QString&, double, int, bool) override { }
    void setPausedMany(const QStringList&, bool) override { }
    void recheckMany(const QStringList&) override { }
    void setTransferLimitsMany(const QStringList&, qint64, qint64) override { }
    void removeMany(const QStringList&) override { }
    void chooseMoveFolderMany(const QStringList&) override { }
    void setCategory(const QStringList&, const QString&, bool) override { }
    void addTags(const QStringList&, const QStringList&) override { }
    void removeTags(const QStringList&, const QStringList&) override { }
    void setCategoryFolder(const QString&, const QString&) override { }
    void removeCategory(const QString&) override { }
    QVariant viewPreference(const QString&, const QVariant& fallback) const override { return fallback; }
    void setViewPreference(const QString&, const QVariant&) override { }
    int addTransferInCategory(const QString&, const QString&, bool, bool, const QString&) override { return 0; }
    void pauseOrResumeAll() override { }
    void presentAddSheet() override { }
    void chooseTorrentFile() override { }
    void chooseDownloadDirectory() override { }
    void openIncoming(const QUrl&) override { }
    void openIncomingText(const QString&) override { }
    void setFileDraft(const QString&, const QVariantList&) override { }
    void removeFileDraft(const QString&) override { }
    bool hasFileDraft(const QString&) const override { return false; }
    QVariantList fileDraft(const QString&) const override { return {}; }
    QVariantMap transfer(const QString&) const override { return {}; }

private:
    QList<TorrentSnapshot> m_torrents;
    QString m_none;
    QStringList m_noSources;
};

} // namespace

// Each follows the store it was last given: its transfers at once and with every publication, none
// of the previous store's, and no store once that one is gone.
TEST(StoreFollowingTest, viewsFollowTheStoreTheyAreGivenAndOnlyThatOne)
{
    auto first = std::make_unique<PublishingStore>();
    auto second = std::make_unique<PublishingStore>();
    VisibleTransfersModel list;
    DetailShelfPresenter shelf;
    shelf.setTransferID(QStringLiteral("id-beta"));
    first->publish({"alpha", "beta"});

    QSignalSpy listStores(&list, &VisibleTransfersModel::storeChanged);
    list.setStore(first.get());
    shelf.setStore(first.get());
    EXPECT_EQ(list.ids(), QStringList({"id-alpha", "id-beta"}));
    EXPECT_EQ(shelf.name(), "beta");
    list.setStore(first.get());
    EXPECT_EQ(listStores.count(), 1);

    first->publish({"gamma"});
    EXPECT_EQ(list.ids(), QStringList({"id-gamma"}));
    EXPECT_FALSE(shelf.exists());

    list.setStore(second.get());
    shelf.setStore(second.get());
    EXPECT_TRUE(list.ids().isEmpty());
    first->publish({"beta"});
    EXPECT_TRUE(list.ids().isEmpty());
    EXPECT_FALSE(shelf.exists());
    second->publish({"beta", "delta"});
    EXPECT_EQ(list.ids(), QStringList({"id-beta", "id-delta"}));
    EXPECT_EQ(shelf.name(), "beta");

    second.reset();
    EXPECT_EQ(list.store(), nullptr);
    EXPECT_EQ(shelf.store(), nullptr);
}
