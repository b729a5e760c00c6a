#pragma once

#include "model/torrent_snapshot.h"
#include "model/views/main_window/transfer_filter.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One entry of the sidebar: everything, a state filter, a category (with the ones inside it:
// "Films" holds "Films/HD"), a tag, or the transfers that need attention (an error, a missing folder).
struct SidebarEntry {
    enum class Kind { all, filter, category, tag, attention };
    Kind kind = Kind::all;
    TransferFilter filter = TransferFilter::all; // for Kind::filter
    QString name;                                // for Kind::category and Kind::tag

    // The form views and the settings use: "all", "attention", "filter:Seeding", "category:Films/HD",
    // "tag:linux".
    QString rawValue() const;
    static std::optional<SidebarEntry> fromRawValue(QStringView raw);
    friend bool operator==(const SidebarEntry&, const SidebarEntry&) = default;
};

// Whether the transfer is listed under the entry.
bool needsAttention(const TorrentSnapshot& torrent);
bool isListedUnder(const SidebarEntry& entry, const TorrentSnapshot& torrent);
// "Films/HD/2024" → {"Films", "Films/HD", "Films/HD/2024"}.
QStringList categoryAndParents(const QString& category);

// The number of transfers under every sidebar entry, kept up to date by the transfers that
// changed: a change costs the entries of that transfer, never a pass over the library. Entries
// whose count changed since the last takeChanged() are remembered, so the sidebar repaints only
// those.
class SidebarCounts {
public:
    void reset(const QList<TorrentSnapshot>& torrents);
    void add(const TorrentSnapshot& torrent);
    void remove(const TorrentSnapshot& torrent);
    void change(const TorrentSnapshot& before, const TorrentSnapshot& after);

    int count(const SidebarEntry& entry) const;
    // Categories (parents included) and tags with at least one transfer, in no particular order.
    QStringList categories() const { return m_categories.keys(); }
    QStringList tags() const { return m_tags.keys(); }
    // The raw values of the entries counted differently since the last call, and whether a
    // category or tag appeared or went (the list of entries itself changed).
    QSet<QString> takeChanged();
    bool takeEntriesChanged();

private:
    void count(const TorrentSnapshot& torrent, int step);
    void bump(QHash<QString, int>& counts, const QString& key, int step, const QString& raw);
    void bump(int& counter, int step, const QString& raw);

    int m_all = 0;
    int m_attention = 0;
    QHash<TransferFilter, int> m_filters;
    QHash<QString, int> m_categories;
    QHash<QString, int> m_tags;
    QSet<QString> m_changed;
    bool m_entriesChanged = false;
};
