#include "model/store/client_import.h"

#include "engine/foreign/library_locations.h"
#include "model/formatting.h"
#include "model/store/torrent_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
    m_store = qobject_cast<TorrentStore*>(store);
    emit storeChanged();
}

void ClientImport::scan()
{
    if (m_scanning)
        return;
    setScanning(true);
    QPointer<ClientImport> self(this);
    QThreadPool::globalInstance()->start([self] {
        QVariantList found;
        for (const ForeignLibrary& library : findLibraries(UserFolders::fromEnvironment())) {
            qint64 size = 0;
            int count = 0;
            for (const ForeignEntry& entry : readLibrary(library)) {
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
    auto summaries = std::make_shared<std::vector<ImportSummary>>();
    QPointer<ClientImport> self(this);
    const bool queued = m_store->performInOrder(
        [libraries, summaries](KLVTorrentEngine& engine) {
            for (const ForeignLibrary& library : libraries)
                summaries->push_back(importLibrary(engine, library));
            return workDone();
        },
        [self, summaries, problems] {
            if (!self)
                return;
            self->m_summary = summaries->empty() && !problems.isEmpty() ? problems.join(QLatin1Char('\n'))
                                                                         : summaryText(*summaries);
            emit self->summaryChanged();
            self->setImporting(false);
            emit self->finished(self->m_summary);
        });
    if (queued)
        setImporting(true);
    return queued;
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
