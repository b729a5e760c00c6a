#pragma once

#include "model/store_helper_interfaces.h"
#include "model/torrent_snapshot.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QSettings;

// Tells when a transfer finishes downloading while the application watches it: a transfer seen
// downloading (or fetching its file list, queued or paused part-way) that is next seen seeding.
// A transfer that is already complete when first seen (restored at start, or added with its data
// already on disk) and one whose data was rechecked into completeness is not news, so it is not
// announced. The announcement can be turned off in the preferences ("notifyWhenFinished").
class CompletionNotifier : public AbstractCompletionNotifier {
    Q_OBJECT
public:
    // `settings` must outlive the notifier.
    explicit CompletionNotifier(QSettings& settings, QObject* parent = nullptr);

    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;

    // Each snapshot's transfers in turn; emits transferFinished for each one that finished since
    // the last call. The first call only learns what there is.
    void observe(const QList<TorrentSnapshot>& torrents);
    // A recheck was asked for: whatever the transfer looks like next is the check's finding.
    void recheckRequested(const QString& id);

signals:
    void transferFinished(const QString& id, const QString& name);
    // A download the engine has just paused because its disk is nearly full (once per hold).
    void transferHeldForSpace(const QString& id, const QString& name);

private:
    QSettings& m_settings;
    bool m_enabled = true;
    bool m_seenFirst = false;
    // Transfers seen incomplete since they were last complete, checked or rechecked.
    QSet<QString> m_armed;
    QSet<QString> m_known;
    QSet<QString> m_heldForSpace;
};
