#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <vector>

// Declared only: the views that make a ClientImport may not reach the engine or the store.
class TorrentStore;
namespace kelvor::engine::foreign {
struct ForeignLibrary;
struct ImportSummary;
} // namespace kelvor::engine::foreign

// Bringing the libraries of other clients into Kelvor: finds them in the user's folders (off the
// main thread, as reading every torrent file of a large library takes a while), imports the chosen
// ones through the store's operation chain and words the summary.
class ClientImport : public QObject {
    Q_OBJECT
    // A QObject, so views under test can hand in their stand-in store (imports then do nothing).
    Q_PROPERTY(QObject* store READ store WRITE setStore NOTIFY storeChanged)
    // One map per library found: client, folder, count, sizeText, countText.
    Q_PROPERTY(QVariantList libraries READ libraries NOTIFY librariesChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
    // "Importing 200 of 1,500…" while an import runs, else empty.
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
public:
    explicit ClientImport(QObject* parent = nullptr);

    QObject* store() const { return m_storeObject; }
    void setStore(QObject* store);
    QVariantList libraries() const { return m_libraries; }
    bool scanning() const { return m_scanning; }
    bool importing() const { return m_importing; }
    QString summary() const { return m_summary; }
    QString progressText() const { return m_progressText; }

    // Entries imported per engine job: each job writes the manifest once, and polls and a quit
    // get their turn between jobs.
    static constexpr std::size_t batchSize = 100;

    Q_INVOKABLE void scan();
    // Forgets the last summary (an import still running keeps its own).
    Q_INVOKABLE void reset();
    // Imports the libraries in these folders (as listed by scan or named by the user); false when
    // the store cannot take work now. finished(summary) follows.
    Q_INVOKABLE bool importFolders(const QStringList& folders);

    // What `--import` names: "qbittorrent" or "transmission" (any letter case) for the libraries
    // of that client in the standard places, or a folder holding a library.
    static std::vector<kelvor::engine::foreign::ForeignLibrary> librariesFor(const QString& argument, QString* problem);
    static QString summaryText(const std::vector<kelvor::engine::foreign::ImportSummary>& summaries);

signals:
    void storeChanged();
    void librariesChanged();
    void scanningChanged();
    void importingChanged();
    void summaryChanged();
    void finished(const QString& summary);
    void progressChanged();

private:
    void setScanning(bool scanning);
    void setImporting(bool importing);
    struct Run;
    // Queues the next batch of the run, or finishes it.
    void importNext(std::shared_ptr<Run> run);
    void finishRun(const std::shared_ptr<Run>& run);
    void setProgressText(const QString& text);

    QPointer<QObject> m_storeObject;
    QPointer<TorrentStore> m_store;
    QVariantList m_libraries;
    bool m_scanning = false;
    bool m_importing = false;
    QString m_summary;
    QString m_progressText;
};
