/*
 * Keeps the detail data of one chosen transfer and the rate histories of all that move, fed by the
 * store's polls. Each poll adds rate samples first and then, if an open section needs engine data,
 * starts fetch(), which runs a job on the store's worker, decodes its JSON there and applies the
 * result back on this object. m_fetching lets one request out at a time, and an answer whose id is
 * no longer the chosen one is dropped. User actions go through act(), which asks for fresh details
 * after a success.
 */
#include "model/store/transfer_details.h"

#include "engine/torrent_engine.h"
#include "model/engine_error_text.h"
#include "model/store/engine_worker.h"
#include "model/store/guarded_task.h"
#include "model/store/torrent_store.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <qcoro/qcorofuture.h>

#include <utility>

namespace {

// Reads leniently: a missing or mistyped field becomes an empty string or zero, and an entry that
// is no object still gives a row.
QList<PeerRow> peersFrom(const QJsonArray& array)
{
    QList<PeerRow> peers;
    peers.reserve(array.size());
    for (const QJsonValue& value : array) {
        const QJsonObject peer = value.toObject();
        PeerRow row;
        row.id = peer.value(QLatin1String("address")).toString();
        row.client = peer.value(QLatin1String("client")).toString();
        row.kind = peer.value(QLatin1String("kind")).toString();
        for (const QJsonValue& flag : peer.value(QLatin1String("flags")).toArray())
            row.flags << flag.toString();
        row.downloadRate = peer.value(QLatin1String("downloadRate")).toInteger();
        row.uploadRate = peer.value(QLatin1String("uploadRate")).toInteger();
        row.progress = peer.value(QLatin1String("progress")).toDouble();
        peers << row;
    }
    return peers;
}

QList<TrackerRow> trackersFrom(const QJsonArray& array)
{
    QList<TrackerRow> trackers;
    trackers.reserve(array.size());
    for (const QJsonValue& value : array) {
        const QJsonObject tracker = value.toObject();
        TrackerRow row;
        row.id = tracker.value(QLatin1String("url")).toString();
        row.tier = tracker.value(QLatin1String("tier")).toInt();
        row.status = tracker.value(QLatin1String("status")).toString();
        row.message = tracker.value(QLatin1String("message")).toString();
        // The -1 marks a figure the document does not give, which keeps it apart from a true 0.
        // The same holds for peers and nextAnnounceIn.
        row.seeds = tracker.value(QLatin1String("seeds")).toInt(-1);
        row.peers = tracker.value(QLatin1String("peers")).toInt(-1);
        row.nextAnnounceIn = tracker.value(QLatin1String("nextAnnounceIn")).toInteger(-1);
        trackers << row;
    }
    return trackers;
}

// Accepts lower-case digits only; "A" gives -1, which makes decodeTransferDetails reject the whole
// document.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// Turns the engine's JSON into plain data without touching any object, so it can run on the
// engine's thread. The has... flags record which sections were in the answer, letting applyDetails
// tell "not asked for" from "empty".
std::optional<TransferDetailsData> decodeTransferDetails(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    TransferDetailsData details;
    details.id = object.value(QLatin1String("id")).toString();
    details.downloadInOrder = object.value(QLatin1String("downloadInOrder")).toBool();
    if (object.contains(QLatin1String("peers"))) {
        details.hasPeers = true;
        details.peers = peersFrom(object.value(QLatin1String("peers")).toArray());
        details.blockedPeers = object.value(QLatin1String("blockedPeers")).toInteger();
    }
    if (object.contains(QLatin1String("trackers"))) {
        details.hasTrackers = true;
        details.trackers = trackersFrom(object.value(QLatin1String("trackers")).toArray());
    }
    if (object.contains(QLatin1String("pieces"))) {
        details.hasPieces = true;
        const QJsonObject pieces = object.value(QLatin1String("pieces")).toObject();
        const int count = pieces.value(QLatin1String("count")).toInt();
        // The bitmap is hex text, two digits per byte, with the byte count rounded up. For 10
        // pieces that is (10 + 7) / 8 * 2 = 4 digits; for 0 pieces the text must be empty. The
        // exact length check is what keeps have[piece / 4] in range below.
        const QByteArray have = pieces.value(QLatin1String("have")).toString().toLatin1();
        // In 64 bits: for a count near the largest int (a damaged document) count + 7 would overflow.
        if (count < 0 || have.size() != (qsizetype(count) + 7) / 8 * 2)
            return std::nullopt;
        details.pieces = QBitArray(count);
        for (int piece = 0; piece < count; ++piece) {
            const int digit = hexDigit(have[piece / 4]);
            if (digit < 0)
                return std::nullopt;
            // Each digit covers four pieces, highest bit first. Piece 5 is in digit 5 / 4 = 1
            // under the mask 0x8 >> 1 = 0x4, so the text "0400" sets piece 5 alone.
            if (digit & (0x8 >> (piece % 4)))
                details.pieces.setBit(piece);
        }
        for (const QJsonValue& range : pieces.value(QLatin1String("files")).toArray())
            details.fileRanges << qMakePair(range[0].toInt(-1), range[1].toInt(-1));
    }
    return details;
}

TransferDetails::TransferDetails(TorrentStore& store, QObject* parent)
    : AbstractTransferDetails(parent)
    , m_store(store)
    , m_peers(this)
    , m_trackers(this)
{
    // Changes may arrive several times between polls, so they are only collected here and sampled
    // once in onSnapshot. An id named as both changed and removed ends up forgotten, because
    // removals are handled last.
    connect(&store, &TransferFeed::transfersChanged, this,
            [this](const QStringList& changed, const QStringList& removed, bool) {
                for (const QString& id : changed)
                    m_changedSincePoll.insert(id);
                for (const QString& id : removed) {
                    m_changedSincePoll.remove(id);
                    m_histories.remove(id);
                }
            });
    connect(&store, &TorrentStore::polled, this, &TransferDetails::onSnapshot);
    // The first poll looks at every transfer already listed.
    for (const TorrentSnapshot& torrent : store.torrents())
        m_changedSincePoll.insert(torrent.id);
}

// Switches to another transfer: the old one's file choice and details are emptied before the
// signals go out, so listeners never see them under the new id. A request still out for the old
// transfer is not cancelled; fetch() drops its answer by comparing ids.
void TransferDetails::setTransferID(const QString& id)
{
    if (m_transferID == id)
        return;
    m_transferID = id;
    // Reset before clear(), whose updateEmphasis() would otherwise build the caption with the old
    // file's name.
    if (m_selectedFile != -1) {
        m_selectedFile = -1;
        m_selectedFileName.clear();
        emit selectedFileChanged();
    }
    clear();
    emit transferIDChanged();
    emit historyChanged();
    // Even with no section open the shelf shows whether it downloads in order.
    if (!m_fetching && !m_transferID.isEmpty())
        launch(fetch());
}

// Fetches at once instead of waiting for the next poll. If a request is already out, it carries
// the earlier section's kinds, and the new section is asked for at a later poll.
void TransferDetails::setSection(const QString& section)
{
    if (m_section == section)
        return;
    m_section = section;
    emit sectionChanged();
    onSnapshotFetchOnly();
}

// An unnamed or unknown section gives 0. onSnapshotFetchOnly() takes that as nothing to ask, while
// setTransferID() and act() still fetch with it for the fields that come without a section.
DetailKinds TransferDetails::kinds() const
{
    if (m_section == QLatin1String("peers"))
        return DetailKind::Peers;
    if (m_section == QLatin1String("trackers"))
        return DetailKind::Trackers;
    if (m_section == QLatin1String("pieces"))
        return DetailKind::Pieces;
    return 0;
}

// The pointer leads into m_histories and must not be kept across a poll or a removal, either of
// which can insert or erase entries.
const RateHistory* TransferDetails::historyOf(const QString& id) const
{
    const auto found = m_histories.constFind(id);
    return found == m_histories.constEnd() ? nullptr : &*found;
}

// Gives a flat list of pairs, download then upload, newest last: two samples make {d0, u0, d1,
// u1}. An empty id selects the total of all transfers; a transfer without a history gives an empty
// list.
QList<qreal> TransferDetails::rateSamples(const QString& id) const
{
    const RateHistory* history = id.isEmpty() ? &m_total : historyOf(id);
    QList<qreal> samples;
    if (!history)
        return samples;
    samples.reserve(qsizetype(history->size()) * 2);
    for (int index = 0; index < history->size(); ++index) {
        const RateHistory::Sample sample = history->at(index);
        samples << sample.download << sample.upload;
    }
    return samples;
}

// m_blockedPeers is left alone, since it counts over the whole session and not for one transfer.
// The comparison comes before the resets so that detailsChanged goes out only if something was
// there to clear.
void TransferDetails::clear()
{
    m_peers.apply({});
    m_trackers.apply({});
    const bool changed = m_downloadInOrder || !m_pieces.isEmpty() || !m_fileRanges.isEmpty();
    m_downloadInOrder = false;
    m_pieces.clear();
    m_fileRanges.clear();
    if (changed)
        emit detailsChanged();
    updateEmphasis();
}

// Any negative index means no file and discards the name. The same index with a new name, as after
// a rename, refreshes the caption without selectedFileChanged.
void TransferDetails::selectFile(int index, const QString& name)
{
    if (index < 0)
        index = -1;
    const QString shownName = index < 0 ? QString() : name;
    if (m_selectedFile == index && m_selectedFileName == shownName)
        return;
    const bool indexChanged = m_selectedFile != index;
    m_selectedFile = index;
    m_selectedFileName = shownName;
    if (indexChanged)
        emit selectedFileChanged();
    updateEmphasis();
}

// Works out the selected file's piece span and the caption from the current ranges, file and piece
// count. It has to be called after any of these changes; the comparison makes extra calls
// harmless.
void TransferDetails::updateEmphasis()
{
    const FilePieces emphasis = piecesOfFile(m_fileRanges, m_selectedFile, pieceCount());
    // The :: is needed: inside the class the bare name finds the member piecesCaption(), which
    // takes no arguments.
    QString caption = ::piecesCaption(pieceCount(), emphasis, m_selectedFileName);
    if (emphasis == m_emphasis && caption == m_piecesCaption)
        return;
    m_emphasis = emphasis;
    m_piecesCaption = std::move(caption);
    emit piecesCaptionChanged();
}

void TransferDetails::onSnapshot()
{
    // The history first: it costs one sample per moving transfer and needs no engine work.
    m_total.add(m_store.downloadRate(), m_store.uploadRate());
    // A transfer no change named moves as it did: its graph scrolls on with its last sample.
    const QSet<QString> changed = std::exchange(m_changedSincePoll, {});
    // Runs before the loop over changed ids, so a history inserted there does not get two samples
    // in one poll.
    for (auto it = m_histories.begin(); it != m_histories.end(); ++it) {
        if (changed.contains(it.key()))
            continue;
        // The index is valid because a history is given its first sample in the same pass that
        // inserts it, so none is ever empty here.
        const RateHistory::Sample last = it->at(it->size() - 1);
        it->add(qint64(last.download), qint64(last.upload));
    }
    for (const QString& id : changed) {
        const TorrentSnapshot* torrent = m_store.find(id);
        if (!torrent)
            continue;
        auto found = m_histories.find(id);
        if (found == m_histories.end()) {
            if (torrent->downloadRate == 0 && torrent->uploadRate == 0)
                continue; // an idle transfer's history is all zeros: none is kept
            found = m_histories.insert(id, RateHistory());
        }
        found->add(torrent->downloadRate, torrent->uploadRate);
    }
    pruneIdleHistories();
    emit historyChanged();
    onSnapshotFetchOnly();
}

// A full window is required as well as all zeros, so a transfer that has just stopped keeps its
// graph until its last movement has scrolled out. If it moves again later, onSnapshot starts a new
// history.
void TransferDetails::pruneIdleHistories()
{
    for (auto it = m_histories.begin(); it != m_histories.end();) {
        // Idle for the whole window.
        if (it->size() == RateHistory::kCapacity && it->allZero())
            it = m_histories.erase(it);
        else
            ++it;
    }
}
void TransferDetails::onSnapshotFetchOnly()
{
    if (m_fetching || m_transferID.isEmpty() || kinds() == 0)
        return;
    launch(fetch());
}

// The job captures copies of the id and kinds and no member, so it does not depend on this object
// still existing when it runs. Engine refusals and unreadable JSON both come back as failures with
// a text.
QFuture<WorkResult<TransferDetailsData>> TransferDetails::detailsJob(std::string id, DetailKinds asked)
{
    return m_store.worker().perform<TransferDetailsData>([id, asked](KLVTorrentEngine& engine) {
        EngineError error;
        const auto text = engine.transferDetailsJSON(id, asked, &error);
        if (!text)
            return WorkResult<TransferDetailsData>::failure(engineErrorText(error));
        auto details = decodeTransferDetails(QByteArray::fromStdString(*text));
        if (!details)
            return WorkResult<TransferDetailsData>::failure(
                QCoreApplication::translate("TransferDetails", "The transfer’s details could not be read."));
        return WorkResult<TransferDetailsData>::success(std::move(*details));
    });
}

QFuture<WorkDone> TransferDetails::actionJob(
    std::string id, std::function<bool(KLVTorrentEngine&, const std::string&, EngineError*)> body)
{
    return m_store.worker().perform<std::monostate>([id, body = std::move(body)](KLVTorrentEngine& engine) {
        EngineError error;
        return body(engine, id, &error) ? workDone() : WorkDone::failure(engineErrorText(error));
    });
}

// Asks for the chosen transfer's details and applies them. Callers check m_fetching first, as this
// sets it without looking. The id and kinds are those of the moment of the call; both may have
// changed by the time the answer arrives.
QCoro::Task<> TransferDetails::fetch()
{
    QPointer<TransferDetails> self(this);
    m_fetching = true;
    // The job is made before the co_await, not inside its expression: GCC 12 destroys lambda
    // temporaries of a co_await expression twice.
    QFuture<WorkResult<TransferDetailsData>> job = detailsJob(m_transferID.toStdString(), kinds());
    const WorkResult<TransferDetailsData> result = co_await job;
    // The object can be destroyed during the wait, so no member may be touched before this check.
    if (!self)
        co_return;
    m_fetching = false;
    // A transfer that is gone or waiting for its folder simply shows nothing; the list says why.
    if (result.ok() && result.value->id == m_transferID)
        applyDetails(*result.value);
    emit detailsUpdated();
}

// Takes over only the sections present in the answer; the others keep their last values. Changes
// to the plain fields are gathered into a single detailsChanged, which is not sent for peer or
// tracker rows, as those go to their own models.
void TransferDetails::applyDetails(const TransferDetailsData& details)
{
    bool changed = false;
    if (m_downloadInOrder != details.downloadInOrder) {
        m_downloadInOrder = details.downloadInOrder;
        changed = true;
    }
    if (details.hasPeers) {
        m_peers.apply(details.peers);
        if (m_blockedPeers != details.blockedPeers) {
            m_blockedPeers = details.blockedPeers;
            changed = true;
        }
    }
    if (details.hasTrackers)
        m_trackers.apply(details.trackers);
    if (details.hasPieces && (m_pieces != details.pieces || m_fileRanges != details.fileRanges)) {
        m_pieces = details.pieces;
        const bool countOrRanges = m_pieces.size() != details.pieces.size() || m_fileRanges != details.fileRanges;
        m_pieces = details.pieces;
        m_fileRanges = details.fileRanges;
        changed = true;
        // New pieces alone leave the caption as it is.
        if (countOrRanges)
            updateEmphasis();
    }
    if (changed)
        emit detailsChanged();
}

void TransferDetails::addTracker(const QString& url)
{
    const std::string text = url.trimmed().toStdString();
    launch(act(m_transferID, [text](KLVTorrentEngine& engine, const std::string& id, EngineError* error) {
        return engine.addTracker(text, id, error);
    }));
}

void TransferDetails::removeTracker(const QString& url)
{
    const std::string text = url.toStdString();
    launch(act(m_transferID, [text](KLVTorrentEngine& engine, const std::string& id, EngineError* error) {
        return engine.removeTracker(text, id, error);
    }));
}

void TransferDetails::announceNow()
{
    launch(act(m_transferID, [](KLVTorrentEngine& engine, const std::string& id, EngineError* error) {
        return engine.announceNow(id, error);
    }));
}

// The endpoint is reduced to its host, so the ban is not tied to one port. The engine call takes
// no transfer id; act() uses the id just to refresh the shelf.
void TransferDetails::banPeer(const QString& endpoint)
{
    const QString host = peerHostOf(endpoint);
    if (host.isEmpty())
        return;
    launch(act(m_transferID,
               [host = host.toStdString()](KLVTorrentEngine& engine, const std::string&, EngineError* error) {
                   return engine.banPeer(host, error);
               }));
}

void TransferDetails::setDownloadInOrder(bool inOrder)
{
    setDownloadInOrderFor(m_transferID, inOrder);
}

// Works for a transfer other than the shown one; act() then skips the refresh, as the shelf does
// not show it.
void TransferDetails::setDownloadInOrderFor(const QString& id, bool inOrder)
{
    launch(act(id, [inOrder](KLVTorrentEngine& engine, const std::string& torrentID, EngineError* error) {
        return engine.setDownloadInOrder(inOrder, torrentID, error);
    }));
}

void TransferDetails::reportUnexpected(const std::exception_ptr& failure)
{
    m_store.setErrorMessage(unexpectedFailureText(failure));
}

void TransferDetails::launch(QCoro::Task<> task)
{
    guarded(this, &TransferDetails::reportUnexpected, std::move(task));
}

// Runs one engine action for the transfer and puts a failure in the store's error message. The id
// is passed by value because the coroutine outlives the caller's argument and m_transferID may
// change during the wait. An empty id does nothing.
QCoro::Task<> TransferDetails::act(QString id,
                                   std::function<bool(KLVTorrentEngine&, const std::string&, EngineError*)> body)
{
    if (id.isEmpty())
        co_return;
    QPointer<TransferDetails> self(this);
    QFuture<WorkDone> job = actionJob(id.toStdString(), std::move(body));
    const WorkDone done = co_await job;
    if (!self)
        co_return;
    if (!done.ok()) {
        m_store.setErrorMessage(done.error);
        co_return;
    }
    // The change shows at once rather than at the next poll.
    if (id == m_transferID && !m_fetching)
        launch(fetch());
}
