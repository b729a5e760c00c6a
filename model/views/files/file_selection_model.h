#pragma once

#include "model/torrent_file_tree.h"
#include "model/torrent_snapshot.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The rows and footer of the file choice for one transfer, ready for a ListView: the transfer's
// files as a folder tree, flattened by the current expansion, one list row per visible folder or
// file, with every text and flag a row shows as a role.
//
// It knows nothing of the store. Its inputs are the transfer's snapshot, the stored draft for that
// transfer (if any) and whether a selection is being saved; edits come back as draftEdited() and
// applyRequested(), which the view hands to the store. The draft it is given is mirrored at once
// when it edits, so it stays consistent while the store catches up. In QML:
//   FileSelectionModel {
//       drafts: store.fileDrafts; saving: store.savingFileSelection
//       onDraftEdited: (id, has, indices) => has ? store.setFileDraft(id, indices) : store.removeFileDraft(id)
//       onApplyRequested: (id, indices, resume) => store.applyFileSelection(indices, id, resume)
//   }
// with the transfer itself handed over by a FileSelectionFeed whenever the store publishes new
// transfers. From C++, give the torrent first and then its draft: another transfer id drops the
// draft held.
//
// The tree is rebuilt only when the ordered list of file names, the transfer's name or the filter
// text changes. A snapshot that only moves progress, sizes or wanted flags updates the rows in
// place (dataChanged for the roles that changed); expanding, collapsing and rebuilding insert and
// remove the rows that differ, so delegates and the scroll position survive.
class FileSelectionModel : public QAbstractListModel {
    Q_OBJECT
    // Inputs for QML: the store's whole draft map (this model picks its transfer's entry) and its
    // saving flag. The transfer comes from C++ (setTorrent), as FileSelectionFeed hands it over.
    Q_PROPERTY(QVariantMap drafts READ draftsMap WRITE setDraftsMap NOTIFY draftsChanged)
    Q_PROPERTY(bool saving READ saving WRITE setSaving NOTIFY savingChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)

    Q_PROPERTY(QString transferID READ transferID NOTIFY torrentChanged)
    Q_PROPERTY(QString savePath READ savePath NOTIFY torrentChanged)
    Q_PROPERTY(QString listName READ listName NOTIFY torrentChanged)

    Q_PROPERTY(bool hasFiles READ hasFiles NOTIFY viewChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY viewChanged)
    Q_PROPERTY(bool filtered READ filtered NOTIFY searchChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY viewChanged)
    Q_PROPERTY(bool anyIncomplete READ anyIncomplete NOTIFY viewChanged)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY viewChanged)
    Q_PROPERTY(QList<int> chosenIndices READ chosenIndexList NOTIFY viewChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY viewChanged)
    Q_PROPERTY(qint64 selectedBytesToFetch READ selectedBytesToFetch NOTIFY viewChanged)

    Q_PROPERTY(bool hasFolders READ hasFolders NOTIFY viewChanged)
    Q_PROPERTY(QString expandAllSymbol READ expandAllSymbol NOTIFY viewChanged)
    Q_PROPERTY(QString expandAllText READ expandAllText NOTIFY viewChanged)
    Q_PROPERTY(int listHeight READ listHeight NOTIFY viewChanged)
    Q_PROPERTY(bool noMatches READ noMatches NOTIFY viewChanged)

    Q_PROPERTY(bool footerEnabled READ footerEnabled NOTIFY viewChanged)
    Q_PROPERTY(bool selectionButtonsShown READ anyIncomplete NOTIFY viewChanged)
    Q_PROPERTY(QString selectAllText READ selectAllText NOTIFY searchChanged)
    Q_PROPERTY(bool selectAllEnabled READ selectAllEnabled NOTIFY viewChanged)
    Q_PROPERTY(QString clearAllText READ clearAllText NOTIFY searchChanged)
    Q_PROPERTY(bool clearAllEnabled READ clearAllEnabled NOTIFY viewChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY viewChanged)
    Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY viewChanged)
    Q_PROPERTY(bool downloadSelectedShown READ downloadSelectedShown NOTIFY viewChanged)
    Q_PROPERTY(bool downloadSelectedEnabled READ applyEnabled NOTIFY viewChanged)

    // Fixed texts of the view, so that QML holds none of its own.
    Q_PROPERTY(QString noMatchesText READ noMatchesText CONSTANT)
    Q_PROPERTY(QString filterPlaceholder READ filterPlaceholder CONSTANT)
    Q_PROPERTY(QString filterName READ filterName CONSTANT)
    Q_PROPERTY(QString clearFilterName READ clearFilterName CONSTANT)
    Q_PROPERTY(QString sizeTitle READ sizeTitle CONSTANT)
    Q_PROPERTY(QString progressTitle READ progressTitle CONSTANT)
    Q_PROPERTY(QString skippedText READ skippedText CONSTANT)
    Q_PROPERTY(QString revealHelp READ revealHelp CONSTANT)
    Q_PROPERTY(QString revertText READ revertText CONSTANT)
    Q_PROPERTY(QString applyText READ applyText CONSTANT)
    Q_PROPERTY(QString applyHelp READ applyHelp CONSTANT)
    Q_PROPERTY(QString downloadSelectedText READ downloadSelectedText CONSTANT)

public:
    // Every role has a value of its type on every row: folder-only roles are empty or false on
    // file rows and the other way round, so QML required properties always get one.
    enum Role {
        RowKindRole = Qt::UserRole + 1,   // "folder" or "file"
        IsFolderRole,
        DepthRole,
        IndentRole,                       // min(depth, 8) × 16, plus 20 for files
        NameRole,                         // folder name or the file's last path component
        PathRole,                         // folder path or the file's whole name (tooltips)
        FileIndexRole,                    // -1 for folders
        SizeTextRole,
        CheckedRole,                      // file chosen; folder: every file beneath it chosen
        CheckStateRole,                   // Qt::CheckState, partial only for folders
        SelectionRole,                    // folders: "none", "partial" or "all"
        CountTextRole,                    // folders: "1 of 3 selected"
        CheckboxNameRole,
        CheckboxHelpRole,
        LockedRole,
        ExpandedRole,
        DisclosureNameRole,
        DisclosureSymbolRole,
        FractionRole,                     // files from here on
        PercentTextRole,
        BarTintRole,                      // "accent" or "teal"
        SkippedRole,
        ProgressNameRole,
        ProgressHelpRole,
        RevealEnabledRole,
        RevealPathRole,                   // empty when the file has no safe location
        RevealNameRole,
    };
    Q_ENUM(Role)

    explicit FileSelectionModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Inputs. A different transfer id starts afresh: no filter, every folder collapsed, no draft
    // (unless the drafts map has one for it).
    void setTorrent(const std::optional<TorrentSnapshot>& torrent);
    void setStoredDraft(const std::optional<QSet<int>>& draft);
    void setSaving(bool saving);
    void setSearch(const QString& search);

    const std::optional<TorrentSnapshot>& torrent() const { return m_torrent; }
    const std::optional<QSet<int>>& storedDraft() const { return m_draft; }
    bool saving() const { return m_saving; }
    const QString& search() const { return m_search; }
    const TorrentFileTree& tree() const { return m_tree; }
    const QList<TorrentFileTree::Row>& visibleRows() const { return m_rows; }
    QSet<int> chosenIndices() const { return m_chosen; }

    QVariantMap draftsMap() const { return m_draftsMap; }
    void setDraftsMap(const QVariantMap& drafts);

    QString transferID() const;
    QString savePath() const;
    QString listName() const;
    bool hasFiles() const;
    QString emptyMessage() const;
    bool filtered() const { return !m_search.isEmpty(); }
    bool locked() const;
    bool anyIncomplete() const { return m_anyIncomplete; }
    bool hasDraft() const { return m_draft.has_value(); }
    QList<int> chosenIndexList() const;
    qint64 selectedBytes() const;
    // What the chosen files still need on disk: their size less what is already downloaded.
    qint64 selectedBytesToFetch() const;
    bool hasFolders() const { return !m_tree.folders().isEmpty(); }
    QString expandAllSymbol() const;
    QString expandAllText() const;
    int listHeight() const;
    bool noMatches() const { return hasFiles() && m_entries.isEmpty(); }
    bool footerEnabled() const { return !m_saving; }
    QString selectAllText() const;
    bool selectAllEnabled() const;
    QString clearAllText() const;
    bool clearAllEnabled() const;
    QString countText() const;
    bool applyEnabled() const { return !m_chosen.isEmpty(); }
    bool downloadSelectedShown() const;

    static QString noMatchesText();
    static QString filterPlaceholder();
    static QString filterName();
    static QString clearFilterName();
    static QString sizeTitle();
    static QString progressTitle();
    static QString skippedText();
    static QString revealHelp();
    static QString revertText();
    static QString applyText();
    static QString applyHelp();
    static QString downloadSelectedText();

    // The stored draft becomes `selection`, or goes away when `selection` is exactly what the
    // engine wants already: a draft never restates the current choice.
    void setDraft(const QSet<int>& selection);

    // The user's edits. Choice edits do nothing while locked; discarding the draft (the Revert
    // button) and applying do nothing while a selection is being saved (the view disables them).
    Q_INVOKABLE void setFile(int index, bool checked);
    Q_INVOKABLE void toggleFolder(const QString& path);
    Q_INVOKABLE void toggleAllFolders();
    Q_INVOKABLE void disclose(const QString& path);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearAll();
    Q_INVOKABLE void discardDraft();
    Q_INVOKABLE void apply();
    Q_INVOKABLE void downloadSelected();

signals:
    void torrentChanged();
    void draftsChanged();
    void savingChanged();
    void searchChanged();
    // Any derived value above may have changed.
    void viewChanged();

    // The draft for `transferID` should now be `indices` (ascending), or none when !hasDraft.
    void draftEdited(const QString& transferID, bool hasDraft, const QList<int>& indices);
    // The chosen files should be sent to the engine, resuming the transfer when `resume`.
    void applyRequested(const QString& transferID, const QList<int>& indices, bool resume);

private:
    // What one visible row shows, reduced to the inputs its roles are made of, so that two
    // entries can be compared to find the roles that changed.
    struct Entry {
        TorrentFileTree::Row row;
        QString path;           // folder path, or the file's whole name
        qint64 size = 0;        // folder: the sum over its files
        qint64 completed = 0;   // files only
        int chosen = 0;         // folder: chosen files beneath; file: 1 when chosen
        int total = 0;          // folder: files beneath; file: 1
        bool expanded = false;
        bool locked = false;
        bool filtered = false;
    };

    enum class Rows { same, relist, rebuild };

    QSet<QString>& currentExpansion() { return m_search.isEmpty() ? m_expanded : m_filteredExpansion; }
    const QSet<QString>& currentExpansion() const { return m_search.isEmpty() ? m_expanded : m_filteredExpansion; }
    void recomputeChoice();
    void update(Rows rows);
    QList<Entry> entriesFor(const QList<TorrentFileTree::Row>& rows) const;
    void applyEntries(QList<Entry> next);
    QList<int> changedRoles(const Entry& before, const Entry& after, bool savePathChanged) const;
    QVariant roleValue(const Entry& entry, int role) const;
    const TorrentFile* fileAt(int index) const;
    void emitDraft();

    std::optional<TorrentSnapshot> m_torrent;
    std::optional<QSet<int>> m_draft;
    QVariantMap m_draftsMap;
    bool m_draftsFromMap = false;
    bool m_saving = false;
    QString m_search;

    TorrentFileTree m_tree;
    QSet<QString> m_expanded;           // while no filter is set
    QSet<QString> m_filteredExpansion;  // while filtered: every folder again at each rebuild

    QHash<int, qsizetype> m_positionOfIndex;   // file index -> position in m_torrent->files
    QSet<int> m_wanted;
    QSet<int> m_chosen;
    bool m_anyIncomplete = false;
    QString m_shownSavePath;    // the save path the current entries were made with

    QList<TorrentFileTree::Row> m_rows;
    QList<Entry> m_entries;
};
