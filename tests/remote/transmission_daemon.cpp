#include "tests/remote/transmission_daemon.h"

#include "tests/support/loopback_http.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace kelvor::test {

TransmissionDaemon::TransmissionDaemon(const std::string& root, const std::string& user, const std::string& password)
    : m_root(root)
    , m_rpcPort(freeLoopbackPort())
    , m_peerPort(freeLoopbackPort())
{
    const nlohmann::json settings = {{"bind-address-ipv4", "127.0.0.1"},
                                     {"bind-address-ipv6", "::1"},
                                     {"dht-enabled", false},
                                     {"lpd-enabled", false},
                                     {"pex-enabled", false},
                                     {"utp-enabled", false},
                                     {"port-forwarding-enabled", false},
                                     {"peer-port", m_peerPort},
                                     {"peer-port-random-on-start", false},
                                     {"rpc-enabled", true},
                                     {"rpc-bind-address", "127.0.0.1"},
                                     {"rpc-port", m_rpcPort},
                                     {"rpc-authentication-required", true},
                                     {"rpc-username", user},
                                     {"rpc-password", password},
                                     {"rpc-whitelist-enabled", true},
                                     {"rpc-whitelist", "127.0.0.1"},
                                     {"rpc-host-whitelist-enabled", false},
                                     {"download-dir", downloads()},
                                     {"incomplete-dir-enabled", false},
                                     {"blocklist-enabled", false},
                                     {"watch-dir-enabled", false},
                                     {"download-queue-enabled", false},
                                     {"seed-queue-enabled", false},
                                     {"queue-stalled-enabled", false},
                                     {"start-added-torrents", true},
                                     {"message-level", 2}};
    std::filesystem::create_directories(m_root + "/config");
    std::filesystem::create_directories(m_root + "/home");
    std::filesystem::create_directories(downloads());
    std::ofstream(m_root + "/config/settings.json") << settings.dump(2);
    m_process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"transmission-daemon", "--foreground", "--config-dir", m_root + "/config"},
        std::map<std::string, std::string>{{"HOME", m_root + "/home"},
                                           {"XDG_CONFIG_HOME", m_root + "/home/.config"},
                                           {"TRANSMISSION_WEB_HOME", m_root + "/no-web"}},
        m_root + "/transmission.log");
    // Any HTTP answer (a 401 or 409 before the login and the handshake) means it listens.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (httpPost(m_rpcPort, "/transmission/rpc", "application/json", "{}").status == 0) {
        if (!m_process->running() || std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("transmission-daemon did not answer on 127.0.0.1; its log:\n" + log());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

TransmissionDaemon::~TransmissionDaemon()
{
    m_process->stop();
}

QString TransmissionDaemon::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/transmission/rpc").arg(m_rpcPort);
}

} // namespace kelvor::test
