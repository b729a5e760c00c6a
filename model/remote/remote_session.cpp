/*
 * Mirrors a remote server's transfer list over RPC and sends changes to it. open() asks for the
 * session's capabilities, then for the full list, and after that a timer polls for recent
 * activity, starting each round once the previous one is answered. Changes go through change(),
 * which marks the touched transfers so that the next poll asks for them by hash. Connection
 * failures meet in fail(), which either counts down to another try or stops as refused.
 * m_generation ties answers to a connection: it grows on connecting, closing and failing, and list
 * answers carrying an older number are dropped.
 */
#include "model/remote/remote_session.h"

#include "model/remote/remote_torrent_fields.h"
#include "model/remote/rpc_transport.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <algorithm>

namespace {

// The protocol counts speeds in kB/s of 1000 bytes; a limit below 1 kB/s is still a limit.
qint64 protocolKilobytes(qint64 bytesPerSecond)
{
    // Rounds up: 1 byte/s gives (1 + 999) / 1000 = 1, 1000 gives 1 and 1001 gives 2. Zero and
    // negative rates give 0.
    return (std::max<qint64>(0, bytesPerSecond) + 999) / 1000;
}

QJsonArray idList(const QStringList& hashes)
{
    return QJsonArray::fromStringList(hashes);
}

} // namespace

RemoteSession::RemoteSession(RemoteEndpoint endpoint, CertificatePins* pins, QObject* parent)
    : QObject(parent)
    , m_transport(std::make_unique<RpcTransport>(std::move(endpoint), pins))
{
    // Single shot, because pollFinished() starts the next wait only after a round is fully
    // answered; a slow server then never has rounds piling up.
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &RemoteSession::poll);
    // Fires once a second for the countdown in the status text. The length of the wait lives in
    // m_secondsLeft, not in this interval.
    m_retryTimer.setInterval(1000);
    connect(&m_retryTimer, &QTimer::timeout, this, &RemoteSession::tick);
    connect(m_transport.get(), &RpcTransport::certificateTrusted, this, &RemoteSession::certificateTrusted);
}

// Defined here, where RpcTransport is a complete type that the smart pointer can delete.
RemoteSession::~RemoteSession() = default;

const RemoteEndpoint& RemoteSession::endpoint() const
{
    return m_transport->endpoint();
}

void RemoteSession::open()
{
    // Starts the retry delays from the first one again, unlike a try made by tick(), which goes on
    // along the list.
    m_attempts = 0;
    connectNow();
}

void RemoteSession::close()
{
    // Makes list answers still under way stale, so none can change the list or the state after
    // closing. Changes already sent still report to their callers. The transfers stay in
    // m_torrents.
    ++m_generation;
    m_pollTimer.stop();
    m_retryTimer.stop();
    m_pollsInFlight = 0;
    setState(State::idle);
}

void RemoteSession::setCredentials(const QString& user, const QString& password)
{
    m_transport->setCredentials(user, password);
    // A refused session does not try again by itself, so a new login is what restarts it. In other
    // states nothing is reopened.
    if (m_state == State::refused)
        open();
}

void RemoteSession::setPollInterval(int milliseconds)
{
    // Takes effect when pollFinished() next starts the timer; a wait already running keeps its
    // length. The floor of 50 ms keeps a zero or negative value from polling without pause.
    m_pollIntervalMs = std::max(50, milliseconds);
}

void RemoteSession::setRetryDelays(QList<int> seconds)
{
    // An empty list is ignored, since fail() needs at least one entry to pick from.
    if (!seconds.isEmpty())
        m_retryDelays = std::move(seconds);
}

void RemoteSession::setCallTimeout(int milliseconds)
{
    m_transport->setCallTimeout(milliseconds);
}

QString RemoteSession::statusText() const
{
    const QString host = endpoint().hostText();
    switch (m_state) {
    case State::idle: return {};
    case State::connecting: return tr("Connecting to %1…").arg(host);
    case State::connected: return tr("Connected to %1").arg(host);
    case State::reconnecting:
        // The countdown is shown as at least 1.
        return tr("Reconnecting to %1… (next try in %2 s)").arg(host).arg(std::max(1, m_secondsLeft));
    case State::refused: return m_lastFailure;
    }
    return {};
}

// Returns null for an unknown hash. The pointer leads into m_torrents, so it must not be kept
// across a list update, which can move or remove rows.
const TorrentSnapshot* RemoteSession::torrent(const QString& hash) const
{
    const auto row = m_rowByHash.constFind(hash);
    return row == m_rowByHash.cend() ? nullptr : &m_torrents[*row];
}

qint64 RemoteSession::downloadRate() const
{
    qint64 sum = 0;
    for (const TorrentSnapshot& torrent : m_torrents)
        sum += torrent.downloadRate;
    return sum;
}

qint64 RemoteSession::uploadRate() const
{
    qint64 sum = 0;
    for (const TorrentSnapshot& torrent : m_torrents)
        sum += torrent.uploadRate;
    return sum;
}

// One transfer at a time has its files polled; an empty hash ends that. When not connected, the
// hash is just remembered and the polls after connecting pick it up.
void RemoteSession::followFiles(const QString& hash)
{
    m_followed = hash;
    if (m_state == State::connected && !hash.isEmpty())
        schedulePoll(0);
}

void RemoteSession::setState(State state)
{
    // The text is compared as well as the state, because it also depends on the host, the
    // countdown and the last failure. Callers that change one of those beforehand must emit
    // statusTextChanged() themselves, as fail() does.
    const QString before = statusText();
    const bool changed = state != m_state;
    m_state = state;
    if (changed)
        emit stateChanged();
    if (statusText() != before)
        emit statusTextChanged();
}

void RemoteSession::connectNow()
{
    // The new number outdates answers of the previous connection, so the in-flight count can
    // restart at zero without a late answer lowering it.
    const quint64 generation = ++m_generation;
    m_pollTimer.stop();
    m_retryTimer.stop();
    m_pollsInFlight = 0;
    m_pollAgain = false;
    setState(State::connecting);
    m_transport->call(QStringLiteral("session-get"), {}, [this, generation](const RpcReply& reply) {
        if (generation == m_generation)
            takeSession(reply);
    });
}

void RemoteSession::takeSession(const RpcReply& reply)
{
    if (!reply.ok()) {
        fail(reply);
        return;
    }
    m_capabilities = remoteCapabilitiesFrom(reply.arguments);
    // Each connection starts from a full list: a restarted server may have given new ids.
    const quint64 generation = m_generation;
    // Counted like a poll, to balance the pollFinished() below. While it is pending,
    // schedulePoll() notes the wish in m_pollAgain instead of starting the timer.
    ++m_pollsInFlight;
    m_transport->call(QStringLiteral("torrent-get"), getArguments(remoteListFields()),
                      [this, generation](const RpcReply& list) {
                          if (generation != m_generation)
                              return;
                          if (!list.ok()) {
                              fail(list);
                              return;
                          }
                          // Reset only once the list has arrived: a server that answers
                          // session-get but then drops out keeps moving on to the later retry
                          // delays.
                          m_attempts = 0;
                          m_lastFailure.clear();
                          // The list is filled before the state changes, so listeners of
                          // stateChanged() find the transfers in place. pollFinished() comes last
                          // because it starts the timer only in the connected state.
                          takeTorrents(list, true);
                          setState(State::connected);
                          pollFinished();
                      });
}

QJsonObject RemoteSession::getArguments(const QStringList& fields) const
{
    QJsonObject arguments{{QStringLiteral("fields"), QJsonArray::fromStringList(fields)}};
    if (m_capabilities.tableFormat)
        arguments.insert(QStringLiteral("format"), QStringLiteral("table"));
    return arguments;
}

// Asks for a poll after the given wait, replacing a wait already running. During a round the
// request is only noted, and pollFinished() then starts the next round at once, whatever wait was
// asked for.
void RemoteSession::schedulePoll(int milliseconds)
{
    if (m_pollsInFlight > 0) {
        m_pollAgain = true;
        return;
    }
    m_pollTimer.start(milliseconds);
}

// Sends one round of up to three requests: recent activity, the transfers changed here, and the
// files of the followed transfer. Each is counted before it is sent, and the round ends when the
// last is answered.
void RemoteSession::poll()
{
    if (m_state != State::connected || m_pollsInFlight > 0)
        return;
    const quint64 generation = m_generation;
    // Wraps a handler with what the round's answers share: a stale one is dropped without touching
    // the count, a failed one ends the connection through fail(), and a good one is handled and
    // then counted off.
    auto answered = [this, generation](std::function<void(const RpcReply&)> take) {
        return [this, generation, take = std::move(take)](const RpcReply& reply) {
            if (generation != m_generation)
                return;
            if (!reply.ok()) {
                fail(reply);
                return;
            }
            take(reply);
            pollFinished();
        };
    };
    QJsonObject recent = getArguments(remoteListFields());
    recent.insert(QStringLiteral("ids"), QStringLiteral("recently-active"));
    ++m_pollsInFlight;
    m_transport->call(QStringLiteral("torrent-get"), recent,
                      answered([this](const RpcReply& reply) { takeTorrents(reply, false); }));
    if (!m_dirty.isEmpty()) {
        // What this session changed itself, whether or not the server counts it as activity.
        QJsonObject changed = getArguments(remoteListFields());
        changed.insert(QStringLiteral("ids"), idList(QStringList(m_dirty.cbegin(), m_dirty.cend())));
        // Can be emptied on sending: if the answer fails, the next connection fetches the full
        // list anyway.
        m_dirty.clear();
        ++m_pollsInFlight;
        m_transport->call(QStringLiteral("torrent-get"), changed,
                          answered([this](const RpcReply& reply) { takeTorrents(reply, false); }));
    }
    // A followed hash that is not in the list is skipped but remembered, so its files are asked
    // for once the transfer appears.
    if (!m_followed.isEmpty() && m_rowByHash.contains(m_followed)) {
        QJsonObject files = getArguments(remoteFileFields());
        files.insert(QStringLiteral("ids"), QJsonArray{m_followed});
        ++m_pollsInFlight;
        m_transport->call(QStringLiteral("torrent-get"), files,
                          answered([this](const RpcReply& reply) { takeFiles(reply); }));
    }
}

void RemoteSession::pollFinished()
{
    // With three requests out, the first two answers bring the count to 2 and 1 and return here;
    // the third brings it to 0 and starts the next wait.
    if (--m_pollsInFlight > 0 || m_state != State::connected)
        return;
    m_pollsInFlight = 0;
    // Reads and clears the noted request in one step, so it shortens one wait to 0 and the
    // following one is normal again.
    m_pollTimer.start(std::exchange(m_pollAgain, false) ? 0 : m_pollIntervalMs);
}

// Merges an answer into the list. A complete answer removes whatever it does not mention; a
// partial one removes only what its "removed" array names. Rows are updated in place first, then
// removed, then sorted, and the hash index is rebuilt before the signal goes out.
void RemoteSession::takeTorrents(const RpcReply& reply, bool complete)
{
    QStringList changed;
    QStringList removed;
    QSet<QString> listed;
    for (const QJsonObject& object : remoteTorrentObjects(reply.arguments)) {
        std::optional<TorrentSnapshot> torrent = remoteTorrentFrom(object);
        if (!torrent)
            continue;
        const qint64 id = qint64(object.value(QLatin1String("id")).toDouble());
        // Remembered because "removed" may name transfers by number, while the rest of the class
        // works with hashes.
        if (id > 0)
            m_hashByID.insert(id, torrent->id);
        listed.insert(torrent->id);
        const auto row = m_rowByHash.constFind(torrent->id);
        if (row == m_rowByHash.cend()) {
            changed.append(torrent->id);
            // The size before appending is the new row's index, so this must come before the
            // append. The index stays right for later objects of the same answer, because nothing
            // is removed or sorted until the loop ends.
            m_rowByHash.insert(torrent->id, m_torrents.size());
            m_torrents.append(std::move(*torrent));
            continue;
        }
        TorrentSnapshot& known = m_torrents[*row];
        // Without this the comparison below would see a change whenever files are known, and the
        // assignment would erase them.
        torrent->files = known.files; // a list poll brings no files
        if (known != *torrent) {
            known = std::move(*torrent);
            changed.append(known.id);
        }
    }
    if (complete) {
        for (const TorrentSnapshot& torrent : m_torrents) {
            if (!listed.contains(torrent.id))
                removed.append(torrent.id);
        }
        m_hashByID.removeIf([&listed](const auto& entry) { return !listed.contains(entry.value()); });
    } else {
        for (const QJsonValue& id : reply.arguments.value(QLatin1String("removed")).toArray()) {
            // A text entry is taken as the hash itself, a number is looked up. take() also drops
            // the number from the map, as its transfer is gone.
            const QString hash = id.isString() ? id.toString().toLower() : m_hashByID.take(qint64(id.toDouble()));
            // A transfer listed in the same answer is kept, even if it is also named as removed.
            if (m_rowByHash.contains(hash) && !listed.contains(hash))
                removed.append(hash);
        }
    }
    const bool reordered = !removed.isEmpty() || !changed.isEmpty();
    if (!removed.isEmpty()) {
        const QSet<QString> gone(removed.cbegin(), removed.cend());
        m_torrents.removeIf([&gone](const TorrentSnapshot& torrent) { return gone.contains(torrent.id); });
    }
    // Removal and sorting both shift rows, so every stored index is renewed. This runs for any
    // changed transfer, since its date may have changed too.
    if (reordered) {
        // Newest first, as the local list; equal dates keep the server's order.
        std::stable_sort(m_torrents.begin(), m_torrents.end(),
                         [](const TorrentSnapshot& a, const TorrentSnapshot& b) { return a.addedAt > b.addedAt; });
        m_rowByHash.clear();
        for (qsizetype row = 0; row < m_torrents.size(); ++row)
            m_rowByHash.insert(m_torrents[row].id, row);
    }
    // A complete list is announced even when nothing differs, so listeners hear of it also when it
    // is empty.
    if (reordered || complete)
        emit torrentsChanged(changed, removed, complete);
}

// Replaces the file lists of known transfers and signals only real differences. A transfer removed
// while the request was under way is skipped.
void RemoteSession::takeFiles(const RpcReply& reply)
{
    for (const QJsonObject& object : remoteTorrentObjects(reply.arguments)) {
        const QString hash = object.value(QLatin1String("hashString")).toString().toLower();
        const auto row = m_rowByHash.constFind(hash);
        if (row == m_rowByHash.cend())
            continue;
        QList<TorrentFile> files = remoteFilesFrom(object);
        TorrentSnapshot& known = m_torrents[*row];
        if (known.files != files) {
            known.files = std::move(files);
            emit torrentsChanged({hash}, {}, false);
        }
    }
}

// Ends the current connection after a failed answer. An unreachable server is tried again after a
// delay; any other kind of failure leaves the session refused.
void RemoteSession::fail(const RpcReply& reply)
{
    m_lastFailure = reply.text;
    m_pollTimer.stop();
    m_pollsInFlight = 0;
    ++m_generation; // the other answers of this round are of no use now
    if (reply.kind != RpcReply::Kind::unreachable) {
        // Another try would be refused the same way: it waits for a new login or a new open().
        m_retryTimer.stop();
        // If the state was already refused, setState() sees no difference, as the new failure text
        // was stored before it compared. The signal is then sent by hand.
        const bool wasRefused = m_state == State::refused;
        setState(State::refused);
        if (wasRefused)
            emit statusTextChanged();
        return;
    }
    // Later failures walk along the delays and stay on the last: with delays 2, 5 and 10, the
    // fourth failure in a row waits 10 s again.
    m_secondsLeft = m_retryDelays[std::min<qsizetype>(m_attempts, m_retryDelays.size() - 1)];
    ++m_attempts;
    m_retryTimer.start();
    setState(State::reconnecting);
    // setState() compares texts after m_secondsLeft was set, so it can miss a new countdown; this
    // makes sure it is shown.
    emit statusTextChanged();
}

void RemoteSession::tick()
{
    // From 3 seconds, two ticks show 2 and 1 and the third connects. connectNow() stops this
    // timer, so the count does not run on below zero.
    if (--m_secondsLeft > 0) {
        emit statusTextChanged();
        return;
    }
    connectNow();
}

RemoteResult RemoteSession::notConnected() const
{
    return RemoteResult::failure(
        tr("Not connected to %1, so nothing was changed. Try again once it is back.").arg(endpoint().hostText()));
}

void RemoteSession::answerLater(Done done, RemoteResult result)
{
    // Answers come from the event loop, as they do when the server answers.
    QTimer::singleShot(0, this, [done = std::move(done), result = std::move(result)] { done(result); });
}

// Sends a change and reports its outcome through done. The hashes are those the change touches;
// they are empty for session settings and for additions, where the answer names the new transfer.
// Without a connection nothing is queued: the change fails and must be asked for again.
void RemoteSession::change(const QString& method, const QJsonObject& arguments, const QStringList& hashes, Done done)
{
    if (m_state != State::connected) {
        answerLater(std::move(done), notConnected());
        return;
    }
    const quint64 generation = m_generation;
    m_transport->call(method, arguments,
                      [this, generation, method, hashes, done = std::move(done)](const RpcReply& reply) {
                          if (!reply.ok()) {
                              // Kind failed means the server answered but turned this change down,
                              // so the text names the server and the connection stays up. For
                              // other kinds the reply's own text is passed on.
                              const QString reason = reply.kind == RpcReply::Kind::failed
                                  ? tr("%1 refused it: %2").arg(endpoint().hostText(), reply.text)
                                  : reply.text;
                              done(RemoteResult::failure(reason));
                              // The caller has its answer before the state changes. A failure from
                              // an older connection must not bring down the present one.
                              if (reply.kind != RpcReply::Kind::failed && generation == m_generation)
                                  fail(reply);
                              return;
                          }
                          QString added;
                          // A transfer the server already had is reported as "torrent-duplicate";
                          // its hash is returned the same way, so adding it again counts as
                          // success.
                          for (const char* key : {"torrent-added", "torrent-duplicate"}) {
                              const QJsonObject transfer = reply.arguments.value(QLatin1String(key)).toObject();
                              if (!transfer.isEmpty())
                                  added = transfer.value(QLatin1String("hashString")).toString().toLower();
                          }
                          // A stale answer still reports success below, but leaves the list alone:
                          // the newer connection has fetched or will fetch its own.
                          if (generation == m_generation) {
                              if (method == QLatin1String("torrent-remove")) {
                                  QStringList gone;
                                  // A poll may have removed some of them already, so only those
                                  // still listed are dropped and signalled; none is announced
                                  // twice.
                                  for (const QString& hash : hashes) {
                                      if (m_rowByHash.contains(hash))
                                          gone.append(hash);
                                  }
                                  if (!gone.isEmpty()) {
                                      m_torrents.removeIf([&gone](const TorrentSnapshot& torrent) {
                                          return gone.contains(torrent.id);
                                      });
                                      m_rowByHash.clear();
                                      for (qsizetype row = 0; row < m_torrents.size(); ++row)
                                          m_rowByHash.insert(m_torrents[row].id, row);
                                      // The index is rebuilt before signalling, so that torrent()
                                      // gives the right rows to listeners.
                                      emit torrentsChanged({}, gone, false);
                                  }
                              } else {
                                  for (const QString& hash : hashes)
                                      m_dirty.insert(hash);
                                  if (!added.isEmpty())
                                      m_dirty.insert(added);
                              }
                              // Shows the effect soon instead of after the normal interval.
                              schedulePoll(0);
                          }
                          done(RemoteResult::success(added));
                      });
}

void RemoteSession::start(const QStringList& hashes, Done done)
{
    change(QStringLiteral("torrent-start"), {{QStringLiteral("ids"), idList(hashes)}}, hashes, std::move(done));
}

void RemoteSession::stop(const QStringList& hashes, Done done)
{
    change(QStringLiteral("torrent-stop"), {{QStringLiteral("ids"), idList(hashes)}}, hashes, std::move(done));
}

void RemoteSession::verify(const QStringList& hashes, Done done)
{
    change(QStringLiteral("torrent-verify"), {{QStringLiteral("ids"), idList(hashes)}}, hashes, std::move(done));
}

void RemoteSession::remove(const QStringList& hashes, bool deleteData, Done done)
{
    change(QStringLiteral("torrent-remove"),
           {{QStringLiteral("ids"), idList(hashes)}, {QStringLiteral("delete-local-data"), deleteData}}, hashes,
           std::move(done));
}

void RemoteSession::addMagnet(const QString& link, const QString& folder, bool paused, Done done)
{
    QJsonObject arguments{{QStringLiteral("filename"), link.trimmed()}, {QStringLiteral("paused"), paused}};
    if (!folder.isEmpty())
        arguments.insert(QStringLiteral("download-dir"), folder);
    // No hashes are passed, as the new one is known only from the answer, where change() picks it
    // up. An empty folder leaves "download-dir" out of the request.
    change(QStringLiteral("torrent-add"), arguments, {}, std::move(done));
}

void RemoteSession::addTorrentFile(const QByteArray& contents, const QString& folder, bool paused, Done done)
{
    // The file's contents travel as Base64 text, since JSON cannot carry raw bytes.
    QJsonObject arguments{{QStringLiteral("metainfo"), QString::fromLatin1(contents.toBase64())},
                          {QStringLiteral("paused"), paused}};
    if (!folder.isEmpty())
        arguments.insert(QStringLiteral("download-dir"), folder);
    change(QStringLiteral("torrent-add"), arguments, {}, std::move(done));
}

void RemoteSession::setFilesWanted(const QString& hash, const QList<int>& indices, bool wanted, Done done)
{
    QJsonArray files;
    for (const int index : indices)
        files.append(index);
    change(QStringLiteral("torrent-set"),
           {{QStringLiteral("ids"), QJsonArray{hash}},
            {wanted ? QStringLiteral("files-wanted") : QStringLiteral("files-unwanted"), files}},
           {hash}, std::move(done));
}

void RemoteSession::setTransferLimits(const QString& hash, qint64 download, qint64 upload, Done done)
{
    // Zero or less turns a limit off. A download limit of 1500 bytes/s is sent as enabled with the
    // value 2.
    change(QStringLiteral("torrent-set"),
           {{QStringLiteral("ids"), QJsonArray{hash}},
            {QStringLiteral("downloadLimited"), download > 0},
            {QStringLiteral("downloadLimit"), protocolKilobytes(download)},
            {QStringLiteral("uploadLimited"), upload > 0},
            {QStringLiteral("uploadLimit"), protocolKilobytes(upload)}},
           {hash}, std::move(done));
}

void RemoteSession::setSpeedLimits(qint64 download, qint64 upload, Done done)
{
    // Applies to the whole server, so no hashes are passed and no transfer is marked for the next
    // poll.
    change(QStringLiteral("session-set"),
           {{QStringLiteral("speed-limit-down-enabled"), download > 0},
            {QStringLiteral("speed-limit-down"), protocolKilobytes(download)},
            {QStringLiteral("speed-limit-up-enabled"), upload > 0},
            {QStringLiteral("speed-limit-up"), protocolKilobytes(upload)}},
           {}, std::move(done));
}

void RemoteSession::setSequentialDownload(const QString& hash, bool inOrder, Done done)
{
    // Checked only while connected, when the capabilities are those of the present server.
    // Otherwise change() answers that there is no connection.
    if (m_state == State::connected && !m_capabilities.sequentialDownload) {
        answerLater(std::move(done),
                    RemoteResult::failure(tr("%1 (version %2) cannot download a transfer in order.")
                                              .arg(endpoint().hostText(), m_capabilities.version)));
        return;
    }
    change(QStringLiteral("torrent-set"),
           {{QStringLiteral("ids"), QJsonArray{hash}}, {QStringLiteral("sequentialDownload"), inOrder}}, {hash},
           std::move(done));
}

void RemoteSession::setLabels(const QString& hash, const QStringList& labels, Done done)
{
    if (m_state == State::connected && !m_capabilities.labels) {
        answerLater(std::move(done),
                    RemoteResult::failure(tr("%1 (version %2) keeps no tags for its transfers.")
                                              .arg(endpoint().hostText(), m_capabilities.version)));
        return;
    }
    // Sends the complete set of labels, not an addition to those already there.
    change(QStringLiteral("torrent-set"),
           {{QStringLiteral("ids"), QJsonArray{hash}}, {QStringLiteral("labels"), QJsonArray::fromStringList(labels)}},
           {hash}, std::move(done));
}
