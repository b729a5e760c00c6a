#pragma once

#include <QList>
#include <QSet>
#include <QString>

// Keeping a list model's rows in step with a new order, matching rows by their `id`. Shared by
// the models that must never reset (views keep scroll position, delegates and selection).

// The first row at or after `from` whose id is `id`; -1 when there is none.
template <typename Row>
int rowWithID(const QList<Row>& rows, const QString& id, int from = 0)
{
    for (int row = from; row < int(rows.size()); ++row) {
        if (rows[row].id == id)
            return row;
    }
    return -1;
}

// With rows [0, row) already matching the new order, makes `row` hold `wanted`: inserts it, moves
// its row up from further down, and replaces it when changedRoles(current, wanted) names any
// role, each with the model's matching signals. The model declares this a friend, as the
// begin/end calls are protected.
template <typename Model, typename Row, typename ChangedRoles>
void placeRow(Model& model, QList<Row>& rows, int row, const Row& wanted, ChangedRoles changedRoles)
{
    const int at = rowWithID(rows, wanted.id, row);
    if (at < 0) {
        model.beginInsertRows({}, row, row);
        rows.insert(row, wanted);
        model.endInsertRows();
        return;
    }
    if (at != row) {
        model.beginMoveRows({}, at, at, {}, row);
        rows.move(at, row);
        model.endMoveRows();
    }
    const QList<int> roles = changedRoles(rows[row], wanted);
    if (!roles.isEmpty()) {
        rows[row] = wanted;
        emit model.dataChanged(model.index(row), model.index(row), roles);
    }
}

// Brings `rows` to `next` (ids unique in each): removals and insertions each by runs of adjacent
// rows (a cleared search puts back each run at once, not row by row), moves for rows found
// further down, and dataChanged for the roles changedRoles names. Returns whether the list of ids
// changed. The model declares this a friend as well.
template <typename Model, typename Row, typename ChangedRoles>
bool applyKeyedRows(Model& model, QList<Row>& rows, const QList<Row>& next, ChangedRoles changedRoles)
{
    bool idsChanged = false;
    QSet<QString> nextIDs;
    nextIDs.reserve(next.size());
    for (const Row& row : next)
        nextIDs.insert(row.id);
    for (int row = int(rows.size()) - 1; row >= 0;) {
        if (nextIDs.contains(rows.at(row).id)) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !nextIDs.contains(rows.at(first - 1).id))
            --first;
        model.beginRemoveRows({}, first, row);
        rows.remove(first, row - first + 1);
        model.endRemoveRows();
        idsChanged = true;
        row = first - 1;
    }

    QSet<QString> shown;
    shown.reserve(rows.size());
    for (const Row& row : rows)
        shown.insert(row.id);
    // Rows [0, row) already match `next`.
    for (int row = 0; row < int(next.size());) {
        const Row& wanted = next.at(row);
        if (row < rows.size() && rows.at(row).id == wanted.id) {
            const QList<int> roles = changedRoles(rows.at(row), wanted);
            if (!roles.isEmpty()) {
                rows[row] = wanted;
                emit model.dataChanged(model.index(row), model.index(row), roles);
            }
            ++row;
            continue;
        }
        if (!shown.contains(wanted.id)) {
            int last = row;
            while (last + 1 < int(next.size()) && !shown.contains(next.at(last + 1).id))
                ++last;
            model.beginInsertRows({}, row, last);
            rows = rows.mid(0, row) + next.mid(row, last - row + 1) + rows.mid(row);
            model.endInsertRows();
            idsChanged = true;
            row = last + 1;
            continue;
        }
        placeRow(model, rows, row, wanted, changedRoles);
        idsChanged = true;
        ++row;
    }
    return idsChanged;
}
