/*
 * Keeps a disk space answer and a needed size side by side and emits one signal for a change to
 * either. The folder is queried synchronously, while a torrent file is read by an injected reader
 * on a pool thread whose answer is queued back to the application's thread. A shared counter
 * decides whether that answer still counts.
 */
#include "model/views/add_sheet/destination_space.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {

DestinationSpace::ContentSizeReader& contentSizeReader()
{
    static DestinationSpace::ContentSizeReader reader;
    return reader;
}

} // namespace

void DestinationSpace::setContentSizeReader(ContentSizeReader reader)
{
    contentSizeReader() = std::move(reader);
}

DestinationSpace::DestinationSpace(QObject* parent)
    : QObject(parent)
{
}

void DestinationSpace::setFolder(const QString& folder)
{
    if (folder == m_folder)
        return;
    m_folder = folder;
    m_space = diskSpaceFor(m_folder);
    emit spaceChanged();
}

void DestinationSpace::setTorrentFile(const QString& path)
{
    if (path == m_torrentFile)
        return;
    m_torrentFile = path;
    m_needed = -1;
    // In a fresh object, picking one file makes the count 1 and picking another makes it 2, so the
    // first file's answer, carrying 1, is dropped even if it arrives last. Clearing the path
    // counts too.
    ++m_question;
    emit spaceChanged();
    if (!path.isEmpty())
        measure(path);
}

void DestinationSpace::measure(const QString& path)
{
    const ContentSizeReader reader = contentSizeReader();
    if (!reader)
        return;
    const quint64 question = m_question;
    QPointer<DestinationSpace> self(this);
    QThreadPool::globalInstance()->start([self, reader, path, question] {
        const qint64 size = reader(path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, question, size] {
                // Gone, or asked something else since: the answer is no longer wanted.
                if (!self || self->m_question != question)
                    return;
                self->m_needed = size;
                emit self->spaceChanged();
            },
            Qt::QueuedConnection);
    });
}

void DestinationSpace::setNeeded(qint64 bytes)
{
    // Counted before the equality test, so a size set here beats a reading still under way even
    // when it equals the current value.
    ++m_question;
    if (bytes == m_needed)
        return;
    m_needed = bytes;
    emit spaceChanged();
}

QString DestinationSpace::lineText() const
{
    // The footer's count already gives the chosen size; here only the free space.
    const QString free = diskSpaceText(m_space, -1);
    return fits() ? free : QCoreApplication::translate("DiskSpace", "Not enough free space · %1").arg(free);
}

void DestinationSpace::refresh()
{
    m_space = diskSpaceFor(m_folder);
    emit spaceChanged();
}
