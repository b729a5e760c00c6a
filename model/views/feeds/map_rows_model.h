#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// A list of rows, each a map of texts and flags, kept in step by the row's id (its "id" value):
// a refresh changes, moves, inserts and removes rows instead of resetting the list, so the view
// keeps its delegates, scroll position and the row under the pointer. QML reads a row as `row`.
class MapRowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1 };

    struct Row {
        QString id;
        QVariantMap values;
    };

    using QAbstractListModel::QAbstractListModel;

    void setRows(const QVariantList& rows);
    int count() const { return int(m_rows.size()); }
    QVariantMap rowAt(int row) const { return row >= 0 && row < count() ? m_rows[row].values : QVariantMap(); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{RowRole, "row"}}; }

signals:
    void countChanged();

private:
    template <typename Model, typename Row, typename ChangedRoles>
    friend void placeRow(Model&, QList<Row>&, int, const Row&, ChangedRoles);
    template <typename Model, typename Row, typename ChangedRoles>
    friend bool applyKeyedRows(Model&, QList<Row>&, const QList<Row>&, ChangedRoles);

    QList<Row> m_rows;
};
