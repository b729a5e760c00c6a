#pragma once

#include "model/torrent_snapshot.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>

#include <optional>

// A transfer's flat file list arranged as folders for file choice. A plain immutable value: built
// once from its inputs (rebuild it when they change), never mutated after.
class TorrentFileTree {
public:
    struct Folder {
        enum class Selection { none, partial, all };

        QString path;          // components from the top joined with "/": the folder's identity
        QString name;          // the last component
        QList<int> indices;    // every matching file at any depth below, in file-list order

        friend bool operator==(const Folder&, const Folder&) = default;
    };

    struct Row {
        // What a row stands for: a folder (by path) or a file (by index).
        class ID {
        public:
            enum class Kind { folder, file };

            static ID folder(QString path) { return ID(Kind::folder, std::move(path), 0); }
            static ID file(int index) { return ID(Kind::file, QString(), index); }

            Kind kind() const { return m_kind; }
            bool isFolder() const { return m_kind == Kind::folder; }
            const QString& path() const { return m_path; }   // empty for a file
            int index() const { return m_index; }            // 0 for a folder

            friend bool operator==(const ID& a, const ID& b)
            {
                return a.m_kind == b.m_kind
                    && (a.m_kind == Kind::folder ? a.m_path == b.m_path : a.m_index == b.m_index);
            }

        private:
            ID(Kind kind, QString path, int index) : m_kind(kind), m_path(std::move(path)), m_index(index) {}
            Kind m_kind;
            QString m_path;
            int m_index;
        };

        ID id = ID::file(0);
        QString name;   // the folder's name or the file's last path component
        int depth = 0;  // 0 at the top level

        friend bool operator==(const Row&, const Row&) = default;
    };

    // The empty tree: no folders, no rows, no matches.
    TorrentFileTree() = default;

    // Builds the tree. The root folder `rootName` is left out when every file lies inside it. A
    // non-empty `query` keeps only files whose whole name contains it, ignoring letter case.
    // Rows are ordered folders first, then by name as a file browser orders them (letter case
    // ignored, digit runs by value) in `locale`; equal names keep their file-list order.
    TorrentFileTree(const QList<TorrentFile>& files, const QString& rootName, const QString& query,
                    const QLocale& locale = QLocale());

    const QHash<QString, Folder>& folders() const { return m_folders; }
    // The direct children of each folder in display order; the top level under the empty path.
    const QHash<QString, QList<Row>>& children() const { return m_children; }
    // The indices of every file that passed the filter, in file-list order.
    const QList<int>& matches() const { return m_matches; }

    // The rows to show, depth first: each folder followed by its contents when its path is in
    // `expanded` (and every folder above it is too).
    QList<Row> rows(const QSet<QString>& expanded) const;

    QSet<QString> allFolderPaths() const;

    // none when no index is selected (or there are none), all when every one is, partial otherwise.
    static Folder::Selection selectionState(const QList<int>& indices, const QSet<int>& selected);

    // `name` as a path inside `savePath`, or none when the save path is not absolute or any piece
    // of the name (split at "/") is empty, "." or "..", so the result never leaves the folder.
    static std::optional<QString> fileLocation(const QString& name, const QString& savePath);

private:
    QHash<QString, Folder> m_folders;
    QHash<QString, QList<Row>> m_children;
    QList<int> m_matches;
};

size_t qHash(const TorrentFileTree::Row::ID& id, size_t seed = 0) noexcept;
