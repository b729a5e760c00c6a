#include "app/console_runner.h"

#include "app/console_output.h"
#include "model/formatting.h"
#include "model/store/torrent_store.h"

#include <QLocale>
#include <QCoreApplication>

#include <utility>

ConsoleRunner::ConsoleRunner(TorrentStore& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    connect(&m_store, &TorrentStore::showAddSheetChanged, this, &ConsoleRunner::takeIncoming);
    connect(&m_store, &TorrentStore::isReadyChanged, this, &ConsoleRunner::addPending);
    // The summary every poll, a second apart; the list of transfers when some transfer changed.
    connect(&m_store, &TorrentStore::torrentsChanged, this, [this] { m_transfersChanged = true; });
    connect(&m_store, &TorrentStore::polled, this, &ConsoleRunner::printPoll);
    connect(&m_store, &TorrentStore::statusMessageChanged, this, [this] {
        if (!m_store.isReady() || m_finishing)
            printStatus();
    });
    connect(&m_store, &TorrentStore::errorMessageChanged, this, [this] {
        if (m_store.errorMessage().isEmpty())
            return;
        printConsoleLine(m_store.errorMessage(), stderr);
        // A console has no failed-start placeholder with a retry button: it ends, with a failure,
        // through the same stop as Ctrl+C (an engine the start made is shut down in order).
        if (!m_store.isReady() && !m_finishing && m_store.statusMessage() == TorrentStore::tr("Couldn’t start Kelvor")) {
            m_exitStatus = 1;
            finish();
            return;
        }
        m_store.setErrorMessage(QString());
    });
    connect(&m_store, &TorrentStore::addFinished, this, [this](int, bool added) {
        if (added)
            printConsoleLine(
                tr("Added %1").arg(m_store.selectedTorrent() ? m_store.selectedTorrent()->name : QString()));
    });
    // A failed save was printed as the store's error; the exit status says it to scripts too.
    connect(&m_store, &TorrentStore::stopped, this, [this] {
        QCoreApplication::exit(m_exitStatus != 0 ? m_exitStatus : (m_store.stopFailure().isEmpty() ? 0 : 1));
    });
}

void ConsoleRunner::begin()
{
    printStatus();
    m_store.start();
}

void ConsoleRunner::open(const QStringList& sources)
{
    for (const QString& source : sources)
        m_store.openIncomingText(source);
}

void ConsoleRunner::takeIncoming()
{
    if (!m_store.showAddSheet())
        return;
    if (!m_store.incomingSource().isEmpty())
        m_pending.append(m_store.incomingSource());
    m_store.setShowAddSheet(false);
    m_store.setIncomingSource(QString());
    addPending();
}

void ConsoleRunner::addPending()
{
    if (!m_store.isReady() || m_finishing)
        return;
    // The store's chain adds them one after another, in this order.
    for (const QString& source : std::exchange(m_pending, {}))
        m_store.addTransfer(source, m_store.defaultDownloadDirectory(), true, false);
    for (const auto& [torrent, savePath] : std::exchange(m_pendingCreated, {})) {
        // A failure is printed as the store's error message.
        m_store.addCreatedTorrent(torrent, savePath, [this](const WorkResult<QString>& result) {
            if (result.ok())
                printConsoleLine(
                    tr("Seeding %1")
                        .arg(m_store.torrent(*result.value) ? m_store.torrent(*result.value)->name : *result.value));
        });
    }
}

void ConsoleRunner::seedCreated(const QByteArray& torrent, const QString& savePath)
{
    m_pendingCreated.append({torrent, savePath});
    addPending();
}

void ConsoleRunner::finish()
{
    if (m_finishing)
        return;
    m_finishing = true;
    m_store.requestStop();
}

void ConsoleRunner::printStatus()
{
    printConsoleLine(m_store.statusMessage());
}

void ConsoleRunner::printPoll()
{
    if (m_finishing)
        return;
    const QList<TorrentSnapshot>& torrents = m_store.torrents();
    // While the start restores the library, how far it got instead of the count so far.
    const QString count = !m_store.restoringText().isEmpty() ? m_store.restoringText()
                                                            : tr("%n transfer(s)", nullptr, int(torrents.size()));
    printConsoleLine(
        tr("%1 · %2 · ↓ %3 · ↑ %4", "status · transfers · download and upload rates")
            .arg(m_store.statusMessage(), count, rateText(m_store.downloadRate()), rateText(m_store.uploadRate())));
    if (!std::exchange(m_transfersChanged, false))
        return;
    for (const TorrentSnapshot& torrent : torrents)
        printConsoleLine(consoleTransferLine(torrent));
}
