#pragma once

#include "platform/keychain_secret_store.h"
#include "platform/store_services.h"

#include <QObject>

// The store's services on the Linux desktop: QFileDialog open panels (opened asynchronously, the
// desktop's own chooser where the platform theme provides one), the file manager over D-Bus, and
// the main window.
class DesktopServices : public QObject, public StoreServices {
    Q_OBJECT
public:
    explicit DesktopServices(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    void pick(const PickerRequest& request, PickerAnswer answer) override;
    void revealItem(const QString& path) override;
    void openFolder(const QString& path) override;
    void copyText(const QString& text) override;
    void bringToFront() override;
    SecretStore* secretStore() override { return &m_secrets; }

private:
    KeychainSecretStore m_secrets;
};
