/*
 * Derives the whole menu state from its inputs in one function without stored state, so the result
 * can be compared with an earlier one to see whether the menu differs. Titles follow what is
 * running, while the enabled flags follow selection, count and readiness.
 */
#include "model/views/main_window/menu_state.h"

#include <QCoreApplication>

MenuState menuState(const MenuInputs& inputs)
{
    const bool selected = inputs.selectedIsRunning.has_value();
    MenuState state;
    // With no selection this falls to "Resume Transfer", shown disabled because selected is false.
    state.pauseTitle = inputs.selectedIsRunning.value_or(false)
        ? QCoreApplication::translate("Menus", "Pause Transfer")
        : QCoreApplication::translate("Menus", "Resume Transfer");
    state.pauseEnabled = selected && inputs.isReady;
    state.pauseAllTitle = inputs.hasActiveTransfers ? QCoreApplication::translate("Menus", "Pause All Transfers")
                                                    : QCoreApplication::translate("Menus", "Resume All Transfers");
    state.pauseAllEnabled = inputs.torrentCount > 0 && inputs.isReady;
    state.revealTitle = QCoreApplication::translate("Menus", "Show in File Manager");
    state.revealEnabled = selected;
    state.verifyTitle = QCoreApplication::translate("Menus", "Verify Downloaded Files");
    state.verifyEnabled = selected && inputs.isReady;
    state.removeTitle = QCoreApplication::translate("Menus", "Remove Transfer…");
    state.removeEnabled = selected && inputs.isReady;
    return state;
}
