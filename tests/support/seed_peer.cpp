/*
 * Runs a libtorrent session on a loopback address and hands out torrents only once they are
 * seeding. The constructor blocks until the session has a port, so port() is usable as soon as the
 * object exists. Both waits poll the session's state against a deadline and drain its alerts on
 * each round.
 */
#include "tests/support/seed_peer.h"

#include <libtorrent/alert_types.hpp>
#include <libtorrent/torrent_status.hpp>

#include <stdexcept>
#include <vector>

namespace kelvor::test {

lt::settings_pack SeedPeer::loopbackSettings(const std::string& address)
{
    lt::settings_pack pack;
    // Port 0 lets the system choose a free port, so several sessions can run side by side; the
    // constructor reads back the one chosen.
    pack.set_str(lt::settings_pack::listen_interfaces, address + ":0");
    pack.set_str(lt::settings_pack::outgoing_interfaces, address);
    pack.set_bool(lt::settings_pack::enable_dht, false);
    pack.set_bool(lt::settings_pack::enable_lsd, false);
    pack.set_bool(lt::settings_pack::enable_upnp, false);
    pack.set_bool(lt::settings_pack::enable_natpmp, false);
    // Peers on one loopback address differ only by port, and libtorrent would otherwise keep a
    // single connection per address.
    pack.set_bool(lt::settings_pack::allow_multiple_connections_per_ip, true);
    pack.set_int(lt::settings_pack::download_rate_limit, 0);
    pack.set_int(lt::settings_pack::upload_rate_limit, 0);
    pack.set_int(lt::settings_pack::alert_mask, lt::alert_category::error | lt::alert_category::status);
    return pack;
}

SeedPeer::SeedPeer()
    : SeedPeer("127.0.0.1")
{
}

SeedPeer::SeedPeer(const std::string& address)
    : m_session(std::make_unique<lt::session>(lt::session_params(loopbackSettings(address))))
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Listening starts on the session's own thread after construction, so the port is not known at
    // once.
    while (!m_session->is_listening() || m_session->listen_port() == 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("the seed session does not listen on 127.0.0.1");
        std::vector<lt::alert*> alerts;
        m_session->wait_for_alert(std::chrono::milliseconds(50));
        // wait_for_alert() leaves the alert in the queue; without popping it, the next wait would
        // return immediately and the loop would spin.
        m_session->pop_alerts(&alerts);
    }
    m_port = m_session->listen_port();
}

SeedPeer::~SeedPeer()
{
    // abort() hands back a proxy whose destruction waits for the session's threads; the tests'
    // engines shut down on their own, so there is nothing to overlap here.
    if (m_session)
        lt::session_proxy proxy = m_session->abort();
}

lt::torrent_handle SeedPeer::seed(std::shared_ptr<const lt::torrent_info> info,
                                  const std::string& savePath, SeedOptions options)
{
    lt::add_torrent_params params;
    // The caller's info is const and may be shared with others, so the session gets a copy of its
    // own.
    params.ti = std::make_shared<lt::torrent_info>(*info);
    params.save_path = savePath;
    // Both flags are on by default in add_torrent_params; cleared, the torrent starts at once and
    // the session's queueing does not pause it.
    params.flags &= ~(lt::torrent_flags::paused | lt::torrent_flags::auto_managed);
    if (options.skipCheck)
        params.flags |= lt::torrent_flags::seed_mode;
    lt::torrent_handle handle = m_session->add_torrent(std::move(params));

    const auto deadline = std::chrono::steady_clock::now() + options.deadline;
    lt::torrent_status status = handle.status();
    // Without skipCheck the torrent first hashes its payload, so options.deadline has to cover
    // that time for large files. A torrent error ends the wait early with its own message.
    while (!status.is_seeding) {
        if (status.errc)
            throw std::runtime_error("the seed failed: " + status.errc.message());
        if (std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("the seed does not seed; last state " +
                                     std::to_string(static_cast<int>(status.state)) + ", progress " +
                                     std::to_string(status.progress));
        }
        std::vector<lt::alert*> alerts;
        m_session->wait_for_alert(std::chrono::milliseconds(50));
        m_session->pop_alerts(&alerts);
        status = handle.status();
    }
    return handle;
}

} // namespace kelvor::test
