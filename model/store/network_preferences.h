#pragma once

#include "engine/network_settings.h"
#include "model/store/work_result.h"
#include "model/store_helper_interfaces.h"

#include <QVariantMap>

#include <libtorrent/ip_filter.hpp>

#include <functional>
#include <memory>
#include <optional>

class KLVTorrentEngine;
class PreferenceWriter;
class QSettings;
class SecretStore;

// The network settings as preferences, under "network/" in the preferences file; the proxy
// password never goes there, but into the desktop's secret store (or, without one, nowhere: it is
// then kept for this run only). Every accepted change is written at once and handed to the
// engine, which applies it without a restart.
class NetworkPreferences : public AbstractNetworkPreferences {
    Q_OBJECT
public:
    using Body = std::function<WorkDone(KLVTorrentEngine&)>;
    // Queues engine work; false when the engine is not running.
    using Run = std::function<bool(Body)>;

    // Every key with its default; the values the views read and write.
    static QVariantMap defaults();
    // The value as it would be kept, or none (with the reason in `problem`) when it is refused.
    static std::optional<QVariant> checked(const QString& key, const QVariant& value, QString* problem);
    // The engine's settings for these values and that password.
    static kelvor::engine::NetworkSettings settingsFrom(const QVariantMap& values, const QString& password);

    // Where the proxy password is kept in the secret store.
    static QString secretService();
    static QString proxyPasswordKey();

    // `settings`, `writer` and `secrets` (which may be null) must outlive this object; changes are
    // written through `writer`.
    NetworkPreferences(QSettings& settings, PreferenceWriter& writer, Run run, SecretStore* secrets = nullptr,
                       QObject* parent = nullptr);

    QVariantMap values() const override { return m_values; }
    QString problem() const override { return m_problem; }
    bool hasProxyPassword() const override { return !m_password.isEmpty(); }
    QString passwordNote() const override;

    bool setValue(const QString& key, const QVariant& value) override;
    void setProxyPassword(const QString& password) override;

    QString ipFilterState() const override { return m_ipFilterState; }
    bool ipFilterLoading() const override { return m_ipFilterLoading; }

    kelvor::engine::NetworkSettings settings() const { return settingsFrom(m_values, m_password); }

    // The engine (re)started: it is handed the IP filter once that is read.
    void engineStarted();

private:
    // Reads the IP filter file on a thread of the pool, then hands it to the engine.
    void loadIpFilter();
    void sendIpFilter();
    void setProblem(const QString& problem);
    void send();
    void readPassword();
    // The secret store's answer: where the password is kept now, or why it is not.
    void noteSecretAnswer(int outcome, const QString& problem);

    PreferenceWriter& m_writer;
    Run m_run;
    QVariantMap m_values;
    SecretStore* m_secrets;
    QString m_password;
    // Whether the secret store keeps it, and the store's words when it does not.
    bool m_passwordKept = false;
    bool m_secretStoreAnswered = false;
    QString m_secretProblem;
    // A password typed before the secret store's first answer wins over what it reads.
    bool m_passwordTyped = false;
    QString m_problem;
    // The filter last read (null before, or without a file), and which reading is the latest.
    std::shared_ptr<const lt::ip_filter> m_ipFilter;
    quint64 m_ipFilterReading = 0;
    bool m_ipFilterLoading = false;
    QString m_ipFilterState;
};
