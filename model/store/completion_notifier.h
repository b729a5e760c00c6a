#pragma once

#include "model/store_helper_interfaces.h"
#include "model/torrent_snapshot.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class PreferenceWriter;
class QSettings;

// Tells when a transfer finishes downloading while the application watches it: a transfer seen
// downloading (or fetching its file list, queued or paused part-way) that is next seen seeding.
// A transfer that is already complete when first seen (restored at start, in whichever chunk,
// imported, rebuilt, or added with its data already on disk) and one whose data was rechecked into
// completeness is not news, so it is not announced; only one the user added in this run may have
// finished before its first look. The announcement can be turned off in the preferences ("notifyWhenFinished").
class CompletionNotifier : public AbstractCompletionNotifier {
    Q_OBJECT
public:
    // `settings` (read at construction) and `writer` (its changes, off the main thread) must
    // outlive the notifier.
    CompletionNotifier(QSettings& settings, PreferenceWriter& writer, QObject* parent = nullptr);

    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;

    // Each snapshot's transfers in turn; emits transferFinished for each one that finished since
    // the last call. The first call only learns what there is.
    void observe(const QList<TorrentSnapshot>& torrents);
    // The same from a change: only the transfers it names, which must include every new one.
    // Those not named are as they were, and looking at them again would find nothing.
    void observeChanged(const QList<const TorrentSnapshot*>& changed, const QStringList& removed);
    // A recheck was asked for: whatever the transfer looks like next is the check's finding.
    void recheckRequested(const QString& id);
    // The user added this transfer in this run (told when the add succeeds, which may be before
    // or after the snapshot that first lists it).
    void addedInThisRun(const QString& id);

signals:
    void transferFinished(const QString& id, const QString& name);
    // A download the engine has just paused because its disk is nearly full (once per hold).
    void transferHeldForSpace(const QString& id, const QString& name);

private:
    // One transfer's look; true when it is held for space.
    bool observeOne(const TorrentSnapshot& torrent);
    PreferenceWriter& m_writer;
    bool m_enabled = true;
    bool m_seenFirst = false;
    // Transfers seen incomplete since they were last complete, checked or rechecked.
    QSet<QString> m_armed;
    QSet<QString> m_known;
    QSet<QString> m_added;          // added in this run, not seen yet
    QHash<QString, QString> m_completeAtFirst; // id → name: first seen complete having downloaded
    QSet<QString> m_heldForSpace;
};
