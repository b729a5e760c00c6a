#pragma once

#include "model/views/main_window/sidebar_counts.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

// The sidebar's entries with their counts: All, the state filters, "Needs attention", then each
// category (the library's own and any a transfer names, a nested one below its parent) and each
// tag. Fed by the transfer list (VisibleTransfersModel), which knows what changed in each poll:
// a poll repaints only the counts that changed, and rebuilds the entries only when a category or
// tag appears or goes.
class SidebarModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QStringList knownCategories READ knownCategories WRITE setKnownCategories NOTIFY knownCategoriesChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY entriesChanged)
    Q_PROPERTY(QStringList categories READ categories NOTIFY entriesChanged)
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)

public:
    enum Role {
        EntryRole = Qt::UserRole + 1, // its raw value
        TitleRole,
        CountRole,
        CountTextRole,
        DepthRole,   // 0, or how deep a nested category sits
        SectionRole, // "", "Categories" or "Tags"
        SymbolRole,
        StartsSectionRole, // the first entry under its section's heading
    };
    Q_ENUM(Role)

    explicit SidebarModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int count() const { return int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Categories defined in the library, shown even while no transfer is filed under them.
    const QStringList& knownCategories() const { return m_knownCategories; }
    void setKnownCategories(const QStringList& names);
    // Every category (parents included), in natural order.
    QStringList categories() const;
    QStringList tags() const;

    const SidebarCounts& counts() const { return m_counts; }
    SidebarCounts& counts() { return m_counts; }
    // After the counts changed: repaints the entries whose count changed, or lays out the list
    // again when entries came or went.
    void countsChanged();

    // The tag field's rules (tag_input.h) over the tags the library uses.
    Q_INVOKABLE QStringList tagCompletions(const QString& text) const;
    Q_INVOKABLE static QStringList parsedTags(const QString& text);
    Q_INVOKABLE static QString completedTagText(const QString& text, const QString& tag);

    Q_INVOKABLE int rowOfEntry(const QString& raw) const;
    Q_INVOKABLE QString entryAt(int row) const;

signals:
    void knownCategoriesChanged();
    void entriesChanged();

private:
    struct Row {
        SidebarEntry entry;
        QString raw;
        QString title;
        int depth = 0;
        QString section;
        QString symbol;
        bool startsSection = false;
    };
    void rebuild();

    SidebarCounts m_counts;
    QStringList m_knownCategories;
    QList<Row> m_rows;
    QHash<QString, int> m_rowByRaw;
};
