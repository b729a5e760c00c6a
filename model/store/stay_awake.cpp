/*
 * Combines a saved preference with whether any transfer downloads into one flag, and signals only
 * when that flag flips. setEnabled and setDownloading each store their own input and leave the
 * decision to update.
 */
#include "model/store/stay_awake.h"

#include "platform/preference_writer.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString kStayAwakeKey = QStringLiteral("stayAwake");

} // namespace

StayAwake::StayAwake(QSettings& settings, PreferenceWriter& writer, QObject* parent)
    : AbstractStayAwake(parent)
    , m_writer(writer)
    , m_enabled(settings.value(kStayAwakeKey, true).toBool())
{
}

void StayAwake::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    m_writer.write(kStayAwakeKey, enabled);
    emit enabledChanged();
    update();
}

void StayAwake::observe(const QList<TorrentSnapshot>& torrents)
{
    setDownloading(std::any_of(torrents.cbegin(), torrents.cend(), [](const TorrentSnapshot& torrent) {
        return torrent.state == TorrentState::downloading || torrent.state == TorrentState::metadata;
    }));
}

void StayAwake::setDownloading(bool downloading)
{
    m_downloading = downloading;
    update();
}

void StayAwake::update()
{
    const bool holding = m_enabled && m_downloading;
    // Polls repeat the same answer many times; stopping here keeps holdingChanged to real changes.
    if (holding == m_holding)
        return;
    m_holding = holding;
    emit holdingChanged(holding);
}
