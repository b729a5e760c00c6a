#include "model/views/main_window/menu_state_presenter.h"

MenuStatePresenter::MenuStatePresenter(QObject* parent)
    : QObject(parent)
    , m_state(menuState(m_inputs))
{
}

void MenuStatePresenter::setSelectedTorrent(const QVariantMap& torrent)
{
    if (torrent == m_selectedTorrent)
        return;
    m_selectedTorrent = torrent;
    m_inputs.selectedIsRunning = torrent.isEmpty()
        ? std::nullopt
        : std::optional<bool>(torrent.value(QStringLiteral("isRunning")).toBool());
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
    emit inputsChanged();
    const MenuState next = menuState(m_inputs);
    // The selection's map changes with every snapshot; the menu only when its state does.
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}
