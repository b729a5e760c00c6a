#pragma once

#include "model/store_helper_interfaces.h"
#include "model/torrent_snapshot.h"

#include <QList>
#include <QObject>

class PreferenceWriter;
class QSettings;

// Whether the computer should be kept from sleeping: while any transfer downloads (or fetches
// its file list) and the preference "stayAwake" (on unless turned off) allows it. The platform's
// inhibitor follows `holding`.
class StayAwake : public AbstractStayAwake {
    Q_OBJECT
public:
    // `settings` must outlive this object.
    // `writer` keeps the preference's changes; it must outlive this object.
    StayAwake(QSettings& settings, PreferenceWriter& writer, QObject* parent = nullptr);

    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;
    bool holding() const override { return m_holding; }

    void observe(const QList<TorrentSnapshot>& torrents);
    // The same when the caller already knows whether any transfer downloads.
    void setDownloading(bool downloading);

private:
    void update();

    PreferenceWriter& m_writer;
    bool m_enabled = true;
    bool m_downloading = false;
    bool m_holding = false;
};
