#pragma once

// A real transmission-daemon for tests: its own configuration folder and home in a temporary
// folder, RPC on a free port of 127.0.0.1 with a login, peers on loopback only, no DHT, local
// peer discovery, peer exchange, uTP or port forwarding.

#include "tests/support/child_process.h"

#include <QString>

#include <memory>
#include <string>

namespace kelvor::test {

class TransmissionDaemon {
public:
    // Starts it and waits (bounded) until its RPC answers; throws std::runtime_error with its log.
    TransmissionDaemon(const std::string& root, const std::string& user, const std::string& password);
    ~TransmissionDaemon();

    int rpcPort() const { return m_rpcPort; }
    int peerPort() const { return m_peerPort; }
    QString url() const;
    std::string downloads() const { return m_root + "/downloads"; }
    std::string log() const { return m_process->log(); }

private:
    std::string m_root;
    int m_rpcPort;
    int m_peerPort;
    std::unique_ptr<ChildProcess> m_process;
};

} // namespace kelvor::test
