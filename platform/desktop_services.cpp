#include "platform/desktop_services.h"

#include "platform/clipboard.h"
#include "platform/file_manager.h"
#include "platform/panel_start.h"
#include "platform/window_activation.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include <memory>

void DesktopServices::pick(const PickerRequest& request, PickerAnswer answer)
{
    // No parent widget (the views are Qt Quick): application-modal, deleted when closed.
    auto* dialog = new QFileDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // An empty prompt keeps the dialog's own label rather than a blank button.
    if (!request.prompt.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, request.prompt);
    if (!request.title.isEmpty())
        dialog->setWindowTitle(request.title);
    dialog->setDirectory(panelStartFolder(request.startDirectory, QDir::homePath()));
    // Above the window it serves (the Preferences, say), not behind it: the panel is that window's
    // transient, for the desktop's own chooser as well.
    if (QWindow* serving = QGuiApplication::focusWindow()) {
        dialog->winId();
        if (QWindow* own = dialog->windowHandle())
            own->setTransientParent(serving);
    }
    if (request.kind == PickerKind::folder) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else if (request.kind == PickerKind::anyFile) {
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else if (request.kind == PickerKind::saveTorrent) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setNameFilter(tr("Torrent files (*.torrent)"));
        dialog->setDefaultSuffix(QStringLiteral("torrent"));
        if (!request.startDirectory.isEmpty() && !QFileInfo(request.startDirectory).isDir())
            dialog->selectFile(request.startDirectory);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(tr("Torrent files (*.torrent)"));
    }
    // Called once: the first of "chosen" and "closed" takes the answer.
    auto pending = std::make_shared<PickerAnswer>(std::move(answer));
    connect(dialog, &QFileDialog::fileSelected, this, [pending](const QString& path) {
        if (*pending)
            std::exchange(*pending, nullptr)(path);
    });
    connect(dialog, &QFileDialog::finished, this, [pending](int) {
        if (*pending)
            std::exchange(*pending, nullptr)(std::nullopt);
    });
    dialog->open();
}

void DesktopServices::revealItem(const QString& path)
{
    FileManager::revealItem(path);
}

void DesktopServices::copyText(const QString& text)
{
    Clipboard::setText(text);
}

void DesktopServices::openFolder(const QString& path)
{
    FileManager::openFolder(path);
}

void DesktopServices::bringToFront()
{
    WindowActivation::bringToFront();
}
