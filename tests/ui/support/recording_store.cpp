/*
 * Plays the transfer store for view tests: it keeps what the views read, and turns what they ask
 * for into lines of text. Snapshots come in through testApplyDocument() or testApplyFixture(), are
 * decoded, and reach testApply(), which replaces the transfers and emits the signals. Operations
 * on transfers go to record() and leave the list alone, so a test that wants to see their effect
 * applies another snapshot. Adding hands out a ticket, which the test later settles with
 * testFinishAdd(). Drafts, categories and plain properties do change at once.
 */
#include "tests/ui/support/recording_store.h"

#include "model/status_bar_texts.h"

#include "model/snapshot_decoder.h"
#include "model/speed_limits_variant.h"
#include "model/store/transfer_map.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace {

// The unit goes out as its raw value, not as the enum, so that views can read it from the map.
QVariantMap limitMap(const SpeedLimit& limit)
{
    return {{QStringLiteral("enabled"), limit.enabled},
            {QStringLiteral("value"), limit.value},
            {QStringLiteral("unit"), speedUnitRawValue(limit.unit)}};
}

// Gives one comma-separated field for a recorded call: indices 0, 2 and 5 become "0,2,5", and an
// empty list an empty field.
QString joined(const QVariantList& values)
{
    QStringList texts;
    for (const QVariant& value : values)
        texts.append(value.toString());
    return texts.join(QLatin1Char(','));
}

}   // namespace

QString testFixturePath(const QString& name)
{
    // The folder macro has to be a string literal, as it is joined to the "/" at compile time. The
    // name comes without its .json ending.
    return QStringLiteral(KELVOR_UI_FIXTURES_DIR "/") + name + QStringLiteral(".json");
}

RecordingStore::RecordingStore(QObject* parent)
    : TransferStore(parent)
{
}

RecordingStore::~RecordingStore() = default;

void RecordingStore::record(const QString& call)
{
    // Appended before the signal, so a handler that reads testCalls() finds the new entry last.
    m_calls.append(call);
    emit testCallsChanged();
}

// The selected transfer is looked up by this id on each read, so both signals belong to one
// change. The id need not be in the list; the lookup then gives an empty map.
void RecordingStore::setSelectedID(const QString& id)
{
    if (id == m_selectedID)
        return;
    m_selectedID = id;
    emit selectedIDChanged();
    emit selectedTorrentChanged();
}

void RecordingStore::setFilePickerID(const QString& id)
{
    if (id == m_filePickerID)
        return;
    m_filePickerID = id;
    emit filePickerIDChanged();
}

// Replaces the drafts of all transfers at once and is not recorded, unlike setFileDraft(), which
// records and changes a single one.
void RecordingStore::setFileDraftsFromViews(const QVariantMap& drafts)
{
    if (drafts == m_fileDrafts)
        return;
    m_fileDrafts = drafts;
    emit fileDraftsChanged();
}

void RecordingStore::setErrorMessage(const QString& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void RecordingStore::setShowAddSheet(bool show)
{
    if (show == m_showAddSheet)
        return;
    m_showAddSheet = show;
    emit showAddSheetChanged();
}

void RecordingStore::setIncomingSource(const QString& source)
{
    const QStringList sources = source.isEmpty() ? QStringList() : QStringList{source};
    // The list is compared too, because the current source may be one of several. With a and b
    // waiting and b current, setting b again still has to cut the list down to b alone.
    if (source == m_incomingSource && sources == m_incomingSources)
        return;
    m_incomingSource = source;
    m_incomingSources = sources;
    emit incomingSourceChanged();
}

void RecordingStore::testHandOver(const QString& source)
{
    // With the sheet closed or nothing waiting, the source starts a new list and replaces
    // leftovers. It is set before the sheet is shown, so a handler of showAddSheetChanged already
    // finds it.
    if (!m_showAddSheet || m_incomingSources.isEmpty()) {
        setIncomingSource(source);
        setShowAddSheet(true);
        return;
    }
    // A source already waiting is ignored and does not become current again: handing over a, b, a
    // leaves the list a, b with b current.
    if (m_incomingSources.contains(source))
        return;
    m_incomingSources.append(source);
    m_incomingSource = source;
    emit incomingSourceChanged();
}

QVariantMap RecordingStore::limitsForViews() const
{
    return {{QStringLiteral("download"), limitMap(m_limits.download)},
            {QStringLiteral("upload"), limitMap(m_limits.upload)},
            {QStringLiteral("downloadText"), m_limits.download.limitText()},
            {QStringLiteral("uploadText"), m_limits.upload.limitText()}};
}

void RecordingStore::setDefaultDownloadDirectory(const QString& path)
{
    if (path == m_defaultDownloadDirectory)
        return;
    m_defaultDownloadDirectory = path;
    emit defaultDownloadDirectoryChanged();
}

QVariantMap RecordingStore::selectedTorrentForViews() const
{
    return transfer(m_selectedID);
}

bool RecordingStore::hasActiveTransfers() const
{
    // An empty list counts as not active.
    return std::any_of(m_torrents.cbegin(), m_torrents.cend(),
                       [](const TorrentSnapshot& torrent) { return isRunning(torrent); });
}

// From here to reveal(), the text is the method's name, followed by a colon and the id where there
// is one. Tests compare it literally, so a change of wording breaks them.
void RecordingStore::start() { record(QStringLiteral("start")); }
void RecordingStore::requestStop() { record(QStringLiteral("requestStop")); }
void RecordingStore::togglePause(const QString& id) { record(QStringLiteral("togglePause:") + id); }
void RecordingStore::remove(const QString& id) { record(QStringLiteral("remove:") + id); }
void RecordingStore::recheck(const QString& id) { record(QStringLiteral("recheck:") + id); }
void RecordingStore::downloadAgain(const QString& id) { record(QStringLiteral("downloadAgain:") + id); }
void RecordingStore::chooseDataFolder(const QString& id) { record(QStringLiteral("chooseDataFolder:") + id); }
void RecordingStore::chooseMoveFolder(const QString& id) { record(QStringLiteral("chooseMoveFolder:") + id); }
void RecordingStore::reveal(const QString& id) { record(QStringLiteral("reveal:") + id); }
// Ids are joined with commas into one field: a and b paused give "setPausedMany:a,b:true".
void RecordingStore::setPausedMany(const QStringList& ids, bool paused)
{
    record(QStringLiteral("setPausedMany:%1:%2").arg(ids.join(u','), paused ? u"true" : u"false"));
}

void RecordingStore::recheckMany(const QStringList& ids)
{
    record(QStringLiteral("recheckMany:") + ids.join(u','));
}

void RecordingStore::setTransferLimitsMany(const QStringList& ids, qint64 download, qint64 upload)
{
    // The limits are written as plain numbers in the order download, upload:
    // "setTransferLimitsMany:a,b:1000:500".
    record(QStringLiteral("setTransferLimitsMany:%1:%2:%3").arg(ids.join(u',')).arg(download).arg(upload));
}

void RecordingStore::removeMany(const QStringList& ids)
{
    record(QStringLiteral("removeMany:") + ids.join(u','));
}

void RecordingStore::chooseMoveFolderMany(const QStringList& ids)
{
    record(QStringLiteral("chooseMoveFolderMany:") + ids.join(u','));
}

// Only recorded: the transfers keep the category their snapshot gave them, and m_categories, which
// holds the folders by name, is not touched. The last field is "move" or "stay".
void RecordingStore::setCategory(const QStringList& ids, const QString& category, bool moveData)
{
    record(QStringLiteral("setCategory:%1:%2:%3").arg(ids.join(u','), category, moveData ? u"move" : u"stay"));
}

void RecordingStore::addTags(const QStringList& ids, const QStringList& tags)
{
    record(QStringLiteral("addTags:%1:%2").arg(ids.join(u','), tags.join(u',')));
}

void RecordingStore::removeTags(const QStringList& ids, const QStringList& tags)
{
    record(QStringLiteral("removeTags:%1:%2").arg(ids.join(u','), tags.join(u',')));
}

void RecordingStore::setCategoryFolder(const QString& name, const QString& folder)
{
    // The map changes before the call is recorded, so a handler of testCallsChanged already sees
    // the new folder. An existing name gets its folder replaced.
    m_categories.insert(name, folder);
    record(QStringLiteral("setCategoryFolder:%1:%2").arg(name, folder));
    emit categoriesChanged();
}

void RecordingStore::removeCategory(const QString& name)
{
    m_categories.remove(name);
    record(QStringLiteral("removeCategory:") + name);
    emit categoriesChanged();
}

void RecordingStore::setCategoryGoal(const QString& name, const QString& kind, double ratio, int minutes,
                                     bool removeWhenMet)
{
    // All arguments are written, including the one the kind does not use, and the flag appears as
    // 1 or 0: "setCategoryGoal:films:ratio:1.5:0:1".
    record(QStringLiteral("setCategoryGoal:%1:%2:%3:%4:%5").arg(name, kind).arg(ratio).arg(minutes).arg(removeWhenMet));
    // The stored goal packs kind and number into one text: a ratio of 1.5 becomes "ratio:1.5" and
    // 90 minutes "time:90". Another kind is stored as it stands, without a number.
    const QString key = kind == "ratio" ? QStringLiteral("ratio:%1").arg(ratio)
                      : kind == "time"  ? QStringLiteral("time:%1").arg(minutes)
                                        : kind;
    m_categoryGoals.insert(name, QVariantMap{{"goal", key}, {"remove", removeWhenMet}});
    emit categoriesChanged();
}

void RecordingStore::setViewPreference(const QString& key, const QVariant& value)
{
    // Neither recorded nor signalled; viewPreference() returns the value on its next call.
    m_viewPreferences.insert(key, value);
}

void RecordingStore::setTransferLimits(const QString& id, qint64 download, qint64 upload)
{
    record(QStringLiteral("setTransferLimits:%1:%2:%3").arg(id).arg(download).arg(upload));
}
void RecordingStore::revealFile(const QString& id, int fileIndex)
{
    record(QStringLiteral("revealFile:%1:%2").arg(id).arg(fileIndex));
}

void RecordingStore::applyFileSelection(const QVariantList& indices, const QString& id, bool resume)
{
    // The id is written first although it is the second parameter:
    // "applyFileSelection:t1:0,2:resume".
    record(QStringLiteral("applyFileSelection:%1:%2:%3").arg(id, joined(indices), resume ? "resume" : "keep"));
}

void RecordingStore::setLimits(const QVariantMap& limits)
{
    // Recorded as compact JSON, whose keys come out sorted, so the text does not depend on the
    // order in which a view filled the map. The limits in force stay until testSetLimits().
    record(QStringLiteral("setLimits:") + QString::fromUtf8(QJsonDocument::fromVariant(limits).toJson(QJsonDocument::Compact)));
}

int RecordingStore::addTransfer(const QString& source, const QString& destination, bool start, bool chooseFiles)
{
    record(QStringLiteral("addTransfer:%1:%2:%3:%4").arg(source, destination, start ? "start" : "paused",
                                                         chooseFiles ? "choose" : "all"));
    // Tickets count up from 1 and share one counter with addTransferInCategory(), so no two adds
    // get the same number. The test passes the ticket to testFinishAdd() to answer the add.
    return m_nextTicket++;
}

int RecordingStore::addTransferInCategory(const QString& source, const QString& destination, bool start,
                                          bool chooseFiles, const QString& category)
{
    // Without a category the call is handed on, so it is recorded once, in the four-field form,
    // and takes one ticket. With one, the category is added as a fifth field.
    if (category.isEmpty())
        return addTransfer(source, destination, start, chooseFiles);
    record(QStringLiteral("addTransfer:%1:%2:%3:%4:%5").arg(source, destination, start ? "start" : "paused",
                                                            chooseFiles ? "choose" : "all", category));
    return m_nextTicket++;
}

void RecordingStore::pauseOrResumeAll() { record(QStringLiteral("pauseOrResumeAll")); }
// Only the request is noted; the sheet's own flag changes through setShowAddSheet() or
// testHandOver().
void RecordingStore::presentAddSheet() { record(QStringLiteral("presentAddSheet")); }
void RecordingStore::chooseTorrentFile() { record(QStringLiteral("chooseTorrentFile")); }
void RecordingStore::chooseDownloadDirectory() { record(QStringLiteral("chooseDownloadDirectory")); }
void RecordingStore::removeAndDeleteFiles(const QString& id) { record(QStringLiteral("removeAndDeleteFiles:") + id); }
void RecordingStore::copyMagnetLink(const QString& id) { record(QStringLiteral("copyMagnetLink:") + id); }
void RecordingStore::announceNow(const QString& id) { record(QStringLiteral("announceNow:") + id); }
void RecordingStore::openFolder(const QString& id) { record(QStringLiteral("openFolder:") + id); }
// Leaves the incoming sources as they are; testHandOver() is what puts a source into the sheet.
void RecordingStore::openIncoming(const QUrl& url) { record(QStringLiteral("openIncoming:") + url.toString()); }
void RecordingStore::openIncomingText(const QString& text) { record(QStringLiteral("openIncomingText:") + text); }

void RecordingStore::setFileDraft(const QString& id, const QVariantList& indices)
{
    record(QStringLiteral("setFileDraft:%1:%2").arg(id, joined(indices)));
    // An empty list is still a draft: hasFileDraft() then says true, while fileDraft() returns the
    // same empty list as for an unknown id.
    m_fileDrafts.insert(id, indices);
    emit fileDraftsChanged();
}

void RecordingStore::removeFileDraft(const QString& id)
{
    record(QStringLiteral("removeFileDraft:") + id);
    // The request is recorded in either case, but views are told only when a draft was really
    // there.
    if (m_fileDrafts.remove(id) > 0)
        emit fileDraftsChanged();
}

QVariantList RecordingStore::fileDraft(const QString& id) const
{
    return m_fileDrafts.value(id).toList();
}

// The pointer leads into m_torrents and holds only until the next testApply() replaces the list.
// An unknown id gives null, which callers have to check, as transfer() does.
const TorrentSnapshot* RecordingStore::find(const QString& id) const
{
    for (const TorrentSnapshot& torrent : m_torrents) {
        if (torrent.id == id)
            return &torrent;
    }
    return nullptr;
}

QVariantMap RecordingStore::transfer(const QString& id) const
{
    const TorrentSnapshot* torrent = find(id);
    return torrent ? transferMap(*torrent) : QVariantMap();
}

void RecordingStore::testClearCalls()
{
    m_calls.clear();
    emit testCallsChanged();
}

void RecordingStore::testApply(const EngineSnapshot& snapshot)
{
    // Collected while m_torrents still holds the old list; after the assignment below, the ids
    // that went away could not be found. Going from a, b to b, c gives a as removed.
    QStringList removed;
    for (const TorrentSnapshot& torrent : std::as_const(m_torrents)) {
        if (std::none_of(snapshot.torrents.cbegin(), snapshot.torrents.cend(),
                         [&torrent](const TorrentSnapshot& next) { return next.id == torrent.id; }))
            removed.append(torrent.id);
    }
    m_torrents = snapshot.torrents;
    // Newest first. The sort is stable, so transfers added at the same time keep the order of the
    // snapshot.
    std::stable_sort(m_torrents.begin(), m_torrents.end(),
                     [](const TorrentSnapshot& a, const TorrentSnapshot& b) { return a.addedAt > b.addedAt; });
    // Rates, listening and the restoring text signal only when they differ. The transfers are
    // already replaced by then, so a handler reads the new list.
    if (m_downloadRate != snapshot.downloadRate) {
        m_downloadRate = snapshot.downloadRate;
        emit downloadRateChanged();
    }
    if (m_uploadRate != snapshot.uploadRate) {
        m_uploadRate = snapshot.uploadRate;
        emit uploadRateChanged();
    }
    if (m_listening != snapshot.listening) {
        m_listening = snapshot.listening;
        emit listeningChanged();
    }
    // The store's text for the same progress.
    const QString restoring =
        snapshot.restoring ? ::restoringText(snapshot.restoring->restored, snapshot.restoring->total) : QString();
    if (m_restoringText != restoring) {
        m_restoringText = restoring;
        emit restoringChanged();
    }
    // Each transfer now in the list is named, whether or not its values differ, in the sorted
    // order.
    QStringList changed;
    for (const TorrentSnapshot& torrent : std::as_const(m_torrents))
        changed.append(torrent.id);
    emit torrentsChanged();
    emit transfersChanged(changed, removed, true);
    // Sent on each apply, since the selected transfer's values may be new. The selected id stays
    // even when its transfer is gone, and the views then get an empty map.
    emit selectedTorrentChanged();
}

bool RecordingStore::testApplyDocument(const QByteArray& json)
{
    // The view only borrows the bytes, so json has to outlive the decoding. A document that does
    // not decode leaves the store as it was.
    const std::optional<EngineSnapshot> snapshot = decodeEngineSnapshot(std::string_view(json.constData(), json.size()));
    if (!snapshot)
        return false;
    testApply(*snapshot);
    return true;
}

bool RecordingStore::testApplyFixture(const QString& name, const QString& letters)
{
    QFile file(testFixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray json = file.readAll();
    std::optional<EngineSnapshot> snapshot = decodeEngineSnapshot(std::string_view(json.constData(), json.size()));
    if (!snapshot)
        return false;
    if (!letters.isEmpty()) {
        snapshot->torrents.removeIf([&](const TorrentSnapshot& torrent) {
            // The empty test comes first because front() needs at least one character. Letters
            // "ab" keep a1 and b2 and drop c3; the document's rates are passed on unfiltered.
            return torrent.id.isEmpty() || !letters.contains(torrent.id.front());
        });
    }
    testApply(*snapshot);
    return true;
}

void RecordingStore::testClearTransfers()
{
    testApply(EngineSnapshot{});
}

// Each value signals on its own as it is stored, so a handler of isReadyChanged still reads the
// old busy flag and message.
void RecordingStore::testSetReady(bool ready, bool busy, const QString& statusMessage)
{
    if (m_isReady != ready) {
        m_isReady = ready;
        emit isReadyChanged();
    }
    if (m_isBusy != busy) {
        m_isBusy = busy;
        emit isBusyChanged();
    }
    if (m_statusMessage != statusMessage) {
        m_statusMessage = statusMessage;
        emit statusMessageChanged();
    }
}

void RecordingStore::testSetSavingFileSelection(bool saving)
{
    if (m_savingFileSelection == saving)
        return;
    m_savingFileSelection = saving;
    emit savingFileSelectionChanged();
}

void RecordingStore::testSetLimits(const QVariantMap& limits)
{
    const std::optional<SpeedLimits> parsed = speedLimitsFromVariant(limits);
    // Equal limits are dropped as well, so limitsChanged means a real difference.
    if (!parsed || *parsed == m_limits)
        return;
    m_limits = *parsed;
    emit limitsChanged();
}

void RecordingStore::testSetNetwork(bool listening, qint64 downloadRate, qint64 uploadRate)
{
    // Goes through testApply() with the present transfers, so none is removed but the transfer
    // signals are sent too. The fresh snapshot has no restore progress, which empties the
    // restoring text.
    EngineSnapshot snapshot;
    snapshot.torrents = m_torrents;
    snapshot.listening = listening;
    snapshot.downloadRate = downloadRate;
    snapshot.uploadRate = uploadRate;
    testApply(snapshot);
}

void RecordingStore::testFinishAdd(int ticket, bool success, const QString& message)
{
    // The outcome is stored before addFinished, so a handler finds it in place. After a failure
    // the incoming sources stay for another try; the sheet's flag is not changed in either case.
    if (success) {
        setErrorMessage(QString());
        setIncomingSource(QString());
    } else {
        setErrorMessage(message);
    }
    emit addFinished(ticket, success);
}
