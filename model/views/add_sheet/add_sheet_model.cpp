#include "model/views/add_sheet/add_sheet_model.h"

#include "model/path_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

AddSheetModel::AddSheetModel(QObject* parent)
    : QObject(parent)
{
}

void AddSheetModel::setMode(int mode)
{
    const int next = mode == torrentFileMode ? torrentFileMode : magnetLink;
    if (next == m_mode)
        return;
    m_mode = next;
    emit sheetChanged();
}

void AddSheetModel::setMagnet(const QString& text)
{
    if (text == m_magnet)
        return;
    m_magnet = text;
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
    return m_mode == torrentFileMode ? m_torrentFile : m_magnet.trimmed();
}

bool AddSheetModel::canSubmit() const
{
    return !sourceText().isEmpty() && !m_destination.isEmpty() && !m_adding && m_isReady;
}

QString AddSheetModel::primaryTitle() const
{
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

QStringList AddSheetModel::startModeTexts() const
{
    return {QCoreApplication::translate("AddSheet", "Start immediately"),
            QCoreApplication::translate("AddSheet", "Choose files first"),
            QCoreApplication::translate("AddSheet", "Add paused")};
}

void AddSheetModel::show(const QString& defaultDestination, const QString& incomingSource)
{
    m_mode = magnetLink;
    m_magnet.clear();
    m_torrentFile.clear();
    m_destination = defaultDestination;
    m_category.clear();
    m_startMode = now;
    m_adding = false;
    m_pendingSource.clear();
    applySource(incomingSource);
    emit sheetChanged();
    if (m_mode == magnetLink)
        emit magnetFocusRequested();
}

void AddSheetModel::applySource(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    if (trimmed.toLower().startsWith(QLatin1String("magnet:"))) {
        m_mode = magnetLink;
        m_magnet = trimmed;
        emit sheetChanged();
        emit magnetFocusRequested();
        return;
    }
    m_mode = torrentFileMode;
    if (trimmed.startsWith(QLatin1String("file:")))
        m_torrentFile = pathOfFileUrlText(trimmed).value_or(QString());
    else
        m_torrentFile = trimmed;
    emit sheetChanged();
}

void AddSheetModel::receiveIncomingSource(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    if (m_adding) {
        m_pendingSource = text;
        emit sheetChanged();
        return;
    }
    applySource(text);
}

void AddSheetModel::pasteMagnet(const QString& clipboardText)
{
    if (clipboardText.isEmpty())
        return;
    setMagnet(clipboardText);
}

void AddSheetModel::torrentFilePicked(const QString& path)
{
    setTorrentFile(path);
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
    if (!m_category.isEmpty() && !expanded.isEmpty())
        m_destination = expanded;
    emit sheetChanged();
}

std::optional<AddRequest> AddSheetModel::submit()
{
    if (!canSubmit())
        return std::nullopt;
    AddRequest request{sourceText(), m_destination, m_startMode == now, m_startMode == chooseFiles};
    m_adding = true;
    emit sheetChanged();
    emit errorClearRequested();
    return request;
}

QVariantMap AddSheetModel::submitRequest()
{
    const std::optional<AddRequest> request = submit();
    if (!request)
        return {};
    return {
        {QStringLiteral("source"), request->source},
        {QStringLiteral("destination"), request->destination},
        {QStringLiteral("start"), request->start},
        {QStringLiteral("chooseFiles"), request->chooseFiles},
        {QStringLiteral("category"), m_category},
    };
}

bool AddSheetModel::finishAdd(bool success)
{
    m_adding = false;
    if (!m_pendingSource.isEmpty()) {
        const QString pending = m_pendingSource;
        m_pendingSource.clear();
        applySource(pending);
        emit sheetChanged();
        return false;
    }
    emit sheetChanged();
    return success;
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
    const QString path = url.toLocalFile();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
