/*
 * Reduces a store and an id to one copied snapshot and derives the shelf's texts from it. Setting
 * the store or the id, or a store change naming the id, leads to reload(), which looks the
 * transfer up and passes the result to setTorrent(), the one place where the snapshot changes.
 * Whether the files are shown is separate state with its own signal.
 */
#include "model/views/detail_shelf/detail_shelf_presenter.h"

#include "model/views/detail_shelf/detail_shelf_texts.h"
#include "model/printable_text.h"

DetailShelfPresenter::DetailShelfPresenter(QObject* parent)
    : QObject(parent)
{
}

void DetailShelfPresenter::setStore(TransferFeed* store)
{
    if (!followFeed(m_store, store, this, &DetailShelfPresenter::applyChange))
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
    const TorrentSnapshot* found = m_store && !m_transferID.isEmpty() ? m_store->find(m_transferID) : nullptr;
    // The snapshot is copied, so the texts do not depend on how long the pointer from find() stays
    // valid.
    setTorrent(found ? std::optional<TorrentSnapshot>(*found) : std::nullopt);
}

void DetailShelfPresenter::applyChange(const QStringList& changed, const QStringList& removed, bool)
{
    // A removed id goes through reload() too, so the texts are cleared when the store no longer
    // finds it.
    if (!m_transferID.isEmpty() && (changed.contains(m_transferID) || removed.contains(m_transferID)))
        reload();
}

void DetailShelfPresenter::setTorrent(const std::optional<TorrentSnapshot>& torrent)
{
    if (torrent == m_torrent)
        return;
    m_torrent = torrent;
    emit textsChanged();
}

QString DetailShelfPresenter::name() const { return m_torrent ? printableText(m_torrent->name) : QString(); }
// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
QString DetailShelfPresenter::statusText() const { return m_torrent ? ::statusText(*m_torrent) : QString(); }
QString DetailShelfPresenter::folderName() const { return m_torrent ? shelfFolderName(m_torrent->savePath) : QString(); }
QString DetailShelfPresenter::peersText() const { return m_torrent ? shelfPeersText(*m_torrent) : QString(); }
QString DetailShelfPresenter::uploadedText() const { return m_torrent ? shelfUploadedText(*m_torrent) : QString(); }
QString DetailShelfPresenter::ratioText() const { return m_torrent ? shelfRatioText(*m_torrent) : QString(); }
QString DetailShelfPresenter::filesText() const { return m_torrent ? filesButtonText(*m_torrent) : QString(); }
QString DetailShelfPresenter::filesSymbol() const { return filesButtonSymbol(m_showFiles); }
QString DetailShelfPresenter::filesHelp() const { return filesButtonHelp(m_showFiles); }
