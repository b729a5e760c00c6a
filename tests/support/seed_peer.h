#pragma once

// A second libtorrent session that seeds torrents made in a test, for the engine to download from.
// It listens on 127.0.0.1 only, with DHT, local peer discovery, UPnP and NAT-PMP off, so nothing
// leaves the machine; the engine (in offline mode) reaches it with connectPeerHost("127.0.0.1",
// port()). The seed keeps libtorrent's default peer class filter, under which loopback peers are
// exempt from rate limits, and sets no limits of its own: whatever limits a test observes are the
// engine's.

#include <libtorrent/session.hpp>
#include <libtorrent/torrent_handle.hpp>
#include <libtorrent/torrent_info.hpp>

#include <chrono>
#include <memory>
#include <string>

namespace kelvor::test {

class SeedPeer {
public:
    // Starts the session and waits (bounded) until it listens; throws std::runtime_error when it
    // does not.
    SeedPeer();
    // On another loopback address (127.0.0.2, 127.0.0.3: every 127.x address is this machine's),
    // for tests that tell peers apart by address.
    explicit SeedPeer(const std::string& address);
    ~SeedPeer();
    SeedPeer(const SeedPeer&) = delete;
    SeedPeer& operator=(const SeedPeer&) = delete;

    int port() const { return m_port; }

    struct SeedOptions {
        // Trust the payload without hashing it first (libtorrent's seed mode): for large payloads
        // that are known to be complete. Pieces are still verified as they are first sent.
        bool skipCheck = false;
        std::chrono::seconds deadline{30};
    };
    // Adds a torrent whose complete payload lies in savePath and waits until it seeds. Throws
    // std::runtime_error naming the last state seen when it does not seed by the deadline.
    lt::torrent_handle seed(std::shared_ptr<const lt::torrent_info> info, const std::string& savePath,
                            SeedOptions options);
    lt::torrent_handle seed(std::shared_ptr<const lt::torrent_info> info, const std::string& savePath)
    {
        return seed(std::move(info), savePath, SeedOptions{});
    }

    lt::session& session() { return *m_session; }

    // Settings of a quiet loopback session, shared with the benchmark's bare sessions.
    static lt::settings_pack loopbackSettings(const std::string& address = "127.0.0.1");

private:
    std::unique_ptr<lt::session> m_session;
    int m_port = 0;
};

} // namespace kelvor::test
