/*
 * Derives new selections from old ones without changing its arguments, so the caller decides when
 * to store a result. The anchor is the fixed end of a range: single and toggling clicks move it,
 * while extending keeps it.
 */
#include "model/views/main_window/list_selection.h"

#include <algorithm>

ListSelection onlySelection(const QString& id)
{
    if (id.isEmpty())
        return {};
    return {{id}, id};
}

ListSelection toggledSelection(const ListSelection& selection, const QString& id)
{
    if (id.isEmpty())
        return selection;
    ListSelection next = selection;
    // remove returns false when the id was absent, so one call both tests and toggles. The id
    // becomes the anchor even when it was just deselected.
    if (!next.ids.remove(id))
        next.ids.insert(id);
    next.anchor = id;
    return next;
}

ListSelection extendedSelection(const QStringList& visibleIDs, const ListSelection& selection, const QString& id)
{
    const qsizetype from = visibleIDs.indexOf(selection.anchor);
    const qsizetype to = visibleIDs.indexOf(id);
    if (to < 0)
        return selection;
    if (selection.anchor.isEmpty() || from < 0)
        return onlySelection(id);
    ListSelection next;
    next.anchor = selection.anchor;
    // min and max let the range run either way: an anchor at row 4 and an id at row 2 select rows
    // 2 to 4.
    for (qsizetype row = std::min(from, to); row <= std::max(from, to); ++row)
        next.ids.insert(visibleIDs.at(row));
    return next;
}

ListSelection everySelected(const QStringList& visibleIDs, const ListSelection& selection)
{
    ListSelection next;
    next.ids = QSet<QString>(visibleIDs.begin(), visibleIDs.end());
    next.anchor = next.ids.contains(selection.anchor) ? selection.anchor : QString();
    return next;
}

ListSelection visibleSelection(const QStringList& visibleIDs, const ListSelection& selection)
{
    // An empty selection comes back as it is, anchor included.
    if (selection.ids.isEmpty())
        return selection;
    ListSelection next;
    for (const QString& id : visibleIDs) {
        if (selection.ids.contains(id))
            next.ids.insert(id);
    }
    next.anchor = next.ids.contains(selection.anchor) ? selection.anchor : QString();
    return next;
}

QStringList selectedInOrder(const QStringList& visibleIDs, const ListSelection& selection)
{
    QStringList out;
    for (const QString& id : visibleIDs) {
        if (selection.ids.contains(id))
            out.append(id);
    }
    return out;
}
