/*
 * Converts the maps to keyed rows and lets applyKeyedRows() bring the held rows in step with them.
 */
#include "model/views/feeds/map_rows_model.h"

#include "model/keyed_rows.h"

void MapRowsModel::setRows(const QVariantList& rows)
{
    QList<Row> next;
    next.reserve(rows.size());
    for (const QVariant& row : rows) {
        const QVariantMap values = row.toMap();
        next << Row {values.value(QStringLiteral("id")).toString(), values};
    }
    // Saved first because m_rows is changed in place below; replacing one row by another leaves
    // the count equal and emits no countChanged.
    const int before = count();
    applyKeyedRows(*this, m_rows, next, [](const Row& current, const Row& wanted) {
        return current.values == wanted.values ? QList<int>() : QList<int> {RowRole};
    });
    if (count() != before)
        emit countChanged();
}

QVariant MapRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != RowRole || !index.isValid() || index.row() >= count())
        return {};
    return m_rows[index.row()].values;
}
