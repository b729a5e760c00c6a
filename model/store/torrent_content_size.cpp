#include "model/store/torrent_content_size.h"

#include "engine/torrent_file_read.h"

#include <QFile>

#include <libtorrent/torrent_info.hpp>

qint64 torrentContentSize(const QString& path)
{
    // Read as adding reads it: bounded, so a huge or endless file cannot stall the reader.
    std::string bytes;
    if (!kelvor::engine::readTorrentFile(QFile::encodeName(path).toStdString(), bytes, nullptr))
        return -1;
    lt::error_code ec;
    const lt::torrent_info info(lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec,
                                lt::from_span);
    if (ec || !info.is_valid())
        return -1;
    return info.total_size();
}
