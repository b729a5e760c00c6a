#include "model/views/detail_shelf/detail_shelf_presenter.h"

#include "model/views/detail_shelf/detail_shelf_texts.h"
#include "model/printable_text.h"

DetailShelfPresenter::DetailShelfPresenter(QObject* parent)
    : QObject(parent)
{
}

void DetailShelfPresenter::setStore(TransferStore* store)
{
    if (!followStore(m_store, store, this, &DetailShelfPresenter::reload))
        return;
    emit storeChanged();
    reload();
}

void DetailShelfPresenter::setTransferID(const QString& id)
{
    if (id == m_transferID)
        return;
    m_transferID = id;
    emit transferIDChanged();
    reload();
}

void DetailShelfPresenter::setShowFiles(bool show)
{
    if (show == m_showFiles)
        return;
    m_showFiles = show;
    emit showFilesChanged();
}

void DetailShelfPresenter::reload()
{
    std::optional<TorrentSnapshot> found;
    if (m_store && !m_transferID.isEmpty()) {
        for (const TorrentSnapshot& torrent : m_store->torrents()) {
            if (torrent.id == m_transferID) {
                found = torrent;
                break;
            }
        }
    }
    setTorrent(found);
}

void DetailShelfPresenter::setTorrent(const std::optional<TorrentSnapshot>& torrent)
{
    if (torrent == m_torrent)
        return;
    m_torrent = torrent;
    emit textsChanged();
}

QString DetailShelfPresenter::name() const { return m_torrent ? printableText(m_torrent->name) : QString(); }
QString DetailShelfPresenter::statusText() const { return m_torrent ? ::statusText(*m_torrent) : QString(); }
QString DetailShelfPresenter::folderName() const { return m_torrent ? shelfFolderName(m_torrent->savePath) : QString(); }
QString DetailShelfPresenter::peersText() const { return m_torrent ? shelfPeersText(*m_torrent) : QString(); }
QString DetailShelfPresenter::uploadedText() const { return m_torrent ? shelfUploadedText(*m_torrent) : QString(); }
QString DetailShelfPresenter::ratioText() const { return m_torrent ? shelfRatioText(*m_torrent) : QString(); }
QString DetailShelfPresenter::filesText() const { return m_torrent ? filesButtonText(*m_torrent) : QString(); }
QString DetailShelfPresenter::filesSymbol() const { return filesButtonSymbol(m_showFiles); }
QString DetailShelfPresenter::filesHelp() const { return filesButtonHelp(m_showFiles); }
