/*
 * Keeps the fields of the creation sheet and carries one creation from the form to the saved file.
 * Setters store a value and signal a change, and problem() judges the whole form afresh whenever
 * it is read. create() asks before replacing a file, then hands the options to the job. The job
 * reports back through progressed and finished, and creationFinished saves the bytes and may pass
 * them to the store. Each started run ends in finish() or fail(), which clear m_creating and so
 * let the next one start.
 */
#include "model/store/create_torrent_model.h"

#include "model/engine_error_text.h"
#include "model/formatting.h"
#include "model/path_names.h"
#include "model/store/torrent_creation_form.h"
#include "model/store/torrent_creation_job.h"
#include "model/store/torrent_store.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

using namespace kelvor::engine;

namespace {

// An empty path stays empty, because that is how the model knows no place was chosen. "a" becomes
// "a.torrent", while "a.TORRENT" is kept.
QString withTorrentSuffix(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QStringLiteral(".torrent"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".torrent");
}

} // namespace

CreateTorrentModel::CreateTorrentModel(QObject* parent)
    : QObject(parent)
    , m_job(new TorrentCreationJob(this))
{
    // Gives the note a text before a source is chosen.
    updateSizeNote();
    connect(m_job, &TorrentCreationJob::progressed, this, [this](int done, int total) {
        // Converted to double before dividing, as 3 of 4 in whole numbers would be 0 rather than
        // 0.75. A total of zero counts as no progress.
        m_progress = total > 0 ? double(done) / total : 0.0;
        emit progressChanged();
    });
    connect(m_job, &TorrentCreationJob::finished, this, &CreateTorrentModel::creationFinished);
}

CreateTorrentModel::~CreateTorrentModel() = default;

QObject* CreateTorrentModel::store() const
{
    return m_store.data();
}

void CreateTorrentModel::setStore(QObject* store)
{
    // An object of another type becomes null here, and the model then saves torrents without
    // adding them.
    m_store = qobject_cast<TorrentStore*>(store);
    emit sheetChanged();
}

void CreateTorrentModel::setSourcePath(const QString& path)
{
    const QString cleaned = path.isEmpty() ? path : QDir::cleanPath(expandedHome(path.trimmed()));
    // Compared after cleaning, so another spelling of the same path changes nothing. While
    // hashing, the source stays the one the job was started with.
    if (cleaned == m_sourcePath || m_creating)
        return;
    m_sourcePath = cleaned;
    const QFileInfo source(m_sourcePath);
    // A new source replaces the earlier output path, even one picked by hand. A source that does
    // not exist leaves it alone.
    if (!m_sourcePath.isEmpty() && source.exists())
        m_outputPath = freeTorrentPath(source.absolutePath(), source.fileName());
    m_errorText.clear();
    m_doneText.clear();
    updateSizeNote();
    emit sheetChanged();
}

void CreateTorrentModel::setTrackers(const QString& text)
{
    if (text == m_trackers)
        return;
    m_trackers = text;
    emit sheetChanged();
}

void CreateTorrentModel::setWebSeeds(const QString& text)
{
    if (text == m_webSeeds)
        return;
    m_webSeeds = text;
    emit sheetChanged();
}

void CreateTorrentModel::setComment(const QString& text)
{
    if (text == m_comment)
        return;
    m_comment = text;
    emit sheetChanged();
}

void CreateTorrentModel::setPrivate(bool isPrivate)
{
    if (isPrivate == m_private)
        return;
    m_private = isPrivate;
    emit sheetChanged();
}

void CreateTorrentModel::setTrackerSource(const QString& text)
{
    if (text == m_trackerSource)
        return;
    m_trackerSource = text;
    emit sheetChanged();
}

void CreateTorrentModel::setPieceSizeIndex(int index)
{
    // Keeps the index inside the list, which create() relies on when it looks up the size.
    if (index == m_pieceSizeIndex || index < 0 || index >= pieceSizeChoices().size())
        return;
    m_pieceSizeIndex = index;
    emit sheetChanged();
}

void CreateTorrentModel::setKind(int kind)
{
    if (kind == m_kind || kind < hybrid || kind > v2Only)
        return;
    m_kind = kind;
    emit sheetChanged();
}

void CreateTorrentModel::setSkipHidden(bool skip)
{
    if (skip == m_skipHidden)
        return;
    m_skipHidden = skip;
    // Hidden files count towards the size the note is based on, so it is refreshed before the
    // signal makes the sheet read it.
    updateSizeNote();
    emit sheetChanged();
}

void CreateTorrentModel::setAddToLibrary(bool add)
{
    if (add == m_addToLibrary)
        return;
    m_addToLibrary = add;
    emit sheetChanged();
}

void CreateTorrentModel::setOutputPath(const QString& path)
{
    const QString cleaned = withTorrentSuffix(path.isEmpty() ? path : QDir::cleanPath(expandedHome(path.trimmed())));
    if (cleaned == m_outputPath)
        return;
    m_outputPath = cleaned;
    emit sheetChanged();
}

QString CreateTorrentModel::sourceText() const
{
    return m_sourcePath.isEmpty() ? tr("Choose a file or folder") : tildeShortenedPath(m_sourcePath, QDir::homePath());
}

QString CreateTorrentModel::outputText() const
{
    return m_outputPath.isEmpty() ? tr("Choose where to save the torrent")
                                  : tildeShortenedPath(m_outputPath, QDir::homePath());
}

QStringList CreateTorrentModel::pieceSizeTexts() const
{
    // Follows the order of pieceSizeChoices(), so a row in the sheet is the index create() uses.
    QStringList texts;
    for (const int size : pieceSizeChoices())
        texts.append(pieceSizeLabel(size));
    return texts;
}

QStringList CreateTorrentModel::kindTexts() const
{
    return {tr("Hybrid (version 1 and 2)"), tr("Version 1 only"), tr("Version 2 only")};
}

// Returns the first obstacle in the order of the form. It looks at the disk on each call, so the
// answer can change without a setter being called, for instance when the source is deleted.
QString CreateTorrentModel::problem() const
{
    if (m_sourcePath.isEmpty())
        return tr("Choose a file or folder to share.");
    if (!QFileInfo::exists(m_sourcePath))
        return tr("The file or folder to share could not be found.");
    if (const auto address = addressProblem(trackerTiersFromText(m_trackers), webSeedsFromText(m_webSeeds)))
        return *address;
    if (m_outputPath.isEmpty())
        return tr("Choose where to save the torrent.");
    // The torrent file itself need not exist yet, so its parent folder is what gets checked.
    const QFileInfo folder(QFileInfo(m_outputPath).absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return tr("The torrent cannot be saved in that folder. Choose another place.");
    if (QFileInfo(m_outputPath).isDir())
        return tr("Choose a file name for the torrent, not a folder.");
    if (const auto inside = outputProblem(m_sourcePath, m_outputPath))
        return *inside;
    return QString();
}

bool CreateTorrentModel::canCreate() const
{
    return !m_creating && problem().isEmpty();
}

QString CreateTorrentModel::progressText() const
{
    if (!m_creating)
        return QString();
    // The fraction is cut, not rounded: 0.759 shows as 75. The second percent sign has no digit
    // after it, so arg() leaves it in the text.
    return tr("Hashing… %1 %").arg(int(m_progress * 100));
}

QString CreateTorrentModel::primaryTitle() const
{
    return m_creating ? tr("Creating…") : tr("Create torrent");
}

bool CreateTorrentModel::create()
{
    if (!canCreate())
        return false;
    // The consent is tied to one path. After choosing another existing file, the user is asked
    // again.
    if (QFileInfo::exists(m_outputPath) && m_replaceAllowedFor != m_outputPath) {
        m_replaceQuestion = tr("“%1” already exists. Replace it with the new torrent?").arg(QFileInfo(m_outputPath).fileName());
        emit sheetChanged();
        return false;
    }
    TorrentCreationOptions options;
    options.sourcePath = m_sourcePath.toStdString();
    options.trackerTiers = trackerTiersFromText(m_trackers);
    options.webSeeds = webSeedsFromText(m_webSeeds);
    options.comment = m_comment.trimmed().toStdString();
    options.isPrivate = m_private;
    options.pieceSize = pieceSizeChoices().value(m_pieceSizeIndex);
    options.kind = m_kind == v1Only ? TorrentKind::v1Only : m_kind == v2Only ? TorrentKind::v2Only : TorrentKind::hybrid;
    options.skipHiddenAndTemporary = m_skipHidden;
    options.source = m_trackerSource.trimmed().toStdString();
    // A job that refuses to start leaves the model as it was, with m_creating still false.
    if (!m_job->start(std::move(options)))
        return false;
    m_creating = true;
    m_progress = 0;
    m_errorText.clear();
    m_doneText.clear();
    emit sheetChanged();
    emit progressChanged();
    return true;
}

bool CreateTorrentModel::replaceExisting()
{
    // Must be set before create() runs, which would otherwise ask the same question again.
    m_replaceAllowedFor = m_outputPath;
    m_replaceQuestion.clear();
    emit sheetChanged();
    return create();
}

void CreateTorrentModel::keepExisting()
{
    // No consent is recorded, so the next create() for this path asks once more.
    m_replaceQuestion.clear();
    emit sheetChanged();
}

bool CreateTorrentModel::cancel()
{
    if (!m_creating)
        return true;
    // Only requests the stop. m_creating is cleared when the job's finished signal reaches
    // creationFinished, so a second call before that still returns false.
    m_job->cancel();
    return false;
}

void CreateTorrentModel::creationFinished(bool success)
{
    if (!success) {
        const EngineError& error = m_job->error();
        // A cancel is the user's own choice, not a failure to report.
        fail(error.code == EngineErrorCode::CreationCancelled ? QString() : engineErrorText(error));
        return;
    }
    // Read after the failure branch has returned, since there is a result to use only on success.
    const CreatedTorrent& created = *m_job->created();
    // A file may have appeared there while the files were hashed: it is not replaced unasked.
    if (QFileInfo::exists(m_outputPath) && m_replaceAllowedFor != m_outputPath) {
        fail(tr("“%1” appeared while the files were hashed and was kept. Create the torrent again to replace it.")
                 .arg(QFileInfo(m_outputPath).fileName()));
        return;
    }
    const QByteArray bytes = QByteArray::fromStdString(created.bytes);
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed or short
    // write leaves an existing torrent intact. The conditions run from left to right, and commit()
    // is reached only when all bytes were written.
    QSaveFile file(m_outputPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fail(tr("The torrent could not be saved: %1").arg(file.errorString()));
        return;
    }
    // Saying what was left out, so nobody is surprised by a torrent without the linked folders.
    const QString savedName = QFileInfo(m_outputPath).fileName();
    const QString leftOut = leftOutText(created);
    if (!m_addToLibrary || !m_store) {
        finish(tr("Saved “%1”.").arg(savedName) + (leftOut.isEmpty() ? QString() : QLatin1Char(' ') + leftOut));
        return;
    }
    // The store may answer after this model is gone, so the callback checks a guarded pointer
    // before touching it. Until the answer comes m_creating stays true, which blocks another
    // create().
    QPointer<CreateTorrentModel> self(this);
    m_store->addCreatedTorrent(bytes, QString::fromStdString(created.savePath),
                               [self, savedName, leftOut](const WorkResult<QString>& result) {
                                   if (!self)
                                       return;
                                   const QString note = leftOut.isEmpty() ? QString() : QLatin1Char(' ') + leftOut;
                                   // If adding fails, the saved file stays on disk. The message
                                   // says so, and finished is not emitted.
                                   if (result.ok())
                                       self->finish(tr("Saved “%1”. Kelvor is seeding it.").arg(savedName) + note);
                                   else
                                       self->fail(tr("Saved “%1”, but it could not be added: %2").arg(savedName, result.error));
                               });
}

void CreateTorrentModel::finish(const QString& text)
{
    m_creating = false;
    // The saved file now exists itself, so creating to the same path again has to ask anew.
    m_replaceAllowedFor.clear();
    m_doneText = text;
    emit sheetChanged();
    emit progressChanged();
    emit finished(m_outputPath);
}

void CreateTorrentModel::fail(const QString& text)
{
    // The consent to replace is left in place, so a retry at the same path does not ask again. An
    // empty text, as after a cancel, resets the sheet without showing an error.
    m_creating = false;
    m_progress = 0;
    m_errorText = text;
    emit sheetChanged();
    emit progressChanged();
}

void CreateTorrentModel::updateSizeNote()
{
    // Without a source the size is taken as 0 and the disk is not read.
    m_pieceSizeNote = automaticPieceSizeNote(m_sourcePath.isEmpty() ? 0 : shareableSize(m_sourcePath, m_skipHidden));
}
