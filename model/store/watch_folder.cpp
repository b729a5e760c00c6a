/*
 * Watches one folder and hands each torrent file in it to the store once the file has stopped
 * changing. follow() sets up or tears down the watching whenever the settings or the store's
 * readiness change; directory events and two timers then lead to scan(). A file moves from scan()
 * through submit() to the store, and the answer comes back to handled(), which renames the file so
 * that later scans pass over it. m_candidates holds files still settling or being added, m_stuck
 * those that could not be renamed, and m_invalid those renamed after a failed add.
 */
#include "model/store/watch_folder.h"

#include "model/path_names.h"
#include "model/store/torrent_store.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QSettings>

#include <cstdlib>

WatchFolder::WatchFolder(TorrentStore& store, QSettings& settings, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_settings(settings)
{
    m_enabled = m_settings.value(QLatin1String(kEnabledKey), false).toBool();
    m_folder = m_settings.value(QLatin1String(kFolderKey)).toString();
    m_startsTransfers = m_settings.value(QLatin1String(kStartKey), true).toBool();

    m_rescan.setInterval(std::chrono::seconds(5));
    connect(&m_rescan, &QTimer::timeout, this, &WatchFolder::scan);
    // Runs only after a scan that left files waiting, to look again sooner than the periodic
    // rescan would.
    m_settleCheck.setSingleShot(true);
    connect(&m_settleCheck, &QTimer::timeout, this, &WatchFolder::scan);
    connect(&m_store, &TorrentStore::isReadyChanged, this, &WatchFolder::follow);
    // Comes last, since it may scan at once and needs the settings and timers in place.
    follow();
}

WatchFolder::~WatchFolder() = default;

void WatchFolder::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_store.writePreference(QLatin1String(kEnabledKey), enabled);
    emit settingsChanged();
    follow();
}

void WatchFolder::setFolder(const QString& folder)
{
    // A trailing slash makes no difference: “/data/in/” and “/data/in” are the same folder and do
    // not restart the watching.
    const QString cleaned = folder.isEmpty() ? folder : QDir::cleanPath(folder);
    if (cleaned == m_folder)
        return;
    m_folder = cleaned;
    m_store.writePreference(QLatin1String(kFolderKey), cleaned);
    emit settingsChanged();
    follow();
}

void WatchFolder::setStartsTransfers(bool starts)
{
    if (starts == m_startsTransfers)
        return;
    // No follow() is needed: submit() reads the value for each file, so it applies from the next
    // file on.
    m_startsTransfers = starts;
    m_store.writePreference(QLatin1String(kStartKey), starts);
    emit settingsChanged();
}

QString WatchFolder::folderText() const
{
    if (m_folder.isEmpty())
        return tr("No folder chosen");
    return tildeShortenedPath(m_folder, QDir::homePath());
}

void WatchFolder::setTimingForTesting(std::chrono::milliseconds settle, std::chrono::milliseconds rescan,
                                      std::optional<std::chrono::milliseconds> recent,
                                      std::optional<std::chrono::milliseconds> empty)
{
    m_settle = settle;
    m_recent = recent.value_or(settle);
    m_empty = empty.value_or(settle);
    m_rescan.setInterval(rescan);
    follow();
}

bool WatchFolder::active() const
{
    return m_enabled && !m_folder.isEmpty() && m_store.isReady();
}

// Starts or stops watching as the settings and the store's readiness say.
void WatchFolder::follow()
{
    // Starts from nothing each time: the old watcher goes with its path, and files still settling
    // begin their wait again. m_stuck and m_invalid are kept, since they describe files already
    // handled.
    delete m_watcher;
    m_watcher = nullptr;
    m_candidates.clear();
    m_settleCheck.stop();
    if (!active()) {
        m_rescan.stop();
        return;
    }
    m_watcher = new QFileSystemWatcher(this);
    // A folder that does not exist yet is watched once the periodic scan finds it.
    if (QFileInfo(m_folder).isDir())
        m_watcher->addPath(m_folder);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &WatchFolder::scan);
    m_rescan.start();
    scan();
}

void WatchFolder::scan()
{
    if (!active())
        return;
    // QFileSystemWatcher drops a folder that is deleted, so one that has appeared or come back is
    // added here.
    if (m_watcher && m_watcher->directories().isEmpty() && QFileInfo(m_folder).isDir())
        m_watcher->addPath(m_folder);

    // Comes before the listing, so that a file given back its own name is already seen by this
    // scan.
    takeBackRewrittenInvalid();
    QSet<QString> present;
    bool waiting = false;
    const QFileInfoList files =
        QDir(m_folder).entryInfoList({QStringLiteral("*.torrent")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        present.insert(path);
        const qint64 size = file.size();
        const QDateTime modified = file.lastModified();
        const auto stuck = m_stuck.constFind(path);
        if (stuck != m_stuck.cend() && stuck->first == size && stuck->second == modified)
            continue;
        // A new entry starts with size -1, which no file has, so the first sight of a file always
        // starts its clock and never submits it.
        Candidate& candidate = m_candidates[path];
        if (candidate.inFlight)
            continue;
        if (candidate.size != size || candidate.modified != modified) {
            candidate.size = size;
            candidate.modified = modified;
            candidate.unchangedFor.start();
            waiting = true;
            continue;
        }
        // The required wait is worked out again at each scan. With the default times, a file
        // modified 4 s before it is first seen needs 10 s at first; 6 s later it no longer counts
        // as recent, needs only 1.5 s and is submitted.
        if (candidate.unchangedFor.elapsed() < settleFor(candidate).count()) {
            waiting = true;
            continue;
        }
        submit(path, candidate);
    }
    // Forgets files that have gone, so one that returns settles anew. Files being added stay until
    // handled() removes them.
    for (auto it = m_candidates.begin(); it != m_candidates.end();) {
        if (!it->inFlight && !present.contains(it.key()))
            it = m_candidates.erase(it);
        else
            ++it;
    }
    // By default this looks again after 500 ms, and never sooner than 50 ms. A running timer is
    // left alone, so a burst of directory events cannot keep pushing the check back.
    if (waiting && !m_settleCheck.isActive())
        m_settleCheck.start(std::max<std::chrono::milliseconds>(m_settle / 3, std::chrono::milliseconds(50)));
}

std::chrono::milliseconds WatchFolder::settleFor(const Candidate& candidate) const
{
    // An empty file is most likely one whose writer has only just created it, but one that stays
    // empty is judged (and set aside with the reason) in the end.
    if (candidate.size == 0)
        return std::max(m_empty, m_settle);
    // Modified moments ago (either way, for a clock that differs a little): the writer may only be
    // pausing. A file that has lain there a while is judged at once.
    const qint64 age = std::abs(candidate.modified.msecsTo(QDateTime::currentDateTimeUtc()));
    if (age < m_recent.count())
        return std::max(m_recent, m_settle);
    return m_settle;
}

void WatchFolder::takeBackRewrittenInvalid()
{
    for (auto it = m_invalid.begin(); it != m_invalid.end();) {
        const QFileInfo now(it.key());
        if (!now.exists()) {
            it = m_invalid.erase(it);
            continue;
        }
        // Unchanged since it was marked, so the verdict stands.
        if (now.size() == it->size && now.lastModified() == it->modified) {
            ++it;
            continue;
        }
        // Its writer went on after it was judged: under its own name again it settles and is
        // judged like any new file. A name taken meanwhile leaves it where it is.
        if (!QFileInfo::exists(it->original))
            QFile::rename(it.key(), it->original);
        it = m_invalid.erase(it);
    }
}

void WatchFolder::submit(const QString& path, Candidate& candidate)
{
    // Set before the call, so that scans during the add skip the file. The size and time are
    // copied because handled() compares them with the file on disk after the candidate may have
    // gone.
    candidate.inFlight = true;
    const qint64 size = candidate.size;
    const QDateTime modified = candidate.modified;
    QPointer<WatchFolder> self(this);
    m_store.addTorrentFileQuietly(path, m_startsTransfers, [self, path, size, modified](const WorkResult<QString>& result) {
        if (self)
            self->handled(path, size, modified, result.ok(), result.error);
    });
}

void WatchFolder::handled(const QString& path, qint64 size, const QDateTime& modified, bool ok, const QString& error)
{
    // Removed before anything else, so that on an early return the next scan takes the file up as
    // a new one.
    m_candidates.remove(path);
    const QFileInfo now(path);
    if (!ok) {
        // Not the file's fault: it is taken again once the store is ready.
        if (!m_store.isReady())
            return;
        // Written to again while it was being added: it was not complete after all.
        if (!now.exists() || now.size() != size || now.lastModified() != modified) {
            scan();
            return;
        }
    }
    const QString renamed = renameMarked(path, ok ? QStringLiteral("added") : QStringLiteral("invalid"));
    const QString name = now.fileName();
    if (renamed.isEmpty()) {
        // Keeps the size and time the file was submitted with. scan() skips it while both still
        // match; otherwise it would be submitted again and again under its unchanged name.
        m_stuck.insert(path, {size, modified});
        const QString reason = ok ? tr("Kelvor added “%1” from the watched folder but could not rename it. It is not added again while Kelvor runs.").arg(name)
                                  : tr("Kelvor could not add “%1” from the watched folder: %2").arg(name, error);
        m_store.setBackgroundNote(reason);
        emit rejected(path, reason);
        return;
    }
    if (ok) {
        emit added(path, renamed);
        return;
    }
    const QFileInfo marked(renamed);
    // Read from the renamed file, as the state that takeBackRewrittenInvalid() later compares
    // with.
    m_invalid.insert(renamed, {path, marked.size(), marked.lastModified()});
    const QString reason = tr("“%1” could not be added from the watched folder: %2 It was renamed “%3”.")
                               .arg(name, error, marked.fileName());
    m_store.setBackgroundNote(reason);
    emit rejected(path, reason);
}

// Expects a name that ends in the eight characters of the extension, which the filter in scan()
// ensures. “a.torrent” becomes “a.torrent.added” or, if that is taken, “a 2.torrent.added”, up to
// 999. The new ending no longer matches the filter.
QString WatchFolder::renameMarked(const QString& path, const QString& suffix)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath() + QLatin1Char('/');
    QString stem = file.fileName();
    const QString extension = stem.right(8); // ".torrent", in whatever letter case it came
    stem.chop(8);
    for (int number = 1; number < 1000; ++number) {
        const QString target = folder + stem + (number == 1 ? QString() : QStringLiteral(" %1").arg(number))
                               + extension + QLatin1Char('.') + suffix;
        if (QFileInfo::exists(target))
            continue;
        // The first free name decides: if the rename fails there, no further number is tried and
        // the caller gets an empty path.
        return QFile::rename(path, target) ? target : QString();
    }
    return QString();
}
