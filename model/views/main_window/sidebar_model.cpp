/*
 * Lays out the sidebar as a flat list of rows and answers a view's questions about them. rebuild()
 * makes the rows and the index from raw value to row, while the counts stay out of the rows and
 * are read live from m_counts. Code that alters m_counts through counts() has to call
 * countsChanged() afterwards, which repaints the rows whose count moved or rebuilds the list.
 * Categories are merged from the known names and those the transfers use before they are sorted.
 */
#include "model/views/main_window/sidebar_model.h"

#include "model/natural_order.h"
#include "model/views/main_window/tag_input.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

QStringList naturallySorted(QStringList names)
{
    const QCollator collator = naturalCollator();
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

} // namespace

SidebarModel::SidebarModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Puts the fixed rows in place before any transfer arrives: All, three state filters and Needs
    // Attention, five in total.
    rebuild();
}

int SidebarModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> SidebarModel::roleNames() const
{
    return {
        {EntryRole, "entry"},       {TitleRole, "title"},     {CountRole, "count"},   {CountTextRole, "countText"},
        {DepthRole, "depth"},       {SectionRole, "heading"}, {SymbolRole, "symbol"}, {StartsSectionRole, "startsSection"},
    };
}

QVariant SidebarModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case EntryRole: return row.raw;
    case TitleRole: return row.title;
    // Read from m_counts at the time of asking, so a changed count needs a dataChanged signal but
    // no change to the row.
    case CountRole: return m_counts.count(row.entry);
    case CountTextRole: return QLocale().toString(m_counts.count(row.entry));
    case DepthRole: return row.depth;
    case SectionRole: return row.section;
    case SymbolRole: return row.symbol;
    case StartsSectionRole: return row.startsSection;
    default: return {};
    }
}

void SidebarModel::setKnownCategories(const QStringList& names)
{
    // The comparison includes the order, so the same names in another order also cause a rebuild.
    if (names == m_knownCategories)
        return;
    m_knownCategories = names;
    rebuild();
    emit knownCategoriesChanged();
}

QStringList SidebarModel::categories() const
{
    // The set drops names found twice: a known "Films/HD" gives "Films" and "Films/HD", and a
    // transfer filed under "Films" adds nothing more.
    QSet<QString> names;
    for (const QString& name : m_knownCategories) {
        for (const QString& parent : categoryAndParents(name))
            names.insert(parent);
    }
    for (const QString& name : m_counts.categories())
        names.insert(name);
    return naturallySorted(QStringList(names.begin(), names.end()));
}

QStringList SidebarModel::tags() const
{
    return naturallySorted(m_counts.tags());
}

void SidebarModel::countsChanged()
{
    if (m_counts.takeEntriesChanged()) {
        // The pending changes are drained and dropped, since the rebuild resets the model and has
        // every count read again. Left in place, they would be repainted on the next call.
        m_counts.takeChanged();
        rebuild();
        return;
    }
    const QSet<QString> changed = m_counts.takeChanged();
    for (const QString& raw : changed) {
        // A changed entry without a row gives -1 and is skipped.
        const int row = m_rowByRaw.value(raw, -1);
        if (row >= 0)
            emit dataChanged(index(row), index(row), {CountRole, CountTextRole});
    }
}

void SidebarModel::rebuild()
{
    beginResetModel();
    m_rows.clear();
    const auto add = [this](SidebarEntry entry, QString title, QString symbol, int depth = 0, QString section = {}) {
        m_rows.append({entry, entry.rawValue(), std::move(title), depth, std::move(section), std::move(symbol)});
    };
    add({}, QCoreApplication::translate("Sidebar", "All Transfers"), QStringLiteral("list.bullet"));
    for (const TransferFilter filter : allTransferFilters()) {
        if (filter == TransferFilter::all)
            continue;
        // The raw value doubles as the source text of the translation, so it has to match the text
        // marked in transferFilterRawValue().
        const QByteArray raw = transferFilterRawValue(filter).toUtf8();
        add({SidebarEntry::Kind::filter, filter, {}}, QCoreApplication::translate("TransferFilter", raw.constData()),
            filter == TransferFilter::downloading ? QStringLiteral("arrow.down")
            : filter == TransferFilter::seeding   ? QStringLiteral("arrow.up")
                                                  : QStringLiteral("pause"));
    }
    add({SidebarEntry::Kind::attention, TransferFilter::all, {}}, QCoreApplication::translate("Sidebar", "Needs Attention"),
        QStringLiteral("exclamationmark.circle"));
    const QString categoriesTitle = QCoreApplication::translate("Sidebar", "Categories");
    for (const QString& name : categories()) {
        // The depth is the number of slashes and the title is what follows the last one:
        // "Films/HD/2024" has depth 2 and title "2024". Without a slash lastIndexOf gives -1, so
        // mid(0) keeps the whole name.
        const int depth = int(name.count(u'/'));
        add({SidebarEntry::Kind::category, TransferFilter::all, name}, name.mid(name.lastIndexOf(u'/') + 1),
            QStringLiteral("folder"), depth, categoriesTitle);
    }
    const QString tagsTitle = QCoreApplication::translate("Sidebar", "Tags");
    for (const QString& name : tags())
        add({SidebarEntry::Kind::tag, TransferFilter::all, name}, name, QStringLiteral("doc"), 0, tagsTitle);
    // The index is filled before endResetModel(), so code that reacts to the reset can already
    // look up rows by raw value.
    m_rowByRaw.clear();
    for (int row = 0; row < m_rows.size(); ++row) {
        Row& entry = m_rows[row];
        // A heading starts where the section differs from the row above; rows with an empty
        // section never start one.
        entry.startsSection = !entry.section.isEmpty() && (row == 0 || m_rows.at(row - 1).section != entry.section);
        m_rowByRaw.insert(entry.raw, row);
    }
    endResetModel();
    emit entriesChanged();
}

int SidebarModel::rowOfEntry(const QString& raw) const
{
    return m_rowByRaw.value(raw, -1);
}

QString SidebarModel::entryAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).raw : QString();
}

QStringList SidebarModel::tagCompletions(const QString& text) const
{
    return ::tagCompletions(tags(), text);
}

QStringList SidebarModel::parsedTags(const QString& text)
{
    // The :: picks the free function; without it this member would call itself without end.
    return ::parsedTags(text);
}

QString SidebarModel::completedTagText(const QString& text, const QString& tag)
{
    return ::completedTagText(text, tag);
}
