#pragma once

#include "model/torrent_snapshot.h"

#include <QList>
#include <QObject>

class QSettings;

// Whether the computer should be kept from sleeping: while any transfer downloads (or fetches
// its file list) and the preference "stayAwake" (on unless turned off) allows it. The platform's
// inhibitor follows `holding`.
class StayAwake : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)
public:
    // `settings` must outlive this object.
    explicit StayAwake(QSettings& settings, QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool holding() const { return m_holding; }

    void observe(const QList<TorrentSnapshot>& torrents);

signals:
    void enabledChanged();
    void holdingChanged(bool holding);

private:
    void update();

    QSettings& m_settings;
    bool m_enabled = true;
    bool m_downloading = false;
    bool m_holding = false;
};
