#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// What the add sheet hands to the store's add operation.
struct AddRequest {
    QString source;
    QString destination;
    bool start = true;
    bool chooseFiles = false;

    friend bool operator==(const AddRequest&, const AddRequest&) = default;
};

// The state and rules of the add transfer sheet, without the store: the view feeds it the store's
// readiness, default folder and handed-over sources, and carries out what it asks for (the add,
// clearing the store's error message). Both source kinds keep their contents while the user
// switches between them. A sheet starts afresh each time it is shown (show()).
//
// Nothing handed over is lost while the sheet is open: a source fills the slot of its kind unless
// that slot holds another handed-over source or an add runs; then it waits in the queue, and the sheet takes the
// queued ones in turn ("2 of 20") after each add or skip, or adds them all at once (submitAll()).
class AddSheetModel : public QObject {
    Q_OBJECT

    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY sheetChanged)
    Q_PROPERTY(QString magnet READ magnet WRITE setMagnet NOTIFY sheetChanged)
    Q_PROPERTY(QString torrentFile READ torrentFile NOTIFY sheetChanged)
    Q_PROPERTY(QString destination READ destination WRITE setDestination NOTIFY sheetChanged)
    Q_PROPERTY(int startMode READ startMode WRITE setStartMode NOTIFY sheetChanged)
    // The category the transfer is filed under once added; empty for none.
    Q_PROPERTY(QString category READ category NOTIFY sheetChanged)
    Q_PROPERTY(bool isReady READ isReady WRITE setReady NOTIFY sheetChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY sheetChanged)
    // Sources handed over behind the one shown, oldest first: the sheet takes them in turn.
    Q_PROPERTY(QStringList queuedSources READ queuedSources NOTIFY sheetChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY sheetChanged)
    Q_PROPERTY(QString addAllTitle READ addAllTitle NOTIFY sheetChanged)

    Q_PROPERTY(QString sourceText READ sourceText NOTIFY sheetChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY sheetChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY sheetChanged)
    Q_PROPERTY(QString sourceCaption READ sourceCaption NOTIFY sheetChanged)
    Q_PROPERTY(bool hasTorrentFile READ hasTorrentFile NOTIFY sheetChanged)
    Q_PROPERTY(QString torrentFileText READ torrentFileText NOTIFY sheetChanged)
    Q_PROPERTY(QString destinationText READ destinationText NOTIFY sheetChanged)
    Q_PROPERTY(bool showsNote READ showsNote NOTIFY sheetChanged)
    Q_PROPERTY(QString noteText READ noteText CONSTANT)
    Q_PROPERTY(QStringList startModeTexts READ startModeTexts CONSTANT)

public:
    enum Mode { magnetLink = 0, torrentFileMode = 1 };
    Q_ENUM(Mode)
    // In the order the "When added" choice lists them.
    enum StartMode { now = 0, chooseFiles = 1, paused = 2 };
    Q_ENUM(StartMode)

    explicit AddSheetModel(QObject* parent = nullptr);

    int mode() const { return m_mode; }
    void setMode(int mode);
    const QString& magnet() const { return m_magnet; }
    void setMagnet(const QString& text);
    // The chosen torrent file's path; empty while none is chosen.
    const QString& torrentFile() const { return m_torrentFile; }
    const QString& destination() const { return m_destination; }
    void setDestination(const QString& path);
    int startMode() const { return m_startMode; }
    void setStartMode(int startMode);
    bool isReady() const { return m_isReady; }
    void setReady(bool ready);
    bool adding() const { return m_adding; }
    const QStringList& queuedSources() const { return m_queue; }
    // "2 of 20" while sources wait behind the shown one or some were taken in turn; else empty.
    QString positionText() const;
    // "Add All 20": the shown source and the queued ones; empty while nothing waits.
    QString addAllTitle() const;

    // The magnet text trimmed, or the torrent file's path, by mode.
    QString sourceText() const;
    // A source, a folder (untrimmed: the store checks it), no add in flight and a ready store.
    bool canSubmit() const;
    QString primaryTitle() const;
    QString sourceCaption() const;
    bool hasTorrentFile() const { return !m_torrentFile.isEmpty(); }
    // The file's name, or "Choose a .torrent file" while none is chosen.
    QString torrentFileText() const;
    // The destination with the home folder written as "~".
    QString destinationText() const;
    // The note about fetching the file list: only a magnet link waits for its metadata.
    bool showsNote() const;
    QString noteText() const;
    QStringList startModeTexts() const;

    // Starts afresh: the store's default folder, then the sources the store holds, if any: the
    // first is shown, the others queued.
    Q_INVOKABLE void show(const QString& defaultDestination, const QStringList& incomingSources);
    // Fills the sheet from a handed-over text: a magnet link (prefix in any letter case), a "file:"
    // URL, or a path. Text that trims to nothing changes nothing.
    Q_INVOKABLE void applySource(const QString& text);
    // The store's incomingSource changed while the sheet is shown. Empty values are ignored (a
    // successful add clears it), and so is a source the sheet already holds; one that cannot fill
    // its slot now is queued.
    Q_INVOKABLE void receiveIncomingSource(const QString& text);
    // Leaves the shown source out and takes the next queued one; nothing while none is queued or
    // an add runs.
    Q_INVOKABLE void skip();
    // The clipboard's text replaces the magnet text as it is; no text changes nothing.
    Q_INVOKABLE void pasteMagnet(const QString& clipboardText);
    // The torrent file picker closed with OK; an empty path means it returned no file.
    Q_INVOKABLE void torrentFilePicked(const QString& path);
    // The folder picker closed with OK; an empty path changes nothing.
    Q_INVOKABLE void destinationPicked(const QString& path);
    // Choosing a category picks its folder, when it has one; a folder picked after stays.
    Q_INVOKABLE void chooseCategory(const QString& name, const QString& folder);
    const QString& category() const { return m_category; }

    // Starts the add when allowed: the sheet is then adding and the returned request is what to pass
    // to the store. None when the sheet cannot submit.
    std::optional<AddRequest> submit();
    // Starts adding the shown source and every queued one with the same folder and start mode;
    // empty when the sheet cannot submit. The queue moves into the adds in flight.
    QList<AddRequest> submitAll();
    // submitAll() for the views, a list of submitRequest() maps.
    Q_INVOKABLE QVariantList submitAllRequests();
    // submit() for the views: {source, destination, start, chooseFiles}, or an empty map.
    Q_INVOKABLE QVariantMap submitRequest();
    // The add returned. Answers whether the sheet closes: only on success with nothing queued.
    // After a success the next queued source is shown; after a failure the source stays.
    Q_INVOKABLE bool finishAdd(bool success);
    // The adds of submitAll() returned, those of `failedSources` without success. Answers whether
    // the sheet closes: only when none failed and nothing was queued meanwhile. The failed ones are
    // shown again, first, in their order.
    Q_INVOKABLE bool finishAddAll(const QStringList& failedSources);
    // Cancel or Escape: answers whether the sheet closes (not while adding).
    Q_INVOKABLE bool cancel();

signals:
    void sheetChanged();
    // The store's errorMessage should be cleared (a submit, a picked file, Cancel).
    void errorClearRequested();
    // The magnet field should take the keyboard focus.
    void magnetFocusRequested();

private:
    void setTorrentFile(const QString& path);
    // Whether the slot of the source's kind holds a handed-over source (typed text may be replaced).
    bool slotTaken(const QString& source) const;
    bool hiddenSlotHandedOver() const;
    // Handed-over sources besides the one shown: the queue and the other kind's slot.
    int waitingCount() const;
    // Whether the sheet holds the source already (a slot then counts it as handed over).
    bool holds(const QString& source);
    // Empties the slot shown and shows the next queued source, if any.
    void takeNext();
    // A request for the views, with the sheet's category.
    QVariantMap requestMap(const AddRequest& request) const;

    int m_mode = magnetLink;
    QString m_magnet;
    QString m_torrentFile;
    QString m_destination;
    QString m_category;
    int m_startMode = now;
    bool m_isReady = false;
    bool m_adding = false;
    QStringList m_queue;
    // Handed-over sources taken in turn (added or skipped) since the queue last ran empty.
    int m_taken = 0;
    // Whether each slot holds a handed-over source the user has not replaced.
    bool m_magnetHandedOver = false;
    bool m_fileHandedOver = false;
};

// The path a handed-over "file:" text names; none when it does not parse as a URL or names no path.
std::optional<QString> pathOfFileUrlText(const QString& text);
