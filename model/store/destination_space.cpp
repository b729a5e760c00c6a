/*
 * Compares the free space of a folder with the bytes a download needs. The folder and the needed
 * size are set independently, each change emits spaceChanged, and lineText() puts the current
 * state into words. The needed size comes from a torrent file or straight from the caller.
 */
#include "model/store/destination_space.h"

#include "engine/torrent_file_read.h"

#include <QCoreApplication>
#include <QFile>

#include <libtorrent/torrent_info.hpp>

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
    // -1 stands for an unknown size, both without a file and when the file cannot be read.
    m_needed = path.isEmpty() ? -1 : torrentContentSize(path);
    emit spaceChanged();
}

void DestinationSpace::setNeeded(qint64 bytes)
{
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
    // Free space changes while the folder stays the same, and setFolder() returns early for an
    // unchanged folder.
    m_space = diskSpaceFor(m_folder);
    emit spaceChanged();
}

qint64 torrentContentSize(const QString& path)
{
    // Read as adding reads it: bounded, so a huge or endless file cannot stall the sheet.
    std::string bytes;
    if (!kelvor::engine::readTorrentFile(QFile::encodeName(path).toStdString(), bytes, nullptr))
        return -1;
    lt::error_code ec;
    // Passing an error code makes libtorrent report malformed data through ec instead of throwing.
    const lt::torrent_info info(lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec,
                                lt::from_span);
    if (ec || !info.is_valid())
        return -1;
    return info.total_size();
}
