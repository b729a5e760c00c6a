// The seeding side of download_bench, in a process of its own so that its work is not counted as
// the downloader's. Usage: download_seed <torrent file> <folder holding the payload>
// Prints "PORT <n>" once it seeds on 127.0.0.1, then seeds until its standard input closes.

#include "tests/support/seed_peer.h"

#include <libtorrent/torrent_info.hpp>

#include <cstdio>
#include <exception>
#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: download_seed <torrent file> <payload folder>\n";
        return 2;
    }
    try {
        kelvor::test::SeedPeer seed;
        auto info = std::make_shared<lt::torrent_info>(std::string(argv[1]));
        seed.seed(info, argv[2], {.skipCheck = true, .deadline = std::chrono::seconds(60)});
        std::cout << "PORT " << seed.port() << std::endl;
        char buffer[256];
        while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
        }
    } catch (const std::exception& e) {
        std::cerr << "download_seed: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
