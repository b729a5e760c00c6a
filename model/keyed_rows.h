#pragma once

#include <QList>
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
