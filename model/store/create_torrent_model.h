#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class TorrentCreationJob;
class TorrentStore;

// The state and rules of the Create Torrent sheet: the fields, their checks, the hashing with its
// progress and cancel, saving the result and handing it to the store as a seeding transfer. The
// sheet only lays these out and opens the pickers.
class CreateTorrentModel : public QObject {
    Q_OBJECT

    Q_PROPERTY(QObject* store READ store WRITE setStore NOTIFY sheetChanged)
    Q_PROPERTY(QString sourcePath READ sourcePath WRITE setSourcePath NOTIFY sheetChanged)
    Q_PROPERTY(QString trackers READ trackers WRITE setTrackers NOTIFY sheetChanged)
    Q_PROPERTY(QString webSeeds READ webSeeds WRITE setWebSeeds NOTIFY sheetChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY sheetChanged)
    Q_PROPERTY(bool isPrivate READ isPrivate WRITE setPrivate NOTIFY sheetChanged)
    Q_PROPERTY(QString trackerSource READ trackerSource WRITE setTrackerSource NOTIFY sheetChanged)
    Q_PROPERTY(int pieceSizeIndex READ pieceSizeIndex WRITE setPieceSizeIndex NOTIFY sheetChanged)
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY sheetChanged)
    Q_PROPERTY(bool skipHidden READ skipHidden WRITE setSkipHidden NOTIFY sheetChanged)
    Q_PROPERTY(bool addToLibrary READ addToLibrary WRITE setAddToLibrary NOTIFY sheetChanged)
    Q_PROPERTY(QString outputPath READ outputPath WRITE setOutputPath NOTIFY sheetChanged)

    Q_PROPERTY(QString sourceText READ sourceText NOTIFY sheetChanged)
    Q_PROPERTY(QString outputText READ outputText NOTIFY sheetChanged)
    Q_PROPERTY(QStringList pieceSizeTexts READ pieceSizeTexts CONSTANT)
    Q_PROPERTY(QStringList kindTexts READ kindTexts CONSTANT)
    Q_PROPERTY(QString pieceSizeNote READ pieceSizeNote NOTIFY sheetChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY sheetChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY sheetChanged)
    Q_PROPERTY(bool creating READ creating NOTIFY sheetChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY sheetChanged)
    Q_PROPERTY(QString doneText READ doneText NOTIFY sheetChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY sheetChanged)
    Q_PROPERTY(QString replaceQuestion READ replaceQuestion NOTIFY sheetChanged)

public:
    // In the order the "Kind" choice lists them.
    enum Kind { hybrid = 0, v1Only = 1, v2Only = 2 };
    Q_ENUM(Kind)

    explicit CreateTorrentModel(QObject* parent = nullptr);
    ~CreateTorrentModel() override;

    QObject* store() const;
    void setStore(QObject* store);
    const QString& sourcePath() const { return m_sourcePath; }
    // Also suggests where to save: beside the source, under a name not yet taken.
    void setSourcePath(const QString& path);
    const QString& trackers() const { return m_trackers; }
    void setTrackers(const QString& text);
    const QString& webSeeds() const { return m_webSeeds; }
    void setWebSeeds(const QString& text);
    const QString& comment() const { return m_comment; }
    void setComment(const QString& text);
    bool isPrivate() const { return m_private; }
    void setPrivate(bool isPrivate);
    // The info dictionary's "source" entry some private trackers ask for.
    const QString& trackerSource() const { return m_trackerSource; }
    void setTrackerSource(const QString& text);
    int pieceSizeIndex() const { return m_pieceSizeIndex; }
    void setPieceSizeIndex(int index);
    int kind() const { return m_kind; }
    void setKind(int kind);
    bool skipHidden() const { return m_skipHidden; }
    void setSkipHidden(bool skip);
    bool addToLibrary() const { return m_addToLibrary; }
    void setAddToLibrary(bool add);
    const QString& outputPath() const { return m_outputPath; }
    void setOutputPath(const QString& path);

    QString sourceText() const;
    QString outputText() const;
    QStringList pieceSizeTexts() const;
    QStringList kindTexts() const;
    QString pieceSizeNote() const { return m_pieceSizeNote; }
    // Why Create is unavailable, as the sheet shows it; empty when nothing stands in the way.
    QString problem() const;
    bool canCreate() const;
    bool creating() const { return m_creating; }
    double progress() const { return m_progress; }
    QString progressText() const;
    const QString& errorText() const { return m_errorText; }
    const QString& doneText() const { return m_doneText; }
    QString primaryTitle() const;
    // Asked before an existing file at the output path is replaced; empty when nothing is asked.
    const QString& replaceQuestion() const { return m_replaceQuestion; }

    // Starts the hashing; false (with nothing started) unless canCreate, or while the sheet first
    // asks whether an existing file at the output path may be replaced.
    Q_INVOKABLE bool create();
    // The answers to replaceQuestion: replace the file (and start), or keep it (nothing starts).
    Q_INVOKABLE bool replaceExisting();
    Q_INVOKABLE void keepExisting();
    // While hashing: stops it, the sheet stays open; returns false. Otherwise true: close the sheet.
    Q_INVOKABLE bool cancel();

signals:
    void sheetChanged();
    void progressChanged();
    // The torrent was saved (and, when asked, added): the sheet may close.
    void finished(const QString& outputPath);

private:
    void creationFinished(bool success);
    void finish(const QString& text);
    void fail(const QString& text);
    void updateSizeNote();

    QPointer<TorrentStore> m_store;
    TorrentCreationJob* m_job;
    QString m_sourcePath;
    QString m_trackers;
    QString m_webSeeds;
    QString m_comment;
    bool m_private = false;
    QString m_trackerSource;
    QString m_replaceQuestion;
    QString m_replaceAllowedFor; // the output path the user agreed to replace
    int m_pieceSizeIndex = 0;
    int m_kind = hybrid;
    bool m_skipHidden = true;
    bool m_addToLibrary = true;
    QString m_outputPath;
    QString m_pieceSizeNote;
    bool m_creating = false;
    double m_progress = 0;
    QString m_errorText;
    QString m_doneText;
};
