#pragma once

#include "model/torrent_snapshot.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>
#include <unordered_map>

// What the transfer list can be sorted by, in the order the View menu lists them. The raw value of
// each case is how the choice is remembered.
enum class TransferSortKey { added, name, size, progress, state, downloadRate, uploadRate, ratio, finished, eta, category };

struct TransferSort {
    TransferSortKey key = TransferSortKey::added;
    bool ascending = false; // newest first by default

    friend bool operator==(const TransferSort&, const TransferSort&) = default;
};

QList<TransferSortKey> allTransferSortKeys();
QString transferSortKeyRawValue(TransferSortKey key);
std::optional<TransferSortKey> transferSortKeyFromRawValue(QStringView raw);
// The menu item's text, e.g. "Download Speed".
QString transferSortKeyTitle(TransferSortKey key);

// Puts transfers in a TransferSort's order. The sort is stable: transfers that compare equal keep
// the order they are handed in (the store's, newest first). Names and categories compare in the
// natural order of the file tree. A transfer without the value (no ETA, not finished, no category)
// comes after those with one, in either direction.
class TransferSorter {
public:
    explicit TransferSorter(const QLocale& locale = QLocale());

    // Sorts `rows`, indices into `torrents`.
    void sort(QList<qsizetype>& rows, const QList<TorrentSnapshot>& torrents, TransferSort sort);
    // Whether torrents[left] comes before torrents[right] in the order sort() gives them (equal
    // ones by their index): where one changed row goes without sorting the others again.
    bool precedes(qsizetype left, qsizetype right, const QList<TorrentSnapshot>& torrents, TransferSort sort);

private:
    // One collation key per text, kept across sorts: the list is sorted again on every poll that
    // changes it, and a key costs far more than a comparison.
    const QCollatorSortKey& keyOf(const QString& text);

    QCollator m_collator;
    std::unordered_map<QString, QCollatorSortKey> m_keys;
};
