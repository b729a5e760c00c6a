/*
 * Turns --remove and --delete-files into a request and carries it out against the store.
 * ConsoleRemoval keeps the wanted ids and names until the store is ready and has finished
 * restoring, then sends the removals and moves each id and name to m_sent. The store's signals
 * drive both steps, and a removal is reported only when the store no longer knows its id.
 */
#include "app/console_removal.h"

#include "app/console_output.h"
#include "model/store/torrent_store.h"

#include <QCoreApplication>

QString removalUsage()
{
    return QCoreApplication::translate("Console",
                                       "       kelvor-console --remove TRANSFER [--delete-files]\n"
                                       "Removes a transfer, named by its id or its exact name, once the library is "
                                       "back;\nwith --delete-files its files go to the trash as well.\n");
}

// Leaves everything it does not recognise in the list for the next parser. “--remove a
// --delete-files b” gives the transfer “a” with its files deleted and leaves “b”. --delete-files
// covers every transfer of the request, wherever it stands.
ConsoleRemovalRequest takeRemovalArguments(QStringList& arguments, QString* error)
{
    ConsoleRemovalRequest request;
    for (qsizetype i = 0; i < arguments.size();) {
        // After "--" everything is a link or a file, whatever it looks like.
        if (arguments[i] == QLatin1String("--"))
            break;
        if (arguments[i] == QLatin1String("--delete-files")) {
            request.deleteFiles = true;
            arguments.remove(i);
        } else if (arguments[i] == QLatin1String("--remove")) {
            if (i + 1 >= arguments.size()) {
                *error = QCoreApplication::translate("Console", "--remove needs a transfer’s id or name.");
                // An empty request goes back, so nothing collected so far can be acted on.
                return {};
            }
            // Taken as it stands, even when it starts with a dash, since a transfer may be named
            // so.
            request.transfers.append(arguments[i + 1]);
            arguments.remove(i, 2);
        } else {
            ++i;
        }
    }
    if (request.deleteFiles && request.transfers.isEmpty())
        *error = QCoreApplication::translate("Console", "--delete-files goes with --remove.");
    return request;
}

ConsoleRemoval::ConsoleRemoval(TorrentStore& store, ConsoleRemovalRequest request, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_request(std::move(request))
{
    // Without a request nothing is connected, and the object stays idle for the whole run.
    if (m_request.transfers.isEmpty())
        return;
    // Either signal may be the one after which the library is complete, so both lead to the same
    // check, which does nothing while it is too early.
    connect(&m_store, &TorrentStore::torrentsChanged, this, &ConsoleRemoval::removeWhenRestored);
    connect(&m_store, &TorrentStore::restoringChanged, this, &ConsoleRemoval::removeWhenRestored);
    connect(&m_store, &TorrentStore::torrentsChanged, this, &ConsoleRemoval::reportRemoved);
    // The runner prints the error itself; a removal it concerns is then not reported as complete.
    connect(&m_store, &TorrentStore::errorMessageChanged, this, [this] {
        if (!m_store.errorMessage().isEmpty())
            m_failed = true;
    });
}

void ConsoleRemoval::removeWhenRestored()
{
    // A name may belong to a transfer that is not restored yet.
    if (m_request.transfers.isEmpty() || !m_store.isReady() || !m_store.restoringText().isEmpty())
        return;
    // The list is emptied before the first removal, so a store signal raised during the loop finds
    // nothing left to send a second time.
    for (const QString& wanted : std::exchange(m_request.transfers, {})) {
        const TorrentSnapshot* found = nullptr;
        // The first match in the store's order wins, by id or by exact name. When two transfers
        // share a name, only the first goes; the id picks out the other.
        for (const TorrentSnapshot& torrent : m_store.torrents()) {
            if (torrent.id == wanted || torrent.name == wanted) {
                found = &torrent;
                break;
            }
        }
        if (!found) {
            printConsoleLine(QCoreApplication::translate("Console", "No transfer “%1” in Kelvor.").arg(wanted), stderr);
            continue;
        }
        // Noted before the store is asked, so a change signalled during the call already finds the
        // entry. The name is kept because it cannot be looked up once the transfer is gone.
        m_sent.append({found->id, found->name});
        if (m_request.deleteFiles)
            m_store.removeAndDeleteFiles(found->id);
        else
            m_store.remove(found->id);
    }
}

void ConsoleRemoval::reportRemoved()
{
    // Entries still in the store are stepped over and looked at again on the next change; a
    // reported one is removed, so it is printed once.
    for (qsizetype i = 0; i < m_sent.size();) {
        if (m_store.torrent(m_sent[i].first)) {
            ++i;
            continue;
        }
        printConsoleLine(m_request.deleteFiles && !m_failed
                             ? QCoreApplication::translate("Console", "Removed %1 and moved its files to the trash")
                                   .arg(m_sent[i].second)
                             : QCoreApplication::translate("Console", "Removed %1").arg(m_sent[i].second));
        m_sent.remove(i);
    }
    if (m_sent.isEmpty())
        m_failed = false;
}
