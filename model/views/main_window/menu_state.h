#pragma once

#include <QString>

#include <optional>

// What the Transfer menu's titles and enabled states depend on, from the store.
struct MenuInputs {
    // Whether the selected transfer is running; none when nothing is selected.
    std::optional<bool> selectedIsRunning;
    bool hasActiveTransfers = false;
    qsizetype torrentCount = 0;
    bool isReady = false;
};

// The Transfer menu (and the Edit menu's removal) as the actions show it.
struct MenuState {
    QString pauseTitle;
    bool pauseEnabled = false;
    QString pauseAllTitle;
    bool pauseAllEnabled = false;
    QString revealTitle;
    bool revealEnabled = false;
    QString verifyTitle;
    bool verifyEnabled = false;
    QString removeTitle;
    bool removeEnabled = false;

    friend bool operator==(const MenuState&, const MenuState&) = default;
};

// Pausing, verifying and removing need a selection and a ready engine; pausing or resuming all
// needs transfers and a ready engine; showing in the file manager needs only a selection.
MenuState menuState(const MenuInputs& inputs);
