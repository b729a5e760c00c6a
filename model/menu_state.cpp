/*
 * Turns a snapshot of the window's situation into the titles and enabled flags of the menu
 * entries, without keeping state.
 */
#include "model/menu_state.h"

MenuState menuState(const MenuInputs& inputs)
{
    // An empty optional means no selection, while false means a selected transfer that is not
    // running. Without a selection the title falls back to "Resume Transfer", disabled.
    const bool selected = inputs.selectedIsRunning.has_value();
    MenuState state;
    state.pauseTitle = inputs.selectedIsRunning.value_or(false) ? QStringLiteral("Pause Transfer")
                                                                : QStringLiteral("Resume Transfer");
    state.pauseEnabled = selected && inputs.isReady;
    state.pauseAllTitle = inputs.hasActiveTransfers ? QStringLiteral("Pause All Transfers")
                                                    : QStringLiteral("Resume All Transfers");
    state.pauseAllEnabled = inputs.torrentCount > 0 && inputs.isReady;
    state.revealTitle = QStringLiteral("Show in File Manager");
    // Needs only a selection, not isReady.
    state.revealEnabled = selected;
    state.verifyTitle = QStringLiteral("Verify Downloaded Files");
    state.verifyEnabled = selected && inputs.isReady;
    state.removeTitle = QStringLiteral("Remove Transfer…");
    state.removeEnabled = selected && inputs.isReady;
    return state;
}
