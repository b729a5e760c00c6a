// Transfers the store adds on Kelvor's own initiative rather than from the add sheet: they keep
// the sheet's fields (its handed-over source, the default folder) as they are.

#include "model/store/torrent_store.h"

#include "engine/torrent_engine.h"
#include "model/engine_error_text.h"
#include "model/store/completion_notifier.h"
#include "model/store/engine_worker.h"

#include <QPointer>

void TorrentStore::addOnChain(AddBody body, std::function<void(const WorkResult<QString>&)> done, bool reportFailure)
{
    if (!m_isReady || m_stopping) {
        done(WorkResult<QString>::failure(tr("Wait for Kelvor to finish starting.")));
        return;
    }
    // Written on the engine's thread before the link's future is answered, read after it.
    auto outcome = std::make_shared<WorkResult<QString>>(WorkResult<QString>::failure(engineStillStartingMessage()));
    QPointer<TorrentStore> self(this);
    enqueue(
        [body = std::move(body), outcome, reportFailure](KLVTorrentEngine& engine) {
            *outcome = body(engine);
            return outcome->ok() || !reportFailure ? workDone() : WorkDone::failure(outcome->error);
        },
        [self, outcome, done = std::move(done)] {
            if (self && outcome->ok()) {
                self->m_completions->addedInThisRun(*outcome->value);
                self->setSelectedID(*outcome->value);
            }
            done(*outcome);
        });
}

namespace {

WorkResult<QString> idOrFailure(const std::optional<std::string>& id, const EngineError& error)
{
    if (!id)
        return WorkResult<QString>::failure(engineErrorText(error));
    return WorkResult<QString>::success(QString::fromStdString(*id));
}

} // namespace

void TorrentStore::addCreatedTorrent(const QByteArray& torrent, const QString& savePath,
                                     std::function<void(const WorkResult<QString>&)> done)
{
    const std::string bytes = torrent.toStdString();
    const std::string folder = savePath.toStdString();
    addOnChain([bytes, folder](KLVTorrentEngine& engine) {
        EngineError error;
        const auto id = engine.addCreatedTorrent(bytes, folder, &error);
        return idOrFailure(id, error);
    }, std::move(done));
}

void TorrentStore::addTorrentFileQuietly(const QString& path, bool start,
                                         std::function<void(const WorkResult<QString>&)> done)
{
    const std::string file = path.toStdString();
    const std::string folder = m_defaultDownloadDirectory.toStdString();
    addOnChain([file, folder, start](KLVTorrentEngine& engine) {
        EngineError error;
        const auto id = engine.addTorrentFile(file, folder, start, &error);
        // The parser's own words ("expected value (bdecode)") say nothing to the owner of a folder.
        if (!id && error.code == EngineErrorCode::TorrentFile && error.description.rfind("The torrent file could not be read:", 0) == 0)
            return WorkResult<QString>::failure(tr("It is not a torrent file."));
        return idOrFailure(id, error);
    }, std::move(done), false);
}
