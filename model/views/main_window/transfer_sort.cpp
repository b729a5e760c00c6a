/*
 * Orders transfers by a chosen key and direction, and converts sort keys to and from raw strings
 * and menu titles. sort() arranges a whole list of indices, while precedes() answers for a single
 * pair so that one row can be placed by itself. Both must agree on the order: missing values last,
 * then the key in the chosen direction, then the original index. They share compareBy() and a
 * cache of collation keys, which sort() trims and precedes() only adds to.
 */
#include "model/views/main_window/transfer_sort.h"

#include "model/natural_order.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// The single table behind the key list and both raw value conversions. The array size is written
// out, so a new key needs a new row and a larger number.
constexpr std::array<std::pair<TransferSortKey, const char*>, 11> kRawValues = {{
    {TransferSortKey::added, "added"},
    {TransferSortKey::name, "name"},
    {TransferSortKey::size, "size"},
    {TransferSortKey::progress, "progress"},
    {TransferSortKey::state, "state"},
    {TransferSortKey::downloadRate, "downloadRate"},
    {TransferSortKey::uploadRate, "uploadRate"},
    {TransferSortKey::ratio, "ratio"},
    {TransferSortKey::finished, "finished"},
    {TransferSortKey::eta, "eta"},
    {TransferSortKey::category, "category"},
}};

template <typename T>
int compareValues(const T& a, const T& b)
{
    // Uses nothing but <, so two values of which neither is smaller count as equal and fall
    // through to the tie rule.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Whether the transfer lacks the value `key` sorts by.
bool lacksValue(const TorrentSnapshot& torrent, TransferSortKey key)
{
    // A negative ETA, a finish time of zero or less and an empty category count as missing; the
    // other keys have no missing value.
    switch (key) {
    case TransferSortKey::eta: return torrent.etaSeconds < 0;
    case TransferSortKey::finished: return torrent.finishedAt <= 0;
    case TransferSortKey::category: return torrent.category.isEmpty();
    default: return false;
    }
}

// The order of two transfers by `key` alone; the collation keys are those of their texts when
// `key` compares texts.
int compareBy(TransferSortKey key, const TorrentSnapshot& a, const TorrentSnapshot& b, const QCollatorSortKey* aText,
              const QCollatorSortKey* bText)
{
    switch (key) {
    case TransferSortKey::added: return compareValues(a.addedAt, b.addedAt);
    case TransferSortKey::name:
    // Both pointers must be set for these two keys, and the callers fill them for exactly these;
    // for the other keys they may be null.
    case TransferSortKey::category: return aText->compare(*bText);
    case TransferSortKey::size: return compareValues(a.totalBytes, b.totalBytes);
    case TransferSortKey::progress: return compareValues(a.progress, b.progress);
    // States sort by their numeric enum value, so reordering the enum changes this order.
    case TransferSortKey::state: return compareValues(int(a.state), int(b.state));
    case TransferSortKey::downloadRate: return compareValues(a.downloadRate, b.downloadRate);
    case TransferSortKey::uploadRate: return compareValues(a.uploadRate, b.uploadRate);
    case TransferSortKey::ratio: return compareValues(a.ratio, b.ratio);
    case TransferSortKey::finished: return compareValues(a.finishedAt, b.finishedAt);
    case TransferSortKey::eta: return compareValues(a.etaSeconds, b.etaSeconds);
    }
    return 0;
}

} // namespace

QList<TransferSortKey> allTransferSortKeys()
{
    QList<TransferSortKey> keys;
    for (const auto& [key, raw] : kRawValues)
        keys.append(key);
    return keys;
}

QString transferSortKeyRawValue(TransferSortKey key)
{
    for (const auto& [candidate, raw] : kRawValues) {
        if (candidate == key)
            return QString::fromLatin1(raw);
    }
    return {};
}

std::optional<TransferSortKey> transferSortKeyFromRawValue(QStringView raw)
{
    for (const auto& [key, text] : kRawValues) {
        if (raw == QLatin1String(text))
            return key;
    }
    return std::nullopt;
}

QString transferSortKeyTitle(TransferSortKey key)
{
    switch (key) {
    case TransferSortKey::added: return QCoreApplication::translate("TransferSort", "Date Added");
    case TransferSortKey::name: return QCoreApplication::translate("TransferSort", "Name");
    case TransferSortKey::size: return QCoreApplication::translate("TransferSort", "Size");
    case TransferSortKey::progress: return QCoreApplication::translate("TransferSort", "Progress");
    case TransferSortKey::state: return QCoreApplication::translate("TransferSort", "State");
    case TransferSortKey::downloadRate: return QCoreApplication::translate("TransferSort", "Download Speed");
    case TransferSortKey::uploadRate: return QCoreApplication::translate("TransferSort", "Upload Speed");
    case TransferSortKey::ratio: return QCoreApplication::translate("TransferSort", "Ratio");
    case TransferSortKey::finished: return QCoreApplication::translate("TransferSort", "Date Finished");
    case TransferSortKey::eta: return QCoreApplication::translate("TransferSort", "Time Remaining");
    case TransferSortKey::category: return QCoreApplication::translate("TransferSort", "Category");
    }
    return {};
}

TransferSorter::TransferSorter(const QLocale& locale)
    : m_collator(naturalCollator(locale))
{
}

// Returns the cached key, making it on first use. The reference survives later insertions, since
// unordered_map does not move its elements, but not the clearing in sort().
const QCollatorSortKey& TransferSorter::keyOf(const QString& text)
{
    auto found = m_keys.find(text);
    if (found == m_keys.end())
        found = m_keys.emplace(text, m_collator.sortKey(text)).first;
    return found->second;
}

bool TransferSorter::precedes(qsizetype left, qsizetype right, const QList<TorrentSnapshot>& torrents,
                              TransferSort sort)
{
    const TorrentSnapshot& a = torrents.at(left);
    const TorrentSnapshot& b = torrents.at(right);
    const TransferSortKey key = sort.key;
    const bool aLacks = lacksValue(a, key);
    const bool bLacks = lacksValue(b, key);
    // When one lacks the value, the one that has it goes first whatever the direction. With ETAs
    // of -1 and 30, the 30 leads both ascending and descending. When both lack it, the lower index
    // leads.
    if (aLacks || bLacks)
        return aLacks == bLacks ? left < right : bLacks;
    const bool byText = key == TransferSortKey::name || key == TransferSortKey::category;
    const QCollatorSortKey* aText = byText ? &keyOf(key == TransferSortKey::name ? a.name : a.category) : nullptr;
    const QCollatorSortKey* bText = byText ? &keyOf(key == TransferSortKey::name ? b.name : b.category) : nullptr;
    const int order = compareBy(key, a, b, aText, bText);
    // Ties go by index even when descending, as the stable sort in sort() leaves them when rows
    // start in index order.
    if (order == 0)
        return left < right;
    return sort.ascending ? order < 0 : order > 0;
}

// The limit allows two keys per transfer, one for its name and one for its category, plus 64
// spare: with 100 transfers the cache is cleared above 264 keys. The clearing has to come before
// any key pointer is collected below.
void TransferSorter::sort(QList<qsizetype>& rows, const QList<TorrentSnapshot>& torrents, TransferSort sort)
{
    // Renamed and removed transfers leave keys behind; they are dropped once they outnumber the rest.
    if (m_keys.size() > std::size_t(2 * torrents.size() + 64))
        m_keys.clear();
    const TransferSortKey key = sort.key;
    // The collation key of each row's text, looked up once per row rather than per comparison
    // (the map's nodes stay where they are while it grows).
    std::vector<const QCollatorSortKey*> textKeys;
    if (key == TransferSortKey::name || key == TransferSortKey::category) {
        // Indexed by position in torrents, not in rows, because the comparison is handed torrent
        // indices. Entries for transfers outside rows stay null and are not read.
        textKeys.resize(std::size_t(torrents.size()), nullptr);
        for (const qsizetype row : rows) {
            const TorrentSnapshot& torrent = torrents.at(row);
            textKeys[std::size_t(row)] = &keyOf(key == TransferSortKey::name ? torrent.name : torrent.category);
        }
    }
    const auto compare = [&](qsizetype left, qsizetype right) {
        const bool byText = !textKeys.empty();
        return compareBy(key, torrents.at(left), torrents.at(right), byText ? textKeys[std::size_t(left)] : nullptr,
                         byText ? textKeys[std::size_t(right)] : nullptr);
    };
    const bool ascending = sort.ascending;
    // Stability matters: equal transfers, and those that all lack the value, keep the order in
    // which rows came in.
    std::stable_sort(rows.begin(), rows.end(), [&](qsizetype left, qsizetype right) {
        const TorrentSnapshot& a = torrents.at(left);
        const TorrentSnapshot& b = torrents.at(right);
        const bool aLacks = lacksValue(a, key);
        const bool bLacks = lacksValue(b, key);
        // The direction is not applied here, which keeps missing values at the end. Two that both
        // lack the value give false either way round, so they count as equal.
        if (aLacks || bLacks)
            return !aLacks && bLacks;
        // Descending swaps the test instead of reversing the result, so ties are not turned round.
        const int order = compare(left, right);
        return ascending ? order < 0 : order > 0;
    });
}
