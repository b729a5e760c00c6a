#pragma once

#include "model/torrent_snapshot.h"
#include "model/transfer_store.h"
#include "model/views/main_window/list_selection.h"
#include "model/views/main_window/sidebar_model.h"
#include "model/views/main_window/transfer_filter.h"
#include "model/views/main_window/transfer_sort.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

// The main window's list: the store's transfers that pass the filter, the sidebar's entry and the
// search, in the chosen order (the store's, newest first, by default), each with the texts and
// roles its row shows, and the rows chosen in it (one, or several with Ctrl, Shift and Ctrl+A).
// It also keeps the sidebar's counts, from the transfers each poll changed. It reads the store's `torrents` and
// follows its transfersChanged(); views and their tests hand in the real store or a stand-in alike.
//
// Rows change by inserts, removals, moves and dataChanged for the roles that changed, never a
// reset, so the list keeps its scroll position and delegates across snapshots. A change that keeps
// every transfer's index costs the transfers it names: each is presented, filtered and put in its
// place again alone; one that moves indices lays the list out again from the store's.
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
    Q_PROPERTY(SidebarModel* sidebar READ sidebar CONSTANT)
    // The raw value of a SidebarEntry, e.g. "all" or "category:Films".
    Q_PROPERTY(QString sidebarEntry READ sidebarEntry WRITE setSidebarEntry NOTIFY sidebarEntryChanged)
    // The raw value of a TransferSortKey, e.g. "added"; newest first is "added", not ascending.
    Q_PROPERTY(QString sortKey READ sortKey WRITE setSortKey NOTIFY sortChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE setSortAscending NOTIFY sortChanged)
    Q_PROPERTY(QStringList sortKeys READ sortKeys CONSTANT)
    // The chosen rows, in the shown order; selectionTitle/selectionSummary describe them.
    Q_PROPERTY(QStringList selectedIDs READ selectedIDs NOTIFY selectionChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionSummary READ selectionSummary NOTIFY selectionSummaryChanged)
    // Counts every change of the chosen rows, for bindings that ask isSelected().
    Q_PROPERTY(int selectionRevision READ selectionRevision NOTIFY selectionChanged)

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
        SelectedRole, // among the chosen rows
        HeldForFilesRole,      // its folder holds none of its files: "Download Again…" is offered
        WaitingForDataRole,    // waiting for its folder or files: "The Data Is Already There…" is offered
    };
    Q_ENUM(Role)

    explicit VisibleTransfersModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    TransferStore* store() const { return m_store; }
    // The store is the list's feed as well, and where a click selects.
    void setStore(TransferStore* store);
    // Transfers from a feed alone, with no store to select in (storeChanged() tells of it too).
    TransferFeed* feed() const { return m_feed; }
    void setFeed(TransferFeed* feed);
    QString filter() const { return transferFilterRawValue(m_filter); }
    void setFilter(const QString& raw);
    const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    QStringList filters() const;
    QStringList ids() const;
    int count() const { return int(m_rows.size()); }
    int totalCount() const { return int(m_all.size()); }
    const QString& subtitle() const { return m_subtitle; }

    SidebarModel* sidebar() const { return m_sidebar; }
    QString sidebarEntry() const { return m_sidebarEntry.rawValue(); }
    void setSidebarEntry(const QString& raw);
    QString sortKey() const { return transferSortKeyRawValue(m_sort.key); }
    void setSortKey(const QString& raw);
    bool sortAscending() const { return m_sort.ascending; }
    void setSortAscending(bool ascending);
    void setSort(TransferSort sort);
    QStringList sortKeys() const;
    Q_INVOKABLE static QString sortKeyTitle(const QString& raw);

    QStringList selectedIDs() const { return selectedInOrder(ids(), m_selection); }
    int selectionCount() const { return int(m_selection.ids.size()); }
    QString selectionTitle() const;
    QString selectionSummary() const;
    Q_INVOKABLE bool isSelected(const QString& id) const { return m_selection.ids.contains(id); }
    // A click on a row: alone, with Ctrl (`toggle`) or with Shift (`extend`). The row becomes the
    // store's selected transfer (the one the shelf shows) unless Ctrl took it out.
    Q_INVOKABLE void clickRow(const QString& id, bool toggle, bool extend);
    Q_INVOKABLE void selectAll();
    int selectionRevision() const { return m_selectionRevision; }
    // The ids a command from the row `id` acts on: the chosen rows when it is one of several,
    // else `id` alone.
    Q_INVOKABLE QStringList commandTargets(const QString& id) const;
    // The question before transfers get a category with `folder`, naming how many and how much
    // data would move; empty when none is outside that folder (or it has none).
    Q_INVOKABLE QString categoryMoveQuestion(const QStringList& ids, const QString& folder) const;
    Q_INVOKABLE static QString removalMessageForMany(int count);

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
    void sidebarEntryChanged();
    void sortChanged();
    void selectionChanged();
    void selectionSummaryChanged();

private:
    void reload();
    bool setFeedQuietly(TransferFeed* feed);
    void applyChange(const QStringList& changed, const QStringList& removed, bool orderChanged);
    // Brings the row of m_all[index] (changed since its row was placed) to where it now belongs, or
    // out of the list; true when the list's ids changed.
    bool placeChanged(qsizetype index, const QList<int>& roles);
    // Whether m_all[left] is shown before m_all[right].
    bool precedes(qsizetype left, qsizetype right);
    bool shows(const TorrentSnapshot& torrent) const;
    // After rows came or went: the chosen rows that are still shown.
    void keepVisibleSelection();
    // Counts `torrent` in the subtitle's figures (`step` 1) or takes it out (-1).
    void countForSubtitle(const TorrentSnapshot& torrent, int step);
    void updateSubtitle();
    // The store's selected transfer changed: a row outside the chosen ones becomes the only one.
    void followStoreSelection();
    void setSelection(ListSelection selection);
    // The visible rows in their order: a new sort lays the list out once (`reorder`), a poll moves
    // only the rows that changed place.
    void showVisibleRows(bool reorder);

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
    void showVisibleRows() { showVisibleRows(false); }

    QPointer<TransferStore> m_store;
    QPointer<TransferFeed> m_feed;
    TransferFilter m_filter = TransferFilter::all;
    QString m_query;
    QList<TorrentSnapshot> m_all;
    QList<Row> m_presented;   // one per transfer of m_all, visible or not
    QList<Row> m_rows;
    QList<qsizetype> m_rowSource; // for each row, its transfer's index in m_all
    QHash<QString, qsizetype> m_indexOf; // each transfer's index in m_all
    qsizetype m_downloadingCount = 0;    // the subtitle's counts over m_all
    qsizetype m_seedingCount = 0;
    QString m_subtitle;
    SidebarModel* m_sidebar;
    SidebarEntry m_sidebarEntry;
    TransferSort m_sort;
    TransferSorter m_sorter;
    ListSelection m_selection;
    int m_selectionRevision = 0;
};
