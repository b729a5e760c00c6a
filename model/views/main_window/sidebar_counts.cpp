/*
 * Keeps the number of transfers under each sidebar entry up to date without recounting the list.
 * Snapshots enter through reset, add, remove and change, which go through count with a step of 1
 * or -1; bump then adjusts one counter and notes the entry's raw value. Readers ask for a number
 * by entry and collect the notes with takeChanged and takeEntriesChanged, which also clear them.
 * The numbers hold only if a snapshot is taken out with the same state, error, category and tags
 * it was counted with.
 */
#include "model/views/main_window/sidebar_counts.h"

namespace {

// The prefixes are shared by writing and parsing, which must agree. They also keep names apart
// from the fixed values: a tag called "all" becomes "tag:all".
constexpr QLatin1StringView kFilterPrefix("filter:");
constexpr QLatin1StringView kCategoryPrefix("category:");
constexpr QLatin1StringView kTagPrefix("tag:");

// The state filters a transfer counts under besides "All transfers".
QList<TransferFilter> filtersOf(TorrentState state)
{
    QList<TransferFilter> filters;
    for (const TransferFilter filter : allTransferFilters()) {
        if (filter != TransferFilter::all && passesFilter(filter, state))
            filters.append(filter);
    }
    return filters;
}

} // namespace

QString SidebarEntry::rawValue() const
{
    switch (kind) {
    case Kind::all: return QStringLiteral("all");
    case Kind::attention: return QStringLiteral("attention");
    case Kind::filter: return kFilterPrefix + transferFilterRawValue(filter);
    case Kind::category: return kCategoryPrefix + name;
    case Kind::tag: return kTagPrefix + name;
    }
    return {};
}

std::optional<SidebarEntry> SidebarEntry::fromRawValue(QStringView raw)
{
    if (raw == u"all")
        return SidebarEntry{};
    if (raw == u"attention")
        return SidebarEntry{Kind::attention, TransferFilter::all, {}};
    if (raw.startsWith(kFilterPrefix)) {
        const auto filter = transferFilterFromRawValue(raw.mid(kFilterPrefix.size()));
        if (!filter)
            return std::nullopt;
        return SidebarEntry{Kind::filter, *filter, {}};
    }
    // A bare prefix names nothing and falls through to none. Only the leading prefix is cut, so
    // "category:a:b" names "a:b".
    if (raw.startsWith(kCategoryPrefix) && raw.size() > kCategoryPrefix.size())
        return SidebarEntry{Kind::category, TransferFilter::all, raw.mid(kCategoryPrefix.size()).toString()};
    if (raw.startsWith(kTagPrefix) && raw.size() > kTagPrefix.size())
        return SidebarEntry{Kind::tag, TransferFilter::all, raw.mid(kTagPrefix.size()).toString()};
    return std::nullopt;
}

bool needsAttention(const TorrentSnapshot& torrent)
{
    return torrent.state == TorrentState::error || torrent.error.has_value();
}

bool isListedUnder(const SidebarEntry& entry, const TorrentSnapshot& torrent)
{
    switch (entry.kind) {
    case SidebarEntry::Kind::all: return true;
    case SidebarEntry::Kind::attention: return needsAttention(torrent);
    case SidebarEntry::Kind::filter: return passesFilter(entry.filter, torrent.state);
    case SidebarEntry::Kind::category:
        // "Films" lists "Films" and "Films/HD" but not "Filmstrip"; the size check keeps at() in
        // range. This has to agree with categoryAndParents, or the counts would differ from the
        // rows listed.
        return torrent.category == entry.name
            || (torrent.category.size() > entry.name.size() && torrent.category.startsWith(entry.name)
                && torrent.category.at(entry.name.size()) == u'/');
    case SidebarEntry::Kind::tag: return torrent.tags.contains(entry.name);
    }
    return false;
}

QStringList categoryAndParents(const QString& category)
{
    QStringList out;
    if (category.isEmpty())
        return out;
    qsizetype slash = category.indexOf(u'/');
    // "a/b/c" gives "a", "a/b" and "a/b/c". A leading slash ends the loop at once, so no empty
    // parent is added.
    while (slash > 0) {
        out.append(category.left(slash));
        slash = category.indexOf(u'/', slash + 1);
    }
    out.append(category);
    return out;
}

void SidebarCounts::reset(const QList<TorrentSnapshot>& torrents)
{
    *this = SidebarCounts();
    for (const TorrentSnapshot& torrent : torrents)
        count(torrent, 1);
    // Cleared after the counting, because counting fills it; a reset is reported by the entries
    // flag alone.
    m_changed.clear();
    m_entriesChanged = true;
}

void SidebarCounts::add(const TorrentSnapshot& torrent)
{
    count(torrent, 1);
}

void SidebarCounts::remove(const TorrentSnapshot& torrent)
{
    count(torrent, -1);
}

void SidebarCounts::change(const TorrentSnapshot& before, const TorrentSnapshot& after)
{
    // Most changes are rates and progress, which move no transfer between entries.
    if (before.state == after.state && before.category == after.category && before.tags == after.tags
        && needsAttention(before) == needsAttention(after))
        return;
    // The old snapshot is taken out and the new one added in full, so entries they share end at
    // the same number.
    count(before, -1);
    count(after, 1);
}

void SidebarCounts::bump(int& counter, int step, const QString& raw)
{
    counter += step;
    m_changed.insert(raw);
}

void SidebarCounts::bump(QHash<QString, int>& counts, const QString& key, int step, const QString& raw)
{
    int& counter = counts[key];
    counter += step;
    // A key is dropped at zero, so the hash holds only entries in use. counter must not be touched
    // after remove, as it refers to the dropped value.
    if (counter <= 0) {
        counts.remove(key);
        m_entriesChanged = true;
    } else if (counter == step) {
        m_entriesChanged = true; // its first transfer
    }
    m_changed.insert(raw);
}

void SidebarCounts::count(const TorrentSnapshot& torrent, int step)
{
    bump(m_all, step, QStringLiteral("all"));
    if (needsAttention(torrent))
        bump(m_attention, step, QStringLiteral("attention"));
    for (const TransferFilter filter : filtersOf(torrent.state))
        bump(m_filters[filter], step, SidebarEntry{SidebarEntry::Kind::filter, filter, {}}.rawValue());
    for (const QString& category : categoryAndParents(torrent.category))
        bump(m_categories, category, step, kCategoryPrefix + category);
    for (const QString& tag : torrent.tags)
        bump(m_tags, tag, step, kTagPrefix + tag);
}

int SidebarCounts::count(const SidebarEntry& entry) const
{
    switch (entry.kind) {
    case SidebarEntry::Kind::all: return m_all;
    case SidebarEntry::Kind::attention: return m_attention;
    // filtersOf leaves out TransferFilter::all, so that filter has no counter of its own and takes
    // the total. value gives 0 for a missing key without inserting it.
    case SidebarEntry::Kind::filter: return entry.filter == TransferFilter::all ? m_all : m_filters.value(entry.filter);
    case SidebarEntry::Kind::category: return m_categories.value(entry.name);
    case SidebarEntry::Kind::tag: return m_tags.value(entry.name);
    }
    return 0;
}

QSet<QString> SidebarCounts::takeChanged()
{
    return std::exchange(m_changed, {});
}

bool SidebarCounts::takeEntriesChanged()
{
    return std::exchange(m_entriesChanged, false);
}
