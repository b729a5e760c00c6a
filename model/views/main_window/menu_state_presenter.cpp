/*
 * Feeds the menu rules: a setter stores a changed input and ends in update, which recomputes the
 * state and reports it. The running state comes from the feed, so a new feed, a new selection and
 * a change naming the selected id go through readSelected first.
 */
#include "model/views/main_window/menu_state_presenter.h"

// Computes the state at once, so the titles are filled before any setter runs.
MenuStatePresenter::MenuStatePresenter(QObject* parent)
    : QObject(parent)
    , m_state(menuState(m_inputs))
{
}

void MenuStatePresenter::setFeed(TransferFeed* feed)
{
    if (!followFeed(m_feed, feed, this, &MenuStatePresenter::applyChange))
        return;
    readSelected();
}

void MenuStatePresenter::setSelectedID(const QString& id)
{
    if (id == m_selectedID)
        return;
    m_selectedID = id;
    readSelected();
}

void MenuStatePresenter::applyChange(const QStringList& changed, const QStringList& removed, bool)
{
    if (!m_selectedID.isEmpty() && (changed.contains(m_selectedID) || removed.contains(m_selectedID)))
        readSelected();
}

void MenuStatePresenter::readSelected()
{
    const TorrentSnapshot* torrent = m_feed && !m_selectedID.isEmpty() ? m_feed->find(m_selectedID) : nullptr;
    m_inputs.selectedIsRunning = torrent ? std::optional<bool>(isRunning(*torrent)) : std::nullopt;
    update();
}

void MenuStatePresenter::setHasActiveTransfers(bool active)
{
    if (active == m_inputs.hasActiveTransfers)
        return;
    m_inputs.hasActiveTransfers = active;
    update();
}

void MenuStatePresenter::setTorrentCount(int count)
{
    if (count == m_inputs.torrentCount)
        return;
    m_inputs.torrentCount = count;
    update();
}

void MenuStatePresenter::setReady(bool ready)
{
    if (ready == m_inputs.isReady)
        return;
    m_inputs.isReady = ready;
    update();
}

void MenuStatePresenter::update()
{
    // Emitted even when the menu state comes out equal, as the input properties depend on this
    // signal.
    emit inputsChanged();
    const MenuState next = menuState(m_inputs);
    // The selected transfer changes with many polls; the menu only when its state does.
    if (next == m_state)
        return;
    // Stored before the signal, so handlers that read the properties get the new state.
    m_state = next;
    emit stateChanged();
}
