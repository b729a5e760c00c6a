#pragma once

// A real SOCKS5 proxy (Debian's microsocks) on 127.0.0.1 with a user name and password, for the
// proxy settings' tests and benchmark. It runs until stop() or the end of the object.

#include "tests/support/child_process.h"

#include <memory>
#include <string>

namespace kelvor::test {

class SocksProxy {
public:
    static constexpr const char* program = "microsocks";

    // Starts the proxy on a free loopback port and waits (bounded) until it accepts connections;
    // throws std::runtime_error when it does not.
    SocksProxy(const std::string& logFolder, std::string user, std::string password);
    ~SocksProxy();

    int port() const { return m_port; }
    const std::string& user() const { return m_user; }
    const std::string& password() const { return m_password; }
    std::string logPath() const { return m_process ? m_process->logPath() : std::string(); }
    // Ends the proxy: nothing more gets through it.
    void stop();

private:
    std::string m_user;
    std::string m_password;
    int m_port = 0;
    std::unique_ptr<ChildProcess> m_process;
};

} // namespace kelvor::test
