/*
 * Keeps the transfer list and settings that views read, and hands engine calls to a worker whose
 * answers come back through coroutines. A start brings up the engine and then polls it about once
 * a second; each answer is merged into m_torrents and its index, and signals tell what changed.
 * User operations go through m_chain one after another, and those sent by enqueue refresh the list
 * when done. Coroutines hold a QPointer and test it after a wait before touching members, since
 * the store may be gone. Operations are taken only between a successful start and the beginning of
 * stop.
 */
#include "model/store/torrent_store.h"

#include "model/store/future_answer.h"

#include "engine/engine_error.h"
#include "engine/torrent_engine.h"
#include "model/store/completion_notifier.h"
#include "model/engine_error_text.h"
#include "model/store/engine_worker.h"
#include "model/store/guarded_task.h"
#include "model/store/proxy_reachability.h"
#include "model/kelvor_error.h"
#include "model/path_names.h"
#include "model/printable_text.h"
#include "model/speed_limits_variant.h"
#include "model/status_bar_texts.h"
#include "model/store/state_import.h"
#include "platform/store_services.h"
#include "model/torrent_file_tree.h"
#include "model/store/transfer_map.h"
#include "model/store/transfer_trash.h"
#include "model/transfer_source.h"
#include "platform/platform_paths.h"
#include "platform/preference_writer.h"
#include "platform/preferences.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <set>
#include <vector>

namespace {

// importPredecessorPreferences spells out this key and the next one itself; renaming either in one
// place only would leave an imported value unread.
const QString kDownloadDirectoryKey = QStringLiteral("downloadDirectory");
const QString kSpeedLimitsKey = QStringLiteral("speedLimits");
const QString kDiskFloorKey = QStringLiteral("diskFloorBytes");

WorkDone failed(const EngineError& error)
{
    return WorkDone::failure(engineErrorText(error));
}

QString speedRangeMessage()
{
    return TorrentStore::tr("Enter a speed between 1 B/s and 2.14 GB/s.");
}

// These are the files' own indices, not positions in the list. As a set they compare with a draft
// whatever the order.
QSet<int> wantedIndices(const TorrentSnapshot& torrent)
{
    QSet<int> wanted;
    for (const TorrentFile& file : torrent.files) {
        if (file.wanted)
            wanted.insert(file.index);
    }
    return wanted;
}

// True also for a transfer that lists no files, since all_of holds on an empty list.
bool allFilesComplete(const TorrentSnapshot& torrent)
{
    return std::all_of(torrent.files.cbegin(), torrent.files.cend(),
                       [](const TorrentFile& file) { return file.completed >= file.size; });
}

} // namespace

// The goals, the queue and the network preferences get enqueue as their way to the engine, so
// their work takes its turn among the user's operations and is refused until the engine is ready.
// The services may be null, which the methods that use them test first.
TorrentStore::TorrentStore(QSettings& defaults, StoreServices* services, QObject* parent)
    : TransferStore(parent)
    , m_defaults(defaults)
    , m_services(services)
    , m_writer(std::make_unique<PreferenceWriter>(defaults))
    , m_worker(std::make_unique<EngineWorker>())
    , m_completions(new CompletionNotifier(defaults, *m_writer, this))
    , m_seedingGoals(new SeedingGoals(defaults, *m_writer, [this](SeedingGoals::Body body) { return enqueue(std::move(body)); }, this))
    , m_downloadQueue(new DownloadQueue(defaults, *m_writer, [this](DownloadQueue::Body body) { return enqueue(std::move(body)); }, this))
    , m_network(new NetworkPreferences(defaults, *m_writer, [this](NetworkPreferences::Body body) { return enqueue(std::move(body)); },
                                       services ? services->secretStore() : nullptr, this))
    , m_proxyReachability(new ProxyReachability(this))
    , m_alternativeSpeeds(new AlternativeSpeeds(defaults, *m_writer, this))
    , m_stayAwake(new StayAwake(defaults, *m_writer, this))
    , m_status(std::make_unique<StoreStatusOf<TorrentStore>>(*this))
    , m_statusMessage(tr("Starting Kelvor…"))
    , m_chain([this] { updateBusy(); })
{
    // Runs before loadPreferences, so that an imported folder and imported limits already count in
    // this run. Other settings than the standard ones, or a state directory set in the
    // environment, leave the predecessor alone.
    if (Preferences::isStandard(defaults) && !qEnvironmentVariableIsSet("KELVOR_STATE_DIRECTORY"))
        importPredecessorPreferences(defaults, Preferences::predecessorDomain());
    loadPreferences();
    // A proxy that does not answer is said in the status bar, since libtorrent says nothing of it.
    m_proxyReachability->follow(m_network->settings().proxy);
    connect(m_network, &AbstractNetworkPreferences::changed, this,
            [this] { m_proxyReachability->follow(m_network->settings().proxy); });
    // The proxy's answer can change between two polls, so the text is built again from the last
    // known engine state.
    connect(m_proxyReachability, &ProxyReachability::problemChanged, this,
            [this] { applyNetworkState(m_lastNetworkState); });
    // A switch of the pair in force (by hand or by the schedule) reaches the running engine.
    connect(m_alternativeSpeeds, &AlternativeSpeeds::changed, this, [this, inForce = limitsInForce()]() mutable {
        const SpeedLimits now = limitsInForce();
        if (now == inForce)
            return;
        inForce = now;
        if (m_isReady && !m_stopping)
            sendLimitsInForce();
    });
}

// The worker goes first (it joins its thread); coroutines still waiting on it find the store gone.
TorrentStore::~TorrentStore() = default;

void TorrentStore::loadPreferences()
{
    m_defaultDownloadDirectory =
        Preferences::readText(m_defaults, kDownloadDirectoryKey).value_or(PlatformPaths::downloads());
    const std::optional<SpeedLimits> saved =
        SpeedLimits::fromJson(Preferences::readBytes(m_defaults, kSpeedLimitsKey));
    // Limits that are absent, unreadable or out of range leave m_limits as it was built.
    if (saved && saved->isValid())
        m_limits = *saved;
    // Free space, in bytes, below which downloads wait; absent: the engine's own default.
    bool isNumber = false;
    const qint64 floor = m_defaults.value(kDiskFloorKey).toLongLong(&isNumber);
    // A saved 0 is kept as a floor of its own and passed to the engine, while an absent,
    // non-numeric or negative value leaves m_diskFloor empty.
    if (isNumber && floor >= 0)
        m_diskFloor = floor;
}

// ---- observable fields

void TorrentStore::setSelectedID(const QString& id)
{
    if (m_selectedID == id)
        return;
    m_selectedID = id;
    // Selecting changes which transfers count as shown, so the engine is told along with the
    // views.
    tellShownTransfers();
    emit selectedIDChanged();
    // selectedTorrent is looked up by this ID, so it changes whenever the ID does, without any new
    // answer from the engine.
    emit selectedTorrentChanged();
}

void TorrentStore::writePreference(const QString& key, const QVariant& value)
{
    m_writer->write(key, value);
}

void TorrentStore::setFilePickerID(const QString& id)
{
    if (m_filePickerID == id)
        return;
    m_filePickerID = id;
    tellShownTransfers();
    emit filePickerIDChanged();
}

namespace {
// How long a remote reader's interest in a transfer's files lasts after its last ask.
constexpr qint64 kFollowFilesMs = 30'000;
// At most this many transfers' file progress followed for remote readers.
constexpr qsizetype kFollowedFilesLimit = 16;
} // namespace

// Each ask renews a transfer's deadline: asked at 100,000 ms, it is followed until 130,000 ms.
// Deadlines that have passed are cleared by applyChanges, not by a timer. A request for more than
// the limit is dropped whole rather than followed in part.
void TorrentStore::followFileProgress(const QStringList& ids)
{
    if (ids.size() > kFollowedFilesLimit)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool added = false;
    for (const QString& id : ids) {
        // Tested before the insert, which would make every ID look known. Renewing a known ID
        // changes no set, so the engine need not hear of it.
        added = added || !m_followedUntil.contains(id);
        m_followedUntil.insert(id, now + kFollowFilesMs);
    }
    // Entries with the nearest deadline go first. With 14 followed and 4 new ones there are 18, so
    // two are dropped; the limit bounds what repeated asks can pile up.
    while (m_followedUntil.size() > kFollowedFilesLimit) {
        auto oldest = m_followedUntil.begin();
        for (auto it = m_followedUntil.begin(); it != m_followedUntil.end(); ++it) {
            if (it.value() < oldest.value())
                oldest = it;
        }
        m_followedUntil.erase(oldest);
    }
    if (added)
        tellShownTransfers();
}

void TorrentStore::tellShownTransfers()
{
    if (!m_isReady)
        return; // told once the engine runs
    // The whole set is sent each time, not a difference, so a transfer that is no longer shown
    // drops out by being absent. One that is both selected and open in the file picker is listed
    // once.
    std::set<std::string> shown;
    for (const QString& id : {m_selectedID, m_filePickerID}) {
        if (!id.isEmpty())
            shown.insert(id.toStdString());
    }
    for (auto it = m_followedUntil.cbegin(); it != m_followedUntil.cend(); ++it)
        shown.insert(it.key().toStdString());
    // Not an operation: it changes nothing the user sees until the next poll, and no operation
    // needs to wait for it.
    m_worker->perform<std::monostate>([shown = std::move(shown)](KLVTorrentEngine& engine) {
        engine.setShownTransfers(shown);
        return workDone();
    });
}

// The draft methods below build a complete new map and pass it here, so this one comparison
// decides whether fileDraftsChanged goes out.
void TorrentStore::setFileDrafts(const QHash<QString, QSet<int>>& drafts)
{
    if (m_fileDrafts == drafts)
        return;
    m_fileDrafts = drafts;
    emit fileDraftsChanged();
}

// An empty message clears the one shown, as a successful add does.
void TorrentStore::setErrorMessage(const QString& message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void TorrentStore::setShowAddSheet(bool show)
{
    if (m_showAddSheet == show)
        return;
    m_showAddSheet = show;
    emit showAddSheetChanged();
}

void TorrentStore::setBackgroundNote(const QString& note)
{
    if (m_backgroundNote == note)
        return;
    m_backgroundNote = note;
    emit backgroundNoteChanged();
}

// Replaces everything waiting with this one source, or with nothing when it is empty. showIncoming
// is the one that adds to the list.
void TorrentStore::setIncomingSource(const QString& source)
{
    const QStringList sources = source.isEmpty() ? QStringList() : QStringList{source};
    // Both are compared because they can differ: after "a" and then "b" were handed over, the
    // source is "b" but the list is {a, b}, and setting "b" must still cut the list to {b}.
    if (m_incomingSource == source && m_incomingSources == sources)
        return;
    m_incomingSource = source;
    m_incomingSources = sources;
    emit incomingSourceChanged();
}

void TorrentStore::setDefaultDownloadDirectory(const QString& path)
{
    // Written before the comparison, so that choosing the folder already in use saves it too.
    // Otherwise a default that came from the platform would stay unsaved after the user picked it.
    m_writer->write(kDownloadDirectoryKey, path);
    if (m_defaultDownloadDirectory == path)
        return;
    m_defaultDownloadDirectory = path;
    emit defaultDownloadDirectoryChanged();
}

int TorrentStore::diskFloorMegabytes() const
{
    // Megabytes are decimal and rounded down: 2,500,000 bytes read as 2. The cap of 1,000,000
    // keeps a huge saved value within an int, and 0 stands for no floor of the user's own.
    return m_diskFloor ? static_cast<int>(std::min<qint64>(*m_diskFloor / 1'000'000, 1'000'000)) : 0;
}

void TorrentStore::setDiskFloorMegabytes(int megabytes)
{
    megabytes = std::clamp(megabytes, 0, 1'000'000);
    // Zero means that no floor is set here, so the engine goes back to its own; it does not ask
    // for a floor of 0 bytes.
    const std::optional<qint64> floor =
        megabytes > 0 ? std::optional<qint64>(qint64(megabytes) * 1'000'000) : std::nullopt;
    if (floor == m_diskFloor)
        return;
    m_diskFloor = floor;
    // No value: the engine's own floor again.
    m_writer->write(kDiskFloorKey, floor ? QVariant(*floor) : QVariant());
    // Before the engine is ready the value is only kept and saved; startSteps passes it on.
    if (m_isReady) {
        enqueue([floor](KLVTorrentEngine& engine) {
            engine.setDiskFloor(floor ? std::optional<std::int64_t>(*floor) : std::nullopt);
            return workDone();
        });
    }
    emit diskFloorChanged();
}

void TorrentStore::setStatusMessage(const QString& message)
{
    if (m_statusMessage == message)
        return;
    m_statusMessage = message;
    emit statusMessageChanged();
}

void TorrentStore::setSavingFileSelection(bool saving)
{
    if (m_savingFileSelection == saving)
        return;
    m_savingFileSelection = saving;
    emit savingFileSelectionChanged();
}

void TorrentStore::setReady(bool ready)
{
    if (m_isReady == ready)
        return;
    m_isReady = ready;
    emit isReadyChanged();
}

void TorrentStore::setLimitsValue(const SpeedLimits& limits)
{
    if (m_limits == limits)
        return;
    m_limits = limits;
    emit limitsChanged();
}

void TorrentStore::updateBusy()
{
    // The start does not run as a link of m_chain, so it has a flag of its own.
    const bool busy = m_startUnderWay || m_chain.pending() > 0;
    if (m_isBusy == busy)
        return;
    m_isBusy = busy;
    emit isBusyChanged();
}

// The pointer leads into m_torrents and holds only until the list next changes. Code that waits,
// opens a picker or emits signals takes the copy from torrent() instead.
const TorrentSnapshot* TorrentStore::find(const QString& id) const
{
    const auto found = m_indexOf.constFind(id);
    return found == m_indexOf.cend() ? nullptr : &m_torrents.at(*found);
}

std::optional<TorrentSnapshot> TorrentStore::torrent(const QString& id) const
{
    const TorrentSnapshot* found = find(id);
    return found ? std::optional<TorrentSnapshot>(*found) : std::nullopt;
}

// The index maps an ID to a position, so it must be built again after each removal or sort. An
// append can add its single entry by hand, as applyChanges does.
void TorrentStore::indexTransfers()
{
    m_indexOf.clear();
    m_indexOf.reserve(m_torrents.size());
    for (qsizetype index = 0; index < m_torrents.size(); ++index)
        m_indexOf.insert(m_torrents.at(index).id, index);
}

std::optional<TorrentSnapshot> TorrentStore::selectedTorrent() const
{
    if (m_selectedID.isEmpty())
        return std::nullopt;
    return torrent(m_selectedID);
}

bool TorrentStore::hasActiveTransfers() const
{
    return !m_runningIDs.isEmpty();
}

// Brings both ID sets in line with one transfer's present state. An ID that find no longer knows
// leaves both sets, so m_torrents and its index must be up to date before this is called. The sets
// spare hasActiveTransfers and the stay-awake check a walk over the whole list.
void TorrentStore::noteTransfer(const QString& id)
{
    const TorrentSnapshot* torrent = find(id);
    if (torrent && isRunning(*torrent))
        m_runningIDs.insert(id);
    else
        m_runningIDs.remove(id);
    if (torrent && (torrent->state == TorrentState::downloading || torrent->state == TorrentState::metadata))
        m_downloadingIDs.insert(id);
    else
        m_downloadingIDs.remove(id);
}

QVariantMap TorrentStore::fileDraftsForViews() const
{
    QVariantMap drafts;
    for (auto it = m_fileDrafts.cbegin(); it != m_fileDrafts.cend(); ++it)
        drafts.insert(it.key(), fileDraft(it.key()));
    return drafts;
}

void TorrentStore::setFileDraftsFromViews(const QVariantMap& drafts)
{
    QHash<QString, QSet<int>> next;
    for (auto it = drafts.cbegin(); it != drafts.cend(); ++it) {
        // The lookup creates the entry even when its list is empty. An empty draft is still a
        // draft: togglePause answers it by opening the file picker.
        QSet<int>& indices = next[it.key()];
        for (const QVariant& index : it.value().toList())
            indices.insert(index.toInt());
    }
    setFileDrafts(next);
}

void TorrentStore::setFileDraft(const QString& id, const QVariantList& indices)
{
    // Works on a copy, so that setFileDrafts can compare it with the present drafts and stay
    // silent when they are equal.
    QHash<QString, QSet<int>> next = m_fileDrafts;
    QSet<int>& draft = next[id];
    draft.clear();
    for (const QVariant& index : indices)
        draft.insert(index.toInt());
    setFileDrafts(next);
}

void TorrentStore::removeFileDraft(const QString& id)
{
    if (!m_fileDrafts.contains(id))
        return;
    QHash<QString, QSet<int>> next = m_fileDrafts;
    next.remove(id);
    setFileDrafts(next);
}

QVariantList TorrentStore::fileDraft(const QString& id) const
{
    // A hash set has no fixed order; sorting gives views the same list for the same draft.
    QList<int> indices = m_fileDrafts.value(id).values();
    std::sort(indices.begin(), indices.end());
    QVariantList list;
    for (int index : indices)
        list.append(index);
    return list;
}

QVariantMap TorrentStore::limitsForViews() const
{
    // These are the user's normal limits, also while the alternative pair is the one in force.
    QVariantMap map = speedLimitsToVariant(m_limits);
    map.insert(QStringLiteral("downloadText"), m_limits.download.limitText());
    map.insert(QStringLiteral("uploadText"), m_limits.upload.limitText());
    return map;
}

QVariantMap TorrentStore::selectedTorrentForViews() const
{
    const std::optional<TorrentSnapshot> selected = selectedTorrent();
    // Leaves the files out, which transfer() includes; an empty map means that nothing is
    // selected.
    return selected ? transferMapWithoutFiles(*selected) : QVariantMap();
}

QVariantMap TorrentStore::transfer(const QString& id) const
{
    const std::optional<TorrentSnapshot> found = torrent(id);
    return found ? transferMap(*found) : QVariantMap();
}

// ---- lifecycle

void TorrentStore::start()
{
    if (m_isReady || m_starting || m_stopping)
        return;
    // Two flags with different spans: m_starting refuses a second start and falls as soon as the
    // worker has answered, while m_startUnderWay keeps the store busy until the steps after that
    // answer are done too.
    m_starting = true;
    m_startUnderWay = true;
    updateBusy();
    setStatusMessage(tr("Starting Kelvor…"));
    launch(runStart());
}

QCoro::Task<> TorrentStore::runStart()
{
    QPointer<TorrentStore> self(this);
    // An exception in the steps is reported and ends there, so the flags below are reset on that
    // way out as well.
    co_await guarded(this, &TorrentStore::reportUnexpected, startSteps());
    if (!self)
        co_return;
    // A start that failed in an unexpected way may be tried again.
    m_starting = false;
    m_startUnderWay = false;
    updateBusy();
}

QCoro::Task<> TorrentStore::startSteps()
{
    QPointer<TorrentStore> self(this);
    // Numbered when asked, not when answered, so that fetchAndApply can tell an older answer from
    // a newer one.
    const quint64 request = m_nextSnapshotRequest++;
    // The disk floor and the queue decide how each transfer joins the session, so the engine has
    // them before it restores any: judged by the defaults, a transfer held or started for one
    // poll would then wait out libtorrent's reconnect back-off.
    const WorkResult<EngineSnapshot> result = co_await answerOf(m_worker->start(
        limitsInForce(), m_network->settings(),
        [floor = m_diskFloor, queue = m_downloadQueue->startSettings()](KLVTorrentEngine& engine) {
            if (floor)
                engine.setDiskFloor(*floor);
            queue(engine);
        }));
    if (!self)
        co_return;
    m_starting = false;
    if (result.ok()) {
        // A quit that began meanwhile wins: nothing is shown and no polling starts.
        if (!m_stopping) {
            m_lastAppliedSnapshot = request;
            apply(*result.value);
            // Comes after the list, so that a view reacting to readiness finds the transfers, and
            // before the calls below, because tellShownTransfers and enqueue do nothing until the
            // store is ready.
            setReady(true);
            tellShownTransfers();
            // The floor may have been changed while the engine was starting, when
            // setDiskFloorMegabytes only saves it, so the present value is sent now.
            if (m_diskFloor) {
                enqueue([floor = *m_diskFloor](KLVTorrentEngine& engine) {
                    engine.setDiskFloor(floor);
                    return workDone();
                });
            }
            m_seedingGoals->engineStarted();
            m_downloadQueue->engineStarted();
            m_network->engineStarted();
            loadCategories();
            m_polling = true;
            // Launched, not awaited: the loop runs until the store stops, and waiting for it would
            // keep the start from ever ending and the store busy.
            launch(pollLoop());
        }
    } else if (!m_stopping) {
        // While quitting, "Saving transfers…" stays and no error is raised.
        setStatusMessage(tr("Couldn’t start Kelvor"));
        setErrorMessage(result.error);
    }
}

QCoro::Task<> TorrentStore::pollLoop()
{
    QPointer<TorrentStore> self(this);
    // A poll that throws is reported once and the next one comes as usual: a window that stopped
    // following its transfers would look frozen.
    bool reported = false;
    for (;;) {
        // Sleeps first, because the start has just applied a full snapshot. The next second begins
        // only after the previous answer was handled, so the loop never has two of its own polls
        // waiting at once.
        co_await QCoro::sleepFor(std::chrono::seconds(1));
        if (!self || m_stopping || !m_polling)
            co_return;
        std::exception_ptr failure;
        try {
            co_await fetchAndApply(false);
        } catch (...) {
            // Held until `self` has been tested, because reporting it touches the store.
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure && !reported) {
            reported = true;
            reportUnexpected(failure);
        }
    }
}

// Asks for what changed and merges it, for the poll loop and for refresh alike. The result says
// whether the engine answered, not whether anything changed or was applied.
QCoro::Task<bool> TorrentStore::fetchAndApply(bool announce)
{
    QPointer<TorrentStore> self(this);
    const quint64 request = m_nextSnapshotRequest++;
    const WorkResult<EngineChanges> result = co_await answerOf(m_worker->changes());
    if (!self)
        co_return false;
    // Once quitting has begun, "Saving transfers…" stays until the end.
    if (m_stopping)
        co_return result.ok();
    if (!result.ok()) {
        setStatusMessage(tr("Engine unavailable"));
        setErrorMessage(result.error);
        co_return false;
    }
    // Answers are applied only in the order they were asked for. If request 6 was applied first, a
    // late answer to request 5 is dropped, since it would put older values back.
    if (request > m_lastAppliedSnapshot) {
        m_lastAppliedSnapshot = request;
        applyChanges(*result.value, announce);
    }
    co_return true;
}

QCoro::Task<> TorrentStore::refresh()
{
    if (m_stopping)
        co_return;
    // What follows an operation: its views hear of it even when nothing they show changed.
    co_await fetchAndApply(true);
}

// Replaces the whole list with the start's snapshot; later answers go through applyChanges. The
// list, index and ID sets are all rebuilt before the first signal, so that a slot reading the
// store finds them in agreement.
void TorrentStore::apply(const EngineSnapshot& snapshot)
{
    // Newest first; equal times keep the snapshot's order.
    QList<TorrentSnapshot> sorted = snapshot.torrents;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TorrentSnapshot& a, const TorrentSnapshot& b) { return a.addedAt > b.addedAt; });
    // The old index is kept just to find the IDs missing from the new list, which views are told
    // as removed.
    const QHash<QString, qsizetype> before = std::exchange(m_indexOf, {});
    m_torrents = std::move(sorted);
    indexTransfers();
    // Cleared first, because noteTransfer only touches the IDs it is given and would leave those
    // of vanished transfers behind.
    m_runningIDs.clear();
    m_downloadingIDs.clear();
    QStringList changedIDs;
    changedIDs.reserve(m_torrents.size());
    for (const TorrentSnapshot& torrent : std::as_const(m_torrents)) {
        changedIDs.append(torrent.id);
        noteTransfer(torrent.id);
    }
    QStringList removedIDs;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!m_indexOf.contains(it.key()))
            removedIDs.append(it.key());
    }

    // Drafts that are applied or moot go, and so does a selection whose transfer went.
    dropSettledDrafts();
    if (!m_selectedID.isEmpty() && !find(m_selectedID))
        setSelectedID(QString());

    setRestoring(snapshot.restoring);
    // The status line depends on m_torrents and m_runningIDs, so this must follow their
    // rebuilding.
    applySessionFigures(snapshot.downloadRate, snapshot.uploadRate, snapshot.listening, snapshot.error);
    applyNetworkState(snapshot.network);
    emit torrentsChanged();
    // The last argument tells that positions may have moved, which holds for a newly built list;
    // applyChanges works it out instead.
    emit transfersChanged(changedIDs, removedIDs, true);
    emit selectedTorrentChanged();
    observeTransfers();
    emit polled();
}

void TorrentStore::observeTransfers()
{
    m_completions->observe(m_torrents);
    m_stayAwake->setDownloading(!m_downloadingIDs.isEmpty());
}

void TorrentStore::observeChanged(const QStringList& changed, const QStringList& removed)
{
    // The pointers lead into m_torrents and are good for this call only. IDs that are no longer
    // found are left out.
    QList<const TorrentSnapshot*> torrents;
    torrents.reserve(changed.size());
    for (const QString& id : changed) {
        if (const TorrentSnapshot* torrent = find(id))
            torrents.append(torrent);
    }
    m_completions->observeChanged(torrents, removed);
    m_stayAwake->setDownloading(!m_downloadingIDs.isEmpty());
}

// Merges an answer of differences in a fixed order: removals, then updates and additions, then
// sorting, then the ID sets, and signals about the list last. Removals shift positions, so the
// index is rebuilt before any change is looked up through it.
void TorrentStore::applyChanges(const EngineChanges& changes, bool announce)
{
    if (!m_followedUntil.isEmpty()) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // The engine is told only when a deadline really passed, not at every poll.
        if (m_followedUntil.removeIf([now](const auto& entry) { return entry.value() < now; }) > 0)
            tellShownTransfers();
    }
    bool reorder = false;
    bool selectedChanged = false;
    QStringList changedIDs;
    QStringList removedIDs;

    // A complete answer lists every transfer: the ones it leaves out are gone.
    QSet<QString> gone;
    if (changes.complete) {
        QSet<QString> listed;
        listed.reserve(changes.changed.size());
        for (const TransferChange& change : changes.changed)
            listed.insert(change.torrent.id);
        for (const TorrentSnapshot& torrent : std::as_const(m_torrents)) {
            if (!listed.contains(torrent.id))
                gone.insert(torrent.id);
        }
    }
    for (const QString& id : changes.removed) {
        // An ID this list never held is ignored, so views hear only of removals of transfers they
        // could have shown.
        if (m_indexOf.contains(id))
            gone.insert(id);
    }
    if (!gone.isEmpty()) {
        selectedChanged = gone.contains(m_selectedID);
        m_torrents.removeIf([&gone, &removedIDs](const TorrentSnapshot& t) {
            if (!gone.contains(t.id))
                return false;
            removedIDs.append(t.id);
            return true;
        });
        indexTransfers();
    }
    for (const TransferChange& change : changes.changed) {
        const auto found = m_indexOf.constFind(change.torrent.id);
        if (found == m_indexOf.cend()) {
            // Added at the end, where no other position moves, so one new index entry is enough.
            // The sort below then puts it in its place.
            m_torrents.append(change.torrent);
            m_indexOf.insert(change.torrent.id, m_torrents.size() - 1);
            changedIDs.append(change.torrent.id);
            reorder = true;
            selectedChanged = selectedChanged || change.torrent.id == m_selectedID;
            continue;
        }
        const TorrentSnapshot& current = m_torrents.at(*found);
        TorrentSnapshot next = change.torrent;
        // Without this an answer that brings only new figures would empty the file list already
        // shown, and would look like a change each time.
        if (!change.hasFiles) {
            next.files = current.files;
            next.about = current.about;
        }
        // A complete answer also lists transfers that did not change; they stop here and cause no
        // signal.
        if (next == current)
            continue;
        // `current` refers to the slot that is overwritten two lines below, so both comparisons
        // must come before the move.
        reorder = reorder || next.addedAt != current.addedAt;
        selectedChanged = selectedChanged || next.id == m_selectedID;
        m_torrents[*found] = std::move(next);
        changedIDs.append(change.torrent.id);
    }
    // The engine lists transfers newest first and, at equal times, by id: the order a full
    // snapshot gives them.
    if (reorder) {
        // Transfers a (time 50), b (time 90) and c (time 50) end up as b, a, c. The ID breaks
        // ties, so transfers added at the same moment keep their places from one sort to the next.
        std::stable_sort(m_torrents.begin(), m_torrents.end(), [](const TorrentSnapshot& a, const TorrentSnapshot& b) {
            if (a.addedAt != b.addedAt)
                return a.addedAt > b.addedAt;
            return a.id < b.id;
        });
        indexTransfers();
    }
    const bool changed = !changedIDs.isEmpty() || !removedIDs.isEmpty();
    // Runs after the final indexing. The removed IDs are no longer found and so leave both sets.
    for (const QString& id : std::as_const(removedIDs))
        noteTransfer(id);
    for (const QString& id : std::as_const(changedIDs))
        noteTransfer(id);

    // Not only when transfers changed: a draft edited back to the present selection since the last
    // answer is settled as well.
    dropSettledDrafts();
    if (changed) {
        if (!m_selectedID.isEmpty() && !find(m_selectedID))
            setSelectedID(QString());
    }
    setRestoring(changes.restoring);
    applySessionFigures(changes.downloadRate, changes.uploadRate, changes.listening, changes.error);
    applyNetworkState(changes.network);
    // After an operation torrentsChanged goes out regardless, but transfersChanged still needs a
    // real change, since it names the IDs concerned.
    if (changed || announce)
        emit torrentsChanged();
    if (changed)
        emit transfersChanged(changedIDs, removedIDs, reorder || !removedIDs.isEmpty());
    if (selectedChanged)
        emit selectedTorrentChanged();
    if (changed)
        observeChanged(changedIDs, removedIDs);
    emit polled();
}

void TorrentStore::setRestoring(const std::optional<RestoreProgress>& restoring)
{
    if (m_restoring == restoring)
        return;
    m_restoring = restoring;
    emit restoringChanged();
}

QString TorrentStore::restoringText() const
{
    // The leading colons are needed: inside the class the bare name means this method, not the
    // free function.
    return m_restoring ? ::restoringText(m_restoring->restored, m_restoring->total) : QString();
}

void TorrentStore::dropSettledDrafts()
{
    if (m_fileDrafts.isEmpty())
        return;
    // The loop walks the member while entries are removed from a copy, so the iterator stays
    // valid, and setFileDrafts signals at most once.
    QHash<QString, QSet<int>> drafts = m_fileDrafts;
    for (auto it = m_fileDrafts.cbegin(); it != m_fileDrafts.cend(); ++it) {
        const std::optional<TorrentSnapshot> found = torrent(it.key());
        // Three ways to be settled: the transfer is gone, there is nothing left to download, or
        // the draft equals what is wanted. A draft of files 0 and 2 goes once the engine reports
        // just those two as wanted.
        if (!found || allFilesComplete(*found) || wantedIndices(*found) == it.value())
            drafts.remove(it.key());
    }
    setFileDrafts(drafts);
}

void TorrentStore::applySessionFigures(qint64 downloadRate, qint64 uploadRate, bool listening,
                                       const std::optional<QString>& error)
{
    if (m_downloadRate != downloadRate) {
        m_downloadRate = downloadRate;
        emit downloadRateChanged();
    }
    if (m_uploadRate != uploadRate) {
        m_uploadRate = uploadRate;
        emit uploadRateChanged();
    }
    if (m_listening != listening) {
        m_listening = listening;
        emit listeningChanged();
    }

    // A persisting engine error is shown once, and again only after it cleared and returned.
    if (error && !error->isEmpty()) {
        if (m_lastEngineError != error)
            setErrorMessage(engineReportText(*error));
        m_lastEngineError = error;
    } else {
        m_lastEngineError.reset();
    }

    // The status line: what the library is doing now.
    if (m_torrents.isEmpty())
        setStatusMessage(tr("Ready for a new arrival"));
    else if (hasActiveTransfers())
        setStatusMessage(m_listening ? tr("Connected") : tr("Connecting…"));
    else
        setStatusMessage(tr("Transfers paused"));
}

void TorrentStore::applyNetworkState(const NetworkState& state)
{
    m_lastNetworkState = state;
    const QString proxyProblem = m_proxyReachability->problem();
    const bool interfaceGone = state.interfaceGone && !state.interfaceGone->isEmpty();
    // A vanished network interface outranks a proxy problem, and a proxy problem outranks what
    // there is to say about the listening port.
    const QString text = !proxyProblem.isEmpty() && !interfaceGone
        ? proxyProblem
        : networkStateText(state.listenPort, state.listenFailure, state.interfaceGone, m_network->settings().port);
    if (text == m_networkState)
        return;
    m_networkState = text;
    emit networkStateChanged();
}

// Ends the engine in order: no new work, then the queued operations, then the worker's shutdown,
// then the preferences on disk. A second call returns at once, without waiting for the first.
QCoro::Task<> TorrentStore::stop()
{
    if (m_stopping)
        co_return;
    QPointer<TorrentStore> self(this);
    // Set before the first wait, so that from here on enqueue, add and start refuse and the poll
    // loop ends. Operations already queued still run.
    m_stopping = true;
    m_polling = false;
    setRestoring(std::nullopt);
    setStatusMessage(tr("Saving transfers…"));
    // The worker answers every shutdown; whatever goes wrong on the way, quitting must end.
    const WorkDone down = co_await guarded(this, &TorrentStore::reportUnexpected, shutDownAfterQueued(), workDone());
    if (!self)
        co_return;
    if (!down.ok()) {
        // The failure is kept apart from the error message, which a later message could replace.
        m_stopFailure = down.error;
        setErrorMessage(down.error);
    }
    // The last preference changes may still be waiting to be gathered; quitting writes them now.
    m_writer->flush();
    setReady(false);
    // Sent after a failed shutdown too, so that whoever waits to quit is not left waiting.
    emit stopped();
}

QCoro::Task<WorkDone> TorrentStore::shutDownAfterQueued()
{
    QPointer<TorrentStore> self(this);
    // Operations accepted before the quit finish first; shutting the worker down ahead of them
    // would lose what the user asked for.
    co_await m_chain.queuedDone();
    if (!self)
        co_return workDone();
    // Quitting must end: the wait for the worker's answer does not rest on one signal alone.
    co_return co_await answerOf(m_worker->shutdown());
}

void TorrentStore::requestStop()
{
    launch(stop());
}

// ---- the operation chain

bool TorrentStore::enqueue(Body body, std::function<void()> completion)
{
    // On false nothing runs, and `completion` is never called. A caller that raised a flag for it
    // to lower must make sure of this state first.
    if (!m_isReady || m_stopping)
        return false;
    // The place in the chain is taken here, during the call, so operations run in the order they
    // were asked for.
    launch(runOperation(m_chain.append(), std::move(body), std::move(completion)));
    return true;
}

QCoro::Task<> TorrentStore::runOperation(OperationLink queued, Body body, std::function<void()> completion)
{
    QPointer<TorrentStore> self(this);
    // The link has ended with the steps, however they ended: the count is down when `completion`
    // runs, and the next link starts on a later turn of the event loop.
    co_await guarded(this, &TorrentStore::reportUnexpected, operationSteps(std::move(queued), std::move(body)));
    if (self && completion)
        completion();
}

QCoro::Task<> TorrentStore::operationSteps(OperationLink queued, Body body)
{
    QPointer<TorrentStore> self(this);
    // A local ends with the body of the steps, whereas a coroutine's parameter lives as long as
    // its frame; moving the link makes its end follow the work.
    OperationLink link = std::move(queued);
    co_await link.turn();
    if (!self)
        co_return;
    const WorkDone result = co_await answerOf(m_worker->perform<std::monostate>(std::move(body)));
    if (!self)
        co_return;
    // A failed operation may have done part of its work (a removal whose files stayed): the list
    // shows what is so either way.
    if (!result.ok())
        setErrorMessage(result.error);
    // Awaited while the link is still held, so the next operation begins only after the list shows
    // what this one did.
    co_await refresh();
}

void TorrentStore::reportUnexpected(const std::exception_ptr& failure)
{
    setErrorMessage(unexpectedFailureText(failure));
}

// For tasks that nobody awaits: an exception in one reaches the user as a message instead of
// vanishing with the task.
void TorrentStore::launch(QCoro::Task<> task)
{
    guarded(this, &TorrentStore::reportUnexpected, std::move(task));
}

// The strings are taken by value because the coroutine may still be waiting when the caller's own
// are gone. Unlike enqueue, a refusal here is explained to the user. An unexpected exception is
// reported and answered with false.
QCoro::Task<bool> TorrentStore::add(QString source, QString destination, bool start, bool chooseFiles, QString category)
{
    if (!m_isReady || m_stopping) {
        setErrorMessage(tr("Wait for Kelvor to finish starting."));
        co_return false;
    }
    // The link ends with addSteps, before the caller hears the answer.
    co_return co_await guarded(
        this, &TorrentStore::reportUnexpected,
        addSteps(m_chain.append(), std::move(source), std::move(destination), start, chooseFiles, std::move(category)),
        false);
}

QCoro::Task<bool> TorrentStore::addSteps(OperationLink queued, QString source, QString destination, bool start,
                                         bool chooseFiles, QString category)
{
    QPointer<TorrentStore> self(this);
    OperationLink link = std::move(queued);
    co_await link.turn();
    if (!self)
        co_return false;

    bool added = false;
    KelvorError sourceError;
    // Source and folder are examined only when the turn comes, after the operations before it, so
    // the checks see the disk as the engine will find it.
    const std::optional<TransferSource> parsed = parseTransferSource(source, &sourceError);
    const QString folder = expandedHome(destination.trimmed());
    // The default folder of a new account may not exist yet (a fresh home, a minimal desktop, a
    // server): it is made on first use. A folder the user chose is never made for them.
    if (!folder.isEmpty() && QDir::cleanPath(folder) == QDir::cleanPath(PlatformPaths::downloads())
        && !QFileInfo::exists(folder))
        QDir().mkpath(folder);
    const QFileInfo folderInfo(folder);
    // The first problem found is the one shown, the source before the folder, and in each case
    // nothing reaches the engine.
    if (!parsed) {
        setErrorMessage(sourceError.message());
    } else if (folder.isEmpty()) {
        setErrorMessage(tr("Choose a folder for this transfer."));
    } else if (!folderInfo.isDir() || !folderInfo.isWritable()) {
        setErrorMessage(tr("The download folder is unavailable or isn’t writable. Choose another folder."));
    } else {
        const bool isFile = parsed->kind == TransferSource::Kind::torrentFile;
        const std::string text = parsed->text.toStdString();
        const std::string target = folder.toStdString();
        // Three ways in: a torrent file is added stopped when files are still to be chosen; a
        // magnet link in that case goes through previewMagnet, whatever `start` says; otherwise
        // the link is added with `start` as given.
        std::function<WorkResult<QString>(KLVTorrentEngine&)> body =
            [isFile, text, target, start, chooseFiles, category = category.trimmed().toStdString()](KLVTorrentEngine& engine) {
                EngineError error;
                std::optional<std::string> id;
                if (isFile)
                    id = engine.addTorrentFile(text, target, start && !chooseFiles, &error);
                else if (chooseFiles)
                    id = engine.previewMagnet(text, target, &error);
                else
                    id = engine.addMagnet(text, target, start, &error);
                if (!id)
                    return WorkResult<QString>::failure(engineErrorText(error));
                // The transfer stands even when its category could not be written; the next
                // attempt from the context menu says why.
                if (!category.empty())
                    engine.setCategory(category, {*id});
                return WorkResult<QString>::success(QString::fromStdString(*id));
            };
        const WorkResult<QString> result = co_await answerOf(m_worker->perform<QString>(std::move(body)));
        if (!self)
            co_return false;
        if (!result.ok()) {
            setErrorMessage(result.error);
        } else {
            // Told before the refresh below, in which the notifier would otherwise meet a transfer
            // it has not heard of.
            m_completions->addedInThisRun(*result.value);
            // The folder of a successful add becomes the default for the next one; a failed add
            // leaves the default alone.
            setDefaultDownloadDirectory(folder);
            setErrorMessage(QString());
            setIncomingSource(QString());
            co_await refresh();
            if (!self)
                co_return false;
            // Selected only after the refresh, because merging an answer clears a selection whose
            // transfer is not in the list yet.
            setSelectedID(*result.value);
            if (chooseFiles)
                setFilePickerID(*result.value);
            added = true;
        }
    }
    co_return added;
}

int TorrentStore::addTransfer(const QString& source, const QString& destination, bool start, bool chooseFiles)
{
    return addTransferInCategory(source, destination, start, chooseFiles, {});
}

int TorrentStore::addTransferInCategory(const QString& source, const QString& destination, bool start,
                                        bool chooseFiles, const QString& category)
{
    // The ticket comes back in addFinished, so a view with several adds under way can tell which
    // one ended.
    const int ticket = m_nextAddTicket++;
    launch(runAddForViews(ticket, source, destination, start, chooseFiles, category));
    return ticket;
}

QCoro::Task<> TorrentStore::runAddForViews(int ticket, QString source, QString destination, bool start,
                                           bool chooseFiles, QString category)
{
    QPointer<TorrentStore> self(this);
    const bool added = co_await add(std::move(source), std::move(destination), start, chooseFiles, std::move(category));
    if (!self)
        co_return;
    // Queued, so that the caller holds its ticket before the answer arrives, even when add()
    // refused at once.
    QMetaObject::invokeMethod(this, [this, ticket, added] { emit addFinished(ticket, added); }, Qt::QueuedConnection);
}

// ---- operations

void TorrentStore::applyFileSelection(const QSet<int>& selection, const TorrentSnapshot& torrent, bool resume)
{
    // Tested here although enqueue tests it too: a refused operation never calls its completion,
    // and the saving flag raised below would stay on for good.
    if (!m_isReady || m_stopping)
        return;
    // One selection is saved at a time, and a second one is dropped rather than queued. An empty
    // selection is not sent at all.
    if (m_savingFileSelection || selection.isEmpty())
        return;
    // An unchanged selection skips selectFiles, so the call then only resumes, or does nothing.
    const bool changed = selection != wantedIndices(torrent);
    std::vector<int> indices(selection.cbegin(), selection.cend());
    std::sort(indices.begin(), indices.end());
    const std::string id = torrent.id.toStdString();
    setSavingFileSelection(true);
    QPointer<TorrentStore> self(this);
    enqueue(
        [changed, indices, id, resume](KLVTorrentEngine& engine) {
            EngineError error;
            if (changed && !engine.selectFiles(indices, id, &error))
                return failed(error);
            // Resumed only after the selection took hold, so that files the user left out do not
            // begin to download. If selecting failed, the transfer is not resumed.
            if (resume && !engine.setPaused(false, id, &error))
                return failed(error);
            return workDone();
        },
        [self] {
            if (self)
                self->setSavingFileSelection(false);
        });
}

void TorrentStore::togglePause(const TorrentSnapshot& torrent)
{
    const std::string id = torrent.id.toStdString();
    auto setPaused = [id](bool paused) {
        return [id, paused](KLVTorrentEngine& engine) {
            EngineError error;
            return engine.setPaused(paused, id, &error) ? workDone() : failed(error);
        };
    };
    // A running transfer is paused whatever its draft says; drafts matter only for resuming.
    if (isRunning(torrent)) {
        enqueue(setPaused(true));
        return;
    }
    // An unapplied draft takes effect before the transfer runs. An empty one leaves nothing to
    // download, so the file picker opens instead of a resume.
    if (const auto draft = m_fileDrafts.constFind(torrent.id); draft != m_fileDrafts.cend()) {
        if (!draft->isEmpty())
            applyFileSelection(*draft, torrent, true);
        else
            setFilePickerID(torrent.id);
        return;
    }
    enqueue(setPaused(false));
}

void TorrentStore::pauseOrResumeAll()
{
    // One running transfer is enough to make this a pause of all; only when none runs does it
    // resume.
    const bool pausing = hasActiveTransfers();
    if (!pausing) {
        // Looked for before anything is queued, so a single open draft holds back the whole resume
        // and no transfer starts alone. The first one found is opened in the file picker.
        for (const TorrentSnapshot& torrent : m_torrents) {
            if (m_fileDrafts.contains(torrent.id)) {
                setFilePickerID(torrent.id);
                setErrorMessage(tr("Apply or revert the file selection for “%1” before resuming all transfers.")
                                    .arg(printableText(torrent.name)));
                return;
            }
        }
    }
    std::vector<std::string> ids;
    for (const TorrentSnapshot& torrent : m_torrents) {
        const bool paused = torrent.state == TorrentState::paused;
        const bool error = torrent.state == TorrentState::error;
        // With one transfer downloading, one paused and one in error, pausing takes only the
        // first. Resuming takes those paused or in error, so it also tries failed transfers again.
        if (pausing ? (!paused && !error) : (paused || error))
            ids.push_back(torrent.id.toStdString());
    }
    // One engine operation with one manifest write, however many transfers (and one more while the
    // start still restores the library: pausing or resuming all holds for the transfers not listed
    // yet too).
    enqueue([ids = std::move(ids), pausing](KLVTorrentEngine& engine) {
        EngineError error;
        if (!engine.setUnrestoredPaused(pausing, &error))
            return failed(error);
        // The answer is a collection here, and an empty one means that it worked for all of them.
        return engine.setPaused(pausing, ids, &error).empty() ? workDone() : failed(error);
    });
}

void TorrentStore::remove(const TorrentSnapshot& torrent)
{
    enqueue([id = torrent.id.toStdString()](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.removeTorrent(id, &error) ? workDone() : failed(error);
    });
}

void TorrentStore::removeAndDeleteFiles(const TorrentSnapshot& torrent)
{
    // The names are taken from the snapshot beforehand, because the files are moved after the
    // transfer has left the engine.
    QStringList files;
    for (const TorrentFile& file : torrent.files)
        files.append(file.name);
    enqueue([id = torrent.id.toStdString(), savePath = torrent.savePath, files](KLVTorrentEngine& engine) {
        EngineError error;
        // Out of the library first: the engine then lets go of the files it had open.
        if (!engine.removeTorrent(id, &error))
            return failed(error);
        const TrashOutcome outcome = moveTransferDataToTrash(savePath, files);
        // Only one path is named, and the text says that the transfer itself is gone, since the
        // removal before it succeeded.
        if (!outcome.failedPath.isEmpty())
            return WorkDone::failure(
                tr("The transfer was removed, but “%1” couldn’t be moved to the trash. It is still on disk.")
                    .arg(tildeShortenedPath(outcome.failedPath, QDir::homePath())));
        return workDone();
    });
}

void TorrentStore::recheck(const TorrentSnapshot& torrent)
{
    // The notifier hears of it before the engine does, so it already knows when the recheck's
    // first figures arrive.
    m_completions->recheckRequested(torrent.id);
    enqueue([id = torrent.id.toStdString()](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.recheckTorrent(id, &error) ? workDone() : failed(error);
    });
}

void TorrentStore::moveData(const TorrentSnapshot& torrent, const QString& folder)
{
    enqueue([id = torrent.id.toStdString(), folder = folder.toStdString()](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.moveData(folder, id, &error) ? workDone() : failed(error);
    });
}

void TorrentStore::chooseMoveFolder(const QString& id)
{
    const std::optional<TorrentSnapshot> found = torrent(id);
    if (!found || !m_services)
        return;
    QPointer<TorrentStore> self(this);
    // The picker may answer much later. The callback therefore keeps the ID instead of the
    // snapshot and looks the transfer up again, doing nothing when it or the store has gone.
    m_services->pick({StoreServices::PickerKind::folder, tr("Move Here"), found->savePath, tr("Move Data")},
                     [self, id](std::optional<QString> path) {
                         if (!self || !path)
                             return;
                         if (const std::optional<TorrentSnapshot> current = self->torrent(id))
                             self->moveData(*current, *path);
                     });
}

void TorrentStore::chooseDataFolder(const QString& id)
{
    const std::optional<TorrentSnapshot> found = torrent(id);
    if (!found || !m_services)
        return;
    QPointer<TorrentStore> self(this);
    m_services->pick({StoreServices::PickerKind::folder, tr("Use This Folder"), found->savePath,
                      tr("The Data Is Already There")},
                     [self, id](std::optional<QString> path) {
                         if (!self || !path)
                             return;
                         // Tells the engine where the data already lies, where moveData asks it to
                         // carry the data over.
                         self->enqueue([id = id.toStdString(), folder = path->toStdString()](KLVTorrentEngine& engine) {
                             EngineError error;
                             return engine.useDataAt(folder, id, &error) ? workDone() : failed(error);
                         });
                     });
}

void TorrentStore::reveal(const TorrentSnapshot& torrent)
{
    if (!m_services)
        return;
    // The name goes through the same rules as a file's location, so a name such as "../x" (a
    // magnet's display name is whatever the link says) never points outside the save folder.
    const std::optional<QString> item = TorrentFileTree::fileLocation(torrent.name, torrent.savePath);
    if (item) {
        const QFileInfo info(*item);
        // exists() follows links and is false for one whose target is missing; the second test
        // lets such a link be shown too.
        if (info.exists() || info.isSymLink()) {
            m_services->revealItem(*item);
            return;
        }
    }
    m_services->openFolder(torrent.savePath);
}

void TorrentStore::revealFile(const TorrentSnapshot& torrent, int fileIndex)
{
    if (!m_services)
        return;
    // Found by its own index, not by its place in the list.
    const auto file = std::find_if(torrent.files.cbegin(), torrent.files.cend(),
                                   [fileIndex](const TorrentFile& candidate) { return candidate.index == fileIndex; });
    if (file == torrent.files.cend())
        return;
    // The location comes from the snapshot, never from the view, and only when it stays inside
    // the save folder.
    const std::optional<QString> location = TorrentFileTree::fileLocation(file->name, torrent.savePath);
    if (!location)
        return;
    // A file that is not on disk yet cannot be pointed out, so its save folder opens instead.
    const QFileInfo info(*location);
    if (info.exists() || info.isSymLink())
        m_services->revealItem(*location);
    else
        m_services->openFolder(torrent.savePath);
}

// The alternative pair replaces both directions together; the two pairs are never mixed.
// startSteps and sendLimitsInForce both read it here, so a start and a later change follow the
// same rule.
SpeedLimits TorrentStore::limitsInForce() const
{
    return m_alternativeSpeeds->enabled() ? m_alternativeSpeeds->limits() : m_limits;
}

void TorrentStore::sendLimitsInForce()
{
    const SpeedLimits limits = limitsInForce();
    const qint64 download = limits.download.bytesPerSecond();
    const qint64 upload = limits.upload.bytesPerSecond();
    enqueue([download, upload](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.setDownloadLimit(download, upload, &error) ? workDone() : failed(error);
    });
}

void TorrentStore::setLimits(const SpeedLimits& limits)
{
    if (!limits.isValid()) {
        setErrorMessage(speedRangeMessage());
        return;
    }
    // Without a running engine the new limits are dropped, neither shown nor saved.
    if (!m_isReady || m_stopping)
        return;
    setLimitsValue(limits);
    // While the alternative pair is in force this sends that pair again; the new limits are kept
    // and saved, and apply once the alternative pair is off.
    sendLimitsInForce();
    m_writer->write(kSpeedLimitsKey, limits.toJson());
}

// The overloads that take an ID serve views: they look up the present snapshot and do nothing for
// an ID that is no longer listed. They pass on a copy, so a list that changes meanwhile does no
// harm.
void TorrentStore::togglePause(const QString& id)
{
    if (const std::optional<TorrentSnapshot> found = torrent(id))
        togglePause(*found);
}

void TorrentStore::remove(const QString& id)
{
    if (const std::optional<TorrentSnapshot> found = torrent(id))
        remove(*found);
}

void TorrentStore::removeAndDeleteFiles(const QString& id)
{
    if (const std::optional<TorrentSnapshot> found = torrent(id))
        removeAndDeleteFiles(*found);
}

void TorrentStore::copyMagnetLink(const QString& id)
{
    if (!torrent(id) || !m_isReady || m_stopping)
        return;
    // Made here, not in the coroutine: GCC 12 frees a coroutine parameter captured by a lambda
    // inside the coroutine twice.
    std::function<WorkResult<QString>(KLVTorrentEngine&)> body =
        [id = id.toStdString()](KLVTorrentEngine& engine) -> WorkResult<QString> {
        EngineError error;
        const std::optional<std::string> magnet = engine.magnetLink(id, &error);
        if (!magnet)
            return WorkResult<QString>::failure(engineErrorText(error));
        return WorkResult<QString>::success(QString::fromStdString(*magnet));
    };
    // Takes its turn in the chain like other operations, but not through enqueue: the answer is a
    // text to be copied, and as nothing in the list changes no refresh follows.
    launch(copyMagnetSteps(m_chain.append(), std::move(body)));
}

QCoro::Task<> TorrentStore::copyMagnetSteps(OperationLink queued,
                                            std::function<WorkResult<QString>(KLVTorrentEngine&)> body)
{
    QPointer<TorrentStore> self(this);
    OperationLink link = std::move(queued);
    co_await link.turn();
    if (!self)
        co_return;
    const WorkResult<QString> result = co_await answerOf(m_worker->perform<QString>(std::move(body)));
    if (!self)
        co_return;
    if (!result.ok())
        setErrorMessage(result.error);
    else if (m_services)
        m_services->copyText(*result.value);
}

void TorrentStore::announceNow(const QString& id)
{
    if (!torrent(id))
        return;
    enqueue([id = id.toStdString()](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.announceNow(id, &error) ? workDone() : failed(error);
    });
}

void TorrentStore::openFolder(const QString& id)
{
    const std::optional<TorrentSnapshot> found = torrent(id);
    if (!found || !m_services)
        return;
    // As for reveal: the name cannot point outside the download folder.
    const std::optional<QString> item = TorrentFileTree::fileLocation(found->name, found->savePath);
    // Opens the transfer's own folder when its name is a folder on disk; for a single file, or
    // before anything was written, the save folder opens.
    if (item && QFileInfo(*item).isDir())
        m_services->openFolder(*item);
    else
        m_services->openFolder(found->savePath);
}

void TorrentStore::recheck(const QString& id)
{
    if (const std::optional<TorrentSnapshot> found = torrent(id))
        recheck(*found);
}

void TorrentStore::downloadAgain(const QString& id)
{
    if (!torrent(id))
        return;
    enqueue([id = id.toStdString()](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.downloadAgain(id, &error) ? workDone() : failed(error);
    });
}

void TorrentStore::setTransferLimits(const QString& id, qint64 download, qint64 upload)
{
    if (!torrent(id))
        return;
    // The values go to the engine as they come; if it refuses them, its error becomes the message
    // shown.
    enqueue([id = id.toStdString(), download, upload](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.setTransferLimits(download, upload, id, &error) ? workDone() : failed(error);
    });
}

void TorrentStore::reveal(const QString& id)
{
    if (const std::optional<TorrentSnapshot> found = torrent(id))
        reveal(*found);
}

void TorrentStore::revealFile(const QString& id, int fileIndex)
{
    if (const std::optional<TorrentSnapshot> found = torrent(id))
        revealFile(*found, fileIndex);
}

void TorrentStore::applyFileSelection(const QVariantList& indices, const QString& id, bool resume)
{
    const std::optional<TorrentSnapshot> found = torrent(id);
    if (!found)
        return;
    // A set drops repeated indices, and an empty list ends in applyFileSelection without reaching
    // the engine.
    QSet<int> selection;
    for (const QVariant& index : indices)
        selection.insert(index.toInt());
    applyFileSelection(selection, *found, resume);
}

void TorrentStore::setLimits(const QVariantMap& limits)
{
    // A malformed map is refused like an out-of-range speed.
    if (const std::optional<SpeedLimits> parsed = speedLimitsFromVariant(limits))
        setLimits(*parsed);
    else
        setErrorMessage(speedRangeMessage());
}

void TorrentStore::presentAddSheet()
{
    // Cleared before the sheet shows, so that it does not open with an old source or an old error.
    setIncomingSource(QString());
    setErrorMessage(QString());
    setShowAddSheet(true);
}

void TorrentStore::chooseTorrentFile()
{
    if (!m_services)
        return;
    QPointer<TorrentStore> self(this);
    m_services->pick({StoreServices::PickerKind::torrentFile, tr("Choose torrent"), QString(), QString()},
                     [self](std::optional<QString> path) {
                         if (self && path)
                             self->openIncoming(QUrl::fromLocalFile(*path));
                     });
}

void TorrentStore::chooseDownloadDirectory()
{
    if (!m_services)
        return;
    QPointer<TorrentStore> self(this);
    m_services->pick({StoreServices::PickerKind::folder, tr("Choose folder"), m_defaultDownloadDirectory, QString()},
                     [self](std::optional<QString> path) {
                         if (self && path)
                             self->setDefaultDownloadDirectory(*path);
                     });
}

void TorrentStore::openIncoming(const QUrl& url)
{
    // Local files and magnet links are taken, and any other scheme is silently ignored. The link
    // stays fully encoded: a "%26" in a name decoded to "&" would split that name into two
    // parameters.
    if (url.isLocalFile())
        showIncoming(url.toLocalFile());
    else if (url.scheme().toLower() == QLatin1String("magnet"))
        showIncoming(url.toString(QUrl::FullyEncoded));
}

void TorrentStore::openIncomingText(const QString& handedOver)
{
    const QString text = trimmedSourceText(handedOver);
    // A "file:" address goes through QUrl, which turns it into a plain path. Magnet links and
    // absolute paths are used as they stand; anything else, a relative path included, is dropped.
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        openIncoming(QUrl(text));
    else if (text.startsWith(QLatin1String("magnet:"), Qt::CaseInsensitive) || QDir::isAbsolutePath(text))
        showIncoming(text);
}

void TorrentStore::showIncoming(const QString& text)
{
    // Several handed over at once (files opened together, a launch with many arguments) all wait
    // for the sheet, which takes them in turn.
    if (m_showAddSheet && !m_incomingSources.isEmpty()) {
        // A source already waiting is not listed twice. After "a" and then "b", the list is {a, b}
        // in order of arrival, while m_incomingSource holds the latest, "b".
        if (!m_incomingSources.contains(text)) {
            m_incomingSources.append(text);
            m_incomingSource = text;
            emit incomingSourceChanged();
        }
    } else {
        setIncomingSource(text);
    }
    // The source is in place before the sheet is shown, and an error left from earlier does not
    // appear beside it.
    setErrorMessage(QString());
    setShowAddSheet(true);
    if (m_services)
        m_services->bringToFront();
}
