#pragma once

#include "platform/secret_store.h"

#include <QObject>

// The desktop's secret store through Qt Keychain: the Secret Service over D-Bus (GNOME Keyring,
// KeePassXC, KWallet's bridge), asked asynchronously, so the main thread never waits for it.
class KeychainSecretStore : public QObject, public SecretStore {
    Q_OBJECT
public:
    using QObject::QObject;

    void read(const QString& service, const QString& key, Reply reply) override;
    void write(const QString& service, const QString& key, const QString& value, Reply reply) override;
    void remove(const QString& service, const QString& key, Reply reply) override;
};
