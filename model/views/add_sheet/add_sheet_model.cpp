/*
 * Tracks one add dialog through its life: two source slots, a flag on each telling handed-over
 * text from typed text, and a queue behind them. Sources enter through show() or
 * receiveIncomingSource(), which either fills a slot through applySource() or appends to the
 * queue. submit() and submitAll() set m_adding and return requests for the caller to carry out.
 * The caller must then report back, through finishAdd() for a single add and finishAddAll() for a
 * batch, because m_adding blocks further submits until then. Those two calls also move the next
 * waiting source into view.
 */
#include "model/views/add_sheet/add_sheet_model.h"

#include "model/path_names.h"
#include "model/transfer_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QUrl>

namespace {

// Expects text that is already trimmed, since leading whitespace would defeat the prefix test and
// send a magnet link down the torrent file path.
bool isMagnetText(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1String("magnet:"), Qt::CaseInsensitive);
}

// The torrent file slot's value for a handed-over text that is no magnet link.
QString filePathOf(const QString& trimmed)
{
    // A "file:" text that yields no path becomes an empty string, which applySource() treats as a
    // slot that holds nothing handed over.
    if (trimmed.startsWith(QLatin1String("file:")))
        return pathOfFileUrlText(trimmed).value_or(QString());
    return trimmed;
}

}   // namespace

AddSheetModel::AddSheetModel(QObject* parent)
    : QObject(parent)
{
}

void AddSheetModel::setMode(int mode)
{
    // A value outside the enum falls back to magnetLink, so 7 is stored as 0 and the rest of the
    // class needs to tell just two modes apart.
    const int next = mode == torrentFileMode ? torrentFileMode : magnetLink;
    if (next == m_mode)
        return;
    m_mode = next;
    emit sheetChanged();
}

void AddSheetModel::setMagnet(const QString& text)
{
    // Writing back the same text returns before the flag is touched, so a handed-over link stays
    // marked as such until its text really changes.
    if (text == m_magnet)
        return;
    m_magnet = text;
    // Edited text belongs to the user and no longer counts as handed over, so the next incoming
    // magnet link may replace it instead of queueing.
    m_magnetHandedOver = false;
    emit sheetChanged();
}

void AddSheetModel::setTorrentFile(const QString& path)
{
    if (path == m_torrentFile)
        return;
    m_torrentFile = path;
    emit sheetChanged();
}

void AddSheetModel::setDestination(const QString& path)
{
    if (path == m_destination)
        return;
    m_destination = path;
    emit sheetChanged();
}

void AddSheetModel::setStartMode(int startMode)
{
    // Out-of-range values are ignored, unlike in setMode(): 3 leaves the current choice standing.
    if (startMode < now || startMode > paused || startMode == m_startMode)
        return;
    m_startMode = startMode;
    emit sheetChanged();
}

void AddSheetModel::setReady(bool ready)
{
    if (ready == m_isReady)
        return;
    m_isReady = ready;
    emit sheetChanged();
}

QString AddSheetModel::sourceText() const
{
    return m_mode == torrentFileMode ? m_torrentFile : trimmedSourceText(m_magnet);
}

bool AddSheetModel::canSubmit() const
{
    return !sourceText().isEmpty() && !m_destination.isEmpty() && !m_adding && m_isReady;
}

QString AddSheetModel::primaryTitle() const
{
    // A running add wins over the start mode. The explicit "AddSheet" context must match the
    // translation files; tr() would look the text up under the class name instead.
    if (m_adding)
        return QCoreApplication::translate("AddSheet", "Adding…");
    if (m_startMode == chooseFiles)
        return QCoreApplication::translate("AddSheet", "Choose files…");
    return QCoreApplication::translate("AddSheet", "Add transfer");
}

QString AddSheetModel::sourceCaption() const
{
    return m_mode == torrentFileMode ? QCoreApplication::translate("AddSheet", "Torrent file")
                                     : QCoreApplication::translate("AddSheet", "Magnet link");
}

QString AddSheetModel::torrentFileText() const
{
    return m_torrentFile.isEmpty() ? QCoreApplication::translate("AddSheet", "Choose a .torrent file")
                                   : lastPathComponent(m_torrentFile);
}

QString AddSheetModel::destinationText() const
{
    return tildeShortenedPath(m_destination, QDir::homePath());
}

bool AddSheetModel::showsNote() const
{
    return m_startMode == chooseFiles && m_mode == magnetLink;
}

QString AddSheetModel::noteText() const
{
    return QCoreApplication::translate("AddSheet", "Kelvor will fetch the file list and wait for your selection.");
}

QString AddSheetModel::positionText() const
{
    // With 20 sources handed over and one taken, m_taken is 1 and 18 wait behind the shown one,
    // which gives "2 of 20". The total stays at 20 as sources move from waiting to taken.
    if (waitingCount() == 0 && m_taken == 0)
        return {};
    const QLocale locale;
    return QCoreApplication::translate("AddSheet", "%1 of %2", "place of the shown source among those handed over")
        .arg(locale.toString(m_taken + 1), locale.toString(m_taken + 1 + waitingCount()));
}

QString AddSheetModel::addAllTitle() const
{
    if (waitingCount() == 0)
        return {};
    return QCoreApplication::translate("AddSheet", "Add All %1").arg(QLocale().toString(waitingCount() + 1));
}

QStringList AddSheetModel::startModeTexts() const
{
    // The position in this list is the StartMode value, so entry 1 must remain the text for
    // chooseFiles.
    return {QCoreApplication::translate("AddSheet", "Start immediately"),
            QCoreApplication::translate("AddSheet", "Choose files first"),
            QCoreApplication::translate("AddSheet", "Add paused")};
}

void AddSheetModel::show(const QString& defaultDestination, const QStringList& incomingSources)
{
    // The reset has to come before the loop below, because receiveIncomingSource() reads m_adding,
    // the flags and the slots to choose between filling and queueing. m_isReady is left alone, as
    // it reflects the store and not this showing of the sheet.
    m_mode = magnetLink;
    m_magnet.clear();
    m_torrentFile.clear();
    m_destination = defaultDestination;
    m_category.clear();
    m_startMode = now;
    m_adding = false;
    m_queue.clear();
    m_taken = 0;
    m_magnetHandedOver = false;
    m_fileHandedOver = false;
    for (const QString& source : incomingSources)
        receiveIncomingSource(source);
    // The first one handed over is shown first, whichever kind came after it.
    if (m_magnetHandedOver && m_fileHandedOver)
        m_mode = isMagnetText(trimmedSourceText(incomingSources.value(0))) ? magnetLink : torrentFileMode;
    emit sheetChanged();
    if (m_mode == magnetLink)
        emit magnetFocusRequested();
}

// Overwrites the slot without asking whether it is taken; receiveIncomingSource() is the entry
// that checks first.
void AddSheetModel::applySource(const QString& text)
{
    const QString trimmed = trimmedSourceText(text);
    if (trimmed.isEmpty())
        return;
    if (isMagnetText(trimmed)) {
        m_mode = magnetLink;
        m_magnet = trimmed;
        m_magnetHandedOver = true;
        emit sheetChanged();
        emit magnetFocusRequested();
        return;
    }
    m_mode = torrentFileMode;
    m_torrentFile = filePathOf(trimmed);
    m_fileHandedOver = !m_torrentFile.isEmpty();
    emit sheetChanged();
}

bool AddSheetModel::slotTaken(const QString& trimmed) const
{
    return isMagnetText(trimmed) ? m_magnetHandedOver : m_fileHandedOver;
}

bool AddSheetModel::holds(const QString& trimmed)
{
    if (m_queue.contains(trimmed))
        return true;
    // Typed before and now handed over as well: it counts as handed over from here on.
    if (isMagnetText(trimmed) ? trimmedSourceText(m_magnet) == trimmed
                              : !m_torrentFile.isEmpty() && m_torrentFile == filePathOf(trimmed)) {
        (isMagnetText(trimmed) ? m_magnetHandedOver : m_fileHandedOver) = true;
        emit sheetChanged();
        return true;
    }
    return false;
}

bool AddSheetModel::hiddenSlotHandedOver() const
{
    return m_mode == torrentFileMode ? m_magnetHandedOver : m_fileHandedOver;
}

int AddSheetModel::waitingCount() const
{
    // The hidden slot counts as one waiting source: a shown magnet link, a handed-over file and
    // three queued texts make four.
    return int(m_queue.size()) + (hiddenSlotHandedOver() ? 1 : 0);
}

void AddSheetModel::takeNext()
{
    // The shown slot is emptied first, so at most the other slot's flag can still be set when the
    // next source is chosen. That slot goes before the queue; with both flags clear, applySource()
    // cannot overwrite a handed-over source.
    if (m_mode == torrentFileMode) {
        m_torrentFile.clear();
        m_fileHandedOver = false;
    } else {
        m_magnet.clear();
        m_magnetHandedOver = false;
    }
    if (m_magnetHandedOver || m_fileHandedOver) {
        ++m_taken;
        m_mode = m_magnetHandedOver ? magnetLink : torrentFileMode;
        if (m_mode == magnetLink)
            emit magnetFocusRequested();
    } else if (!m_queue.isEmpty()) {
        ++m_taken;
        applySource(m_queue.takeFirst());
    } else {
        m_taken = 0;
    }
    emit sheetChanged();
}

void AddSheetModel::skip()
{
    if (waitingCount() == 0 || m_adding)
        return;
    // The error is cleared as well, since it would otherwise stay up beside a source it does not
    // concern.
    takeNext();
    emit errorClearRequested();
}

void AddSheetModel::receiveIncomingSource(const QString& text)
{
    const QString trimmed = trimmedSourceText(text);
    if (trimmed.isEmpty() || holds(trimmed))
        return;
    // A source in flight must not change, and one the sheet shows must not be replaced unseen.
    if (m_adding || slotTaken(trimmed)) {
        m_queue.append(trimmed);
        emit sheetChanged();
        return;
    }
    applySource(trimmed);
}

void AddSheetModel::pasteMagnet(const QString& clipboardText)
{
    if (clipboardText.isEmpty())
        return;
    setMagnet(clipboardText);
}

void AddSheetModel::torrentFilePicked(const QString& path)
{
    // A picked file is the user's own choice, so its flag is cleared and a later handed-over file
    // may replace it.
    setTorrentFile(path);
    m_fileHandedOver = false;
    emit errorClearRequested();
}

void AddSheetModel::destinationPicked(const QString& path)
{
    if (!path.isEmpty())
        setDestination(path);
}

void AddSheetModel::chooseCategory(const QString& name, const QString& folder)
{
    if (m_adding)
        return;
    m_category = name.trimmed();
    const QString expanded = expandedHome(folder.trimmed());
    // A category without a folder, or an empty name, leaves the current destination as it is.
    if (!m_category.isEmpty() && !expanded.isEmpty())
        m_destination = expanded;
    emit sheetChanged();
}

std::optional<AddRequest> AddSheetModel::submit()
{
    if (!canSubmit())
        return std::nullopt;
    // The start mode becomes two flags: now gives start, chooseFiles gives chooseFiles, and paused
    // leaves both false.
    AddRequest request{sourceText(), m_destination, m_startMode == now, m_startMode == chooseFiles};
    m_adding = true;
    emit sheetChanged();
    emit errorClearRequested();
    return request;
}

QList<AddRequest> AddSheetModel::submitAll()
{
    const std::optional<AddRequest> shown = submit();
    if (!shown)
        return {};
    QList<AddRequest> requests{*shown};
    if (hiddenSlotHandedOver())
        requests.append({m_mode == torrentFileMode ? trimmedSourceText(m_magnet) : m_torrentFile, shown->destination,
                         shown->start, shown->chooseFiles});
    // Emptying the queue here lets finishAddAll() tell sources that arrive during the batch from
    // those already in it.
    for (const QString& source : std::exchange(m_queue, {}))
        requests.append({source, shown->destination, shown->start, shown->chooseFiles});
    m_taken = 0;
    emit sheetChanged();
    return requests;
}

// The category is not part of AddRequest; it is read from the model when the map is built, so each
// map of a batch carries the same one.
QVariantMap AddSheetModel::requestMap(const AddRequest& request) const
{
    return {
        {QStringLiteral("source"), request.source},
        {QStringLiteral("destination"), request.destination},
        {QStringLiteral("start"), request.start},
        {QStringLiteral("chooseFiles"), request.chooseFiles},
        {QStringLiteral("category"), m_category},
    };
}

QVariantMap AddSheetModel::submitRequest()
{
    const std::optional<AddRequest> request = submit();
    if (!request)
        return {};
    return requestMap(*request);
}

QVariantList AddSheetModel::submitAllRequests()
{
    QVariantList maps;
    for (const AddRequest& request : submitAll())
        maps.append(requestMap(request));
    return maps;
}

bool AddSheetModel::finishAdd(bool success)
{
    m_adding = false;
    // A failure keeps the slot filled for another try, even when other sources wait.
    if (!success || waitingCount() == 0) {
        emit sheetChanged();
        return success;
    }
    takeNext();
    return false;
}

bool AddSheetModel::finishAddAll(const QStringList& failedSources)
{
    m_adding = false;
    // Tests the queue and not waitingCount(), because the hidden slot's flag may still be set for
    // a source that was part of the batch.
    if (failedSources.isEmpty() && m_queue.isEmpty()) {
        emit sheetChanged();
        return true;
    }
    // The batch is over: what failed comes first again, then what arrived while it ran.
    m_queue = failedSources + m_queue;
    m_taken = 0;
    m_magnet.clear();
    m_torrentFile.clear();
    m_magnetHandedOver = false;
    m_fileHandedOver = false;
    applySource(m_queue.takeFirst());
    emit sheetChanged();
    return false;
}

bool AddSheetModel::cancel()
{
    if (m_adding)
        return false;
    emit errorClearRequested();
    return true;
}

std::optional<QString> pathOfFileUrlText(const QString& text)
{
    // Tolerant, as links handed over by other programs often carry raw spaces in the path.
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    // Percent escapes are decoded here, so "a%20b.torrent" becomes "a b.torrent"; a URL that is
    // not a local file gives an empty path.
    const QString path = url.toLocalFile();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
