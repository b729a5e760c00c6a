#pragma once

#include <QString>

class SecretStore;

#include <functional>
#include <optional>

// What the store asks of the desktop: open panels, the file manager and the window. The store is
// given one of these; the platform layer implements it with real dialogs and D-Bus, and tests
// answer it themselves. Every call returns at once; answers come back on the main thread.
class StoreServices {
public:
    enum class PickerKind {
        torrentFile, // one file of type .torrent, no folders
        folder,      // one folder, which the user may create
        anyFile,     // one existing file of any type
        saveTorrent, // a new or existing .torrent file to write; startDirectory may name the file
    };

    struct PickerRequest {
        PickerKind kind = PickerKind::torrentFile;
        QString prompt;           // text of the confirming button
        QString startDirectory;   // empty: the panel's own choice
        QString title;            // the panel's window title; empty: the panel's own
    };

    // The chosen path, or none when the user cancelled.
    using PickerAnswer = std::function<void(std::optional<QString> path)>;

    virtual ~StoreServices() = default;

    // Shows an open panel; `answer` is called once, unless the services object is destroyed first.
    virtual void pick(const PickerRequest& request, PickerAnswer answer) = 0;

    // Shows the existing file or folder at `path` selected in the file manager.
    virtual void revealItem(const QString& path) = 0;

    // Opens the folder at `path` in the file manager.
    virtual void openFolder(const QString& path) = 0;

    // Puts `text` on the desktop's clipboard.
    virtual void copyText(const QString& text) = 0;

    // Shows the main window and takes the focus from other applications where the desktop allows.
    virtual void bringToFront() = 0;

    // Where passwords are kept; none: they are kept for this run only.
    virtual SecretStore* secretStore() { return nullptr; }
};
