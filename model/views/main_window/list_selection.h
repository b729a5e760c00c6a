#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The rows chosen in the transfer list, by id, with the anchor a Shift+click extends from (the
// row clicked last without Shift). Pure rules on the visible ids in their shown order.
struct ListSelection {
    QSet<QString> ids;
    QString anchor;

    friend bool operator==(const ListSelection&, const ListSelection&) = default;
};

// A plain click: that row alone.
ListSelection onlySelection(const QString& id);
// Ctrl+click: the row joins or leaves the selection, and becomes the anchor.
ListSelection toggledSelection(const ListSelection& selection, const QString& id);
// Shift+click: the rows from the anchor to `id`, in the shown order, replace the selection (the
// anchor stays); without a visible anchor, `id` alone.
ListSelection extendedSelection(const QStringList& visibleIDs, const ListSelection& selection, const QString& id);
// Ctrl+A: every visible row; the anchor stays when it is one of them.
ListSelection everySelected(const QStringList& visibleIDs, const ListSelection& selection);
// The selection without the rows that are no longer visible.
ListSelection visibleSelection(const QStringList& visibleIDs, const ListSelection& selection);
// The selected ids in the shown order.
QStringList selectedInOrder(const QStringList& visibleIDs, const ListSelection& selection);
