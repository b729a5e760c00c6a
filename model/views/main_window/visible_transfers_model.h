#pragma once

#include "model/torrent_snapshot.h"
#include "model/transfer_store.h"
#include "model/views/main_window/transfer_filter.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

// The main window's list: the store's transfers that pass the filter and the search, in the
// store's order, each with the texts and roles its row shows. It reads the store's `torrents` and
// follows its torrentsChanged(); views and their tests hand in the real store or a stand-in alike.
//
// Rows change by inserts, removals, moves and dataChanged for the roles that changed, never a
// reset, so the list keeps its scroll position and delegates across snapshots.
class VisibleTransfersModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(TransferStore* store READ store WRITE setStore NOTIFY storeChanged)
    // The raw value of a TransferFilter case, e.g. "All transfers".
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QStringList filters READ filters CONSTANT)
    Q_PROPERTY(QStringList ids READ ids NOTIFY idsChanged)
    Q_PROPERTY(int count READ count NOTIFY idsChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)

public:
    enum Role {
        TorrentIDRole = Qt::UserRole + 1,
        NameRole,
        SymbolRole,
        ProgressRole,          // clamped to [0, 1]
        ShowsPercentRole,
        PercentTextRole,
        AccessiblePercentRole,
        TintRole,              // a Theme role name: "secondary", "teal" or "accent"
        ProgressTextRole,
        DetailTextRole,
        SeedingRole,
        IsRunningRole,
        PauseSymbolRole,
        PauseLabelRole,
        ContextPauseTextRole,
        HeldForFilesRole,      // its folder holds none of its files: "Download Again…" is offered
        WaitingForDataRole,    // waiting for its folder or files: "The Data Is Already There…" is offered
    };
    Q_ENUM(Role)

    explicit VisibleTransfersModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    TransferStore* store() const { return m_store; }
    void setStore(TransferStore* store);
    QString filter() const { return transferFilterRawValue(m_filter); }
    void setFilter(const QString& raw);
    const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    QStringList filters() const;
    QStringList ids() const;
    int count() const { return int(m_rows.size()); }
    int totalCount() const { return int(m_all.size()); }
    const QString& subtitle() const { return m_subtitle; }

    // Feeds the transfers directly (what the store's torrentsChanged does).
    void setTorrents(const QList<TorrentSnapshot>& torrents);

    // The id to select after Up (`up` true) or Down from `selectedID`; `selectedID` itself when
    // the key changes nothing.
    Q_INVOKABLE QString selectionAfterMove(const QString& selectedID, bool up) const;
    // The id the selection must become to stay visible (empty: nothing visible).
    Q_INVOKABLE QString keptSelection(const QString& selectedID) const;
    Q_INVOKABLE int rowOf(const QString& id) const;
    // The id on `row`, empty outside the list.
    Q_INVOKABLE QString idAt(int row) const;

signals:
    void storeChanged();
    void filterChanged();
    void queryChanged();
    void idsChanged();
    void totalCountChanged();
    void subtitleChanged();

private:
    void reload();

    template <typename Model, typename Row, typename ChangedRoles>
    friend void placeRow(Model& model, QList<Row>& rows, int row, const Row& wanted, ChangedRoles changedRoles);
    template <typename Model, typename Row, typename ChangedRoles>
    friend bool applyKeyedRows(Model& model, QList<Row>& rows, const QList<Row>& next, ChangedRoles changedRoles);

    struct Row {
        QString id;
        QString name;
        QString symbol;
        double progress = 0;
        bool showsPercent = false;
        QString percentText;
        QString accessiblePercent;
        QString tint;
        QString progressText;
        QString detailText;
        bool seeding = false;
        bool isRunning = false;
        QString pauseSymbol;
        QString pauseLabel;
        QString contextPauseText;
        bool heldForFiles = false;
        bool waitingForData = false;
        bool operator==(const Row&) const = default;
    };

    static Row present(const TorrentSnapshot& torrent);
    static QVariant value(const Row& row, int role);
    static QList<int> changedRoles(const Row& before, const Row& after);
    void applyRows(const QList<Row>& next);
    // The rows that pass the filter and the search, from the texts already made.
    void showVisibleRows();

    QPointer<TransferStore> m_store;
    TransferFilter m_filter = TransferFilter::all;
    QString m_query;
    QList<TorrentSnapshot> m_all;
    QList<Row> m_presented;   // one per transfer of m_all, visible or not
    QList<Row> m_rows;
    QString m_subtitle;
};
