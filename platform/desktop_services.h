#pragma once

#include "platform/store_services.h"

#include <QObject>

// The store's services on the Linux desktop: QFileDialog open panels (opened asynchronously, the
// desktop's own chooser where the platform theme provides one), the file manager over D-Bus, and
// the main window.
class DesktopServices : public QObject, public StoreServices {
    Q_OBJECT
public:
    using QObject::QObject;

    void pick(const PickerRequest& request, PickerAnswer answer) override;
    void revealItem(const QString& path) override;
    void openFolder(const QString& path) override;
    void copyText(const QString& text) override;
    void bringToFront() override;
};
