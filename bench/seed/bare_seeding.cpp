// What bare libtorrent costs over a library of seeds: the transfers of a state folder (each
// "<id>.resume" under torrents/, which holds its metadata), added to one session set up as the
// engine's offline session is, with one post_torrent_updates a second and its alerts read.
// Usage: bare_seeding <state folder>. Prints "SEEDING <n>" once all n transfers seed, "ERROR
// <name>: <message>" for a transfer in error; runs until SIGTERM or SIGINT.

#include "tests/support/seed_peer.h"

#include <libtorrent/alert_types.hpp>
#include <libtorrent/read_resume_data.hpp>
#include <libtorrent/session.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace {

std::atomic<bool> stopping{false};

void stop(int)
{
    stopping = true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_seeding <state folder>\n");
        return 2;
    }
    std::signal(SIGTERM, stop);
    std::signal(SIGINT, stop);
    lt::settings_pack pack = kelvor::test::SeedPeer::loopbackSettings();
    pack.set_int(lt::settings_pack::alert_mask, lt::alert_category::error | lt::alert_category::status);
    pack.set_int(lt::settings_pack::alert_queue_size, 10'000);
    lt::session session(pack);

    int added = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(argv[1]) / "torrents")) {
        if (entry.path().extension() != ".resume")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        lt::error_code ec;
        lt::add_torrent_params params = lt::read_resume_data(bytes, ec);
        if (ec) {
            std::printf("ERROR %s: %s\n", entry.path().c_str(), ec.message().c_str());
            std::fflush(stdout);
            continue;
        }
        params.flags &= ~(lt::torrent_flags::paused | lt::torrent_flags::auto_managed);
        session.async_add_torrent(std::move(params));
        ++added;
    }

    std::map<lt::torrent_handle, bool> seeding;
    bool told = false;
    while (!stopping) {
        // One look a second, like the application's poll; alerts are read as they come.
        session.post_torrent_updates();
        for (const auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
             !stopping && std::chrono::steady_clock::now() < next;) {
            session.wait_for_alert(std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now()));
            std::vector<lt::alert*> alerts;
            session.pop_alerts(&alerts);
            for (const lt::alert* alert : alerts) {
                const auto* update = lt::alert_cast<lt::state_update_alert>(alert);
                if (!update)
                    continue;
                for (const lt::torrent_status& status : update->status) {
                    seeding[status.handle] = status.is_seeding;
                    if (status.errc)
                        std::printf("ERROR %s: %s\n", status.name.c_str(), status.errc.message().c_str());
                }
            }
        }
        int seeds = 0;
        for (const auto& [handle, isSeeding] : seeding)
            seeds += isSeeding;
        if (!told && seeds == added) {
            std::printf("SEEDING %d\n", seeds);
            told = true;
        }
        std::fflush(stdout);
    }
    return 0;
}
