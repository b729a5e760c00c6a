/*
 * Finds the libraries of other torrent clients and imports them through the store in batches.
 * scan() reads them on a pool thread and posts the result back to the application's thread.
 * importFolders() creates a Run that the jobs of one import share: the first job reads the
 * libraries, then importNext() queues a single batch, whose follow-up calls importNext() again
 * until finishRun() words the summary. The next job is queued only from the follow-up of the one
 * before.
 */
#include "model/store/client_import.h"

#include "engine/foreign/foreign_transfer.h"
#include "engine/foreign/library_import.h"
#include "engine/foreign/library_locations.h"
#include "model/formatting.h"
#include "model/store/torrent_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThreadPool>

#include <memory>

using namespace kelvor::engine::foreign;

namespace {

QString countText(int count)
{
    return ClientImport::tr("%n transfer(s)", nullptr, count);
}

QString fileName(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).fileName();
}

} // namespace

ClientImport::ClientImport(QObject* parent)
    : QObject(parent)
{
}

void ClientImport::setStore(QObject* store)
{
    if (m_storeObject == store)
        return;
    m_storeObject = store;
    // The cast gives null for an object that is not a TorrentStore; store() still returns that
    // object, but importFolders() then returns false.
    m_store = qobject_cast<TorrentStore*>(store);
    emit storeChanged();
}

void ClientImport::scan()
{
    if (m_scanning)
        return;
    setScanning(true);
    // The job may outlive this object. The pointer is tested only in the lambda queued to qApp's
    // thread, so an object living there cannot vanish between the test and its use.
    QPointer<ClientImport> self(this);
    QThreadPool::globalInstance()->start([self] {
        QVariantList found;
        for (const ForeignLibrary& library : findLibraries(UserFolders::fromEnvironment())) {
            qint64 size = 0;
            int count = 0;
            for (const ForeignEntry& entry : readLibraryGuarded(library)) {
                // Entries without a transfer are left out, so the count can be lower than the
                // library's number of entries.
                if (entry.transfer) {
                    size += entry.transfer->totalSize;
                    ++count;
                }
            }
            found.append(QVariantMap{{QStringLiteral("client"), QString::fromStdString(clientName(library.client))},
                                     {QStringLiteral("folder"), QString::fromStdString(library.folder)},
                                     {QStringLiteral("count"), count},
                                     {QStringLiteral("countText"), countText(count)},
                                     {QStringLiteral("sizeText"), byteText(size)}});
        }
        // qApp is the context because this object may be gone by then. The list is set before
        // scanning turns false, so a slot on scanningChanged already finds the new libraries.
        QMetaObject::invokeMethod(
            qApp, [self, found] {
                if (!self)
                    return;
                self->m_libraries = found;
                emit self->librariesChanged();
                self->setScanning(false);
            },
            Qt::QueuedConnection);
    });
}

void ClientImport::reset()
{
    if (m_importing || m_summary.isEmpty())
        return;
    m_summary.clear();
    emit summaryChanged();
}

// The state of one import, kept alive by the queued lambdas even if the ClientImport goes away.
// Index i of entries and of summaries is the same library, so the two must grow together. next
// starts again at 0 with each library, while done keeps rising towards total.
struct ClientImport::Run {
    std::vector<ForeignLibrary> libraries;
    QStringList problems;
    std::vector<std::vector<ForeignEntry>> entries; // per library
    std::vector<ImportSummary> summaries;           // per library
    std::size_t total = 0;
    std::size_t library = 0; // the library being imported
    std::size_t next = 0;    // its next entry
    std::size_t done = 0;    // entries of every library
};

bool ClientImport::importFolders(const QStringList& folders)
{
    if (!m_store || m_importing)
        return false;
    std::vector<ForeignLibrary> libraries;
    QStringList problems;
    for (const QString& folder : folders) {
        QString problem;
        const auto found = librariesFor(folder, &problem);
        libraries.insert(libraries.end(), found.begin(), found.end());
        if (found.empty())
            problems << problem;
    }
    // With no library found the first job is queued all the same; importNext() then goes straight
    // to finishRun(), so finished() still follows and carries the problems.
    auto run = std::make_shared<Run>();
    run->libraries = std::move(libraries);
    run->problems = problems;
    // The first job reads every library (on the engine's thread, never the main one); the
    // imports follow in batches.
    QPointer<ClientImport> self(this);
    const bool queued = m_store->performInOrder(
        [run](KLVTorrentEngine&) {
            for (const ForeignLibrary& library : run->libraries) {
                run->entries.push_back(readLibraryGuarded(library));
                ImportSummary summary;
                summary.client = library.client;
                summary.folder = library.folder;
                run->summaries.push_back(std::move(summary));
                run->total += run->entries.back().size();
            }
            return workDone();
        },
        [self, run] {
            if (self)
                self->importNext(run);
        });
    // Set only once the store has taken the job, so a refused import leaves nothing to undo.
    if (queued)
        setImporting(true);
    return queued;
}


void ClientImport::importNext(std::shared_ptr<Run> run)
{
    // A loop, not a single step, so that empty libraries are passed over too: with sizes 0 and 3
    // it moves on to library 1 at once.
    while (run->library < run->entries.size() && run->next >= run->entries[run->library].size()) {
        ++run->library;
        run->next = 0;
    }
    // m_store turns null if the store is destroyed during the run, which then ends with what it
    // has.
    if (run->library >= run->entries.size() || !m_store) {
        finishRun(run);
        return;
    }
    // Shows the entries handled before this batch: a single library of 250 gives 0, 100 and 200 of
    // 250.
    setProgressText(tr("Importing %1 of %2…").arg(QLocale().toString(qulonglong(run->done)),
                                                  QLocale().toString(qulonglong(run->total))));
    // A batch stays within one library, because its results go into that library's summary: 250
    // entries make batches of 100, 100 and 50.
    const std::size_t first = run->next;
    const std::size_t count = std::min(batchSize, run->entries[run->library].size() - first);
    run->next += count;
    run->done += count;
    QPointer<ClientImport> self(this);
    // The job gets first, count and library by value, since the counters in the run have already
    // moved past this batch.
    const bool queued = m_store->performInOrder(
        [run, first, count, library = run->library](KLVTorrentEngine& engine) {
            importBatch(engine, run->entries[library], first, count, run->summaries[library]);
            return workDone();
        },
        [self, run] {
            if (self)
                self->importNext(run);
        });
    // The store is stopping: what is imported stays, the rest is left for another time.
    if (!queued)
        finishRun(run);
}

void ClientImport::finishRun(const std::shared_ptr<Run>& run)
{
    // The folders' problems are shown only when there is no library to report on.
    m_summary = run->summaries.empty() && !run->problems.isEmpty() ? run->problems.join(QLatin1Char('\n'))
                                                                   : summaryText(run->summaries);
    emit summaryChanged();
    setProgressText({});
    setImporting(false);
    // Comes last, when importing is false again, so a slot on it can start another import.
    emit finished(m_summary);
}

void ClientImport::setProgressText(const QString& text)
{
    if (m_progressText == text)
        return;
    m_progressText = text;
    emit progressChanged();
}

std::vector<ForeignLibrary> ClientImport::librariesFor(const QString& argument, QString* problem)
{
    const QString name = argument.trimmed().toLower();
    if (name == QLatin1String("qbittorrent") || name == QLatin1String("transmission")) {
        const Client wanted = name == QLatin1String("qbittorrent") ? Client::QBittorrent : Client::Transmission;
        std::vector<ForeignLibrary> found;
        for (const ForeignLibrary& library : findLibraries(UserFolders::fromEnvironment())) {
            if (library.client == wanted)
                found.push_back(library);
        }
        if (found.empty() && problem)
            *problem = tr("No %1 library was found.").arg(QString::fromStdString(clientName(wanted)));
        return found;
    }
    // Starts from the argument as given, not the lower-cased name, since letter case can matter in
    // a path. A relative path counts from the current directory.
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(argument.trimmed()));
    if (const auto library = libraryAt(folder.toStdString()))
        return {*library};
    if (problem)
        *problem = tr("%1 holds no qBittorrent or Transmission library.").arg(folder);
    return {};
}

QString ClientImport::summaryText(const std::vector<ImportSummary>& summaries)
{
    QStringList lines;
    for (const ImportSummary& summary : summaries) {
        const QString client = QString::fromStdString(clientName(summary.client));
        lines << tr("Imported %1 from %2.").arg(countText(summary.imported), client);
        if (summary.alreadyPresent > 0)
            lines << tr("%1 already in your library.").arg(countText(summary.alreadyPresent));
        for (const std::string& name : summary.missingData)
            lines << tr("%1 is paused: its download folder is missing.").arg(QString::fromStdString(name));
        for (const ImportSummary::Skipped& skipped : summary.skipped)
            lines << tr("Skipped %1: %2").arg(fileName(skipped.source), QString::fromStdString(skipped.reason));
    }
    // Each summary adds its "Imported" line even for 0 transfers, so this text appears only when
    // there are no summaries.
    if (lines.isEmpty())
        lines << tr("Nothing was imported.");
    return lines.join(QLatin1Char('\n'));
}

void ClientImport::setScanning(bool scanning)
{
    if (m_scanning == scanning)
        return;
    m_scanning = scanning;
    emit scanningChanged();
}

void ClientImport::setImporting(bool importing)
{
    if (m_importing == importing)
        return;
    m_importing = importing;
    emit importingChanged();
}
