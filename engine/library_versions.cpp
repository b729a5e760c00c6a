/*
 * Collects names and version numbers for display, cutting each library's own spelling down to the
 * bare number.
 */
#include "engine/library_versions.h"

#include <algorithm>

#include <boost/version.hpp>
#include <libtorrent/version.hpp>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <sqlite3.h>

namespace kelvor::engine {

std::vector<LibraryVersion> libraryVersions()
{
    // libtorrent reports "2.0.8.0"; the fourth place is always 0 in releases.
    std::string torrent = lt::version();
    if (torrent.size() > 2 && torrent.ends_with(".0") && std::count(torrent.begin(), torrent.end(), '.') == 3)
        torrent.resize(torrent.size() - 2);
    // Boost packs its version into one integer: 107400 gives 107400 / 100000 = 1, 1074 % 1000 = 74
    // and 107400 % 100 = 0, so "1.74.0".
    const std::string boost = std::to_string(BOOST_VERSION / 100000) + '.' + std::to_string(BOOST_VERSION / 100 % 1000)
                              + '.' + std::to_string(BOOST_VERSION % 100);
    const std::string json = std::to_string(NLOHMANN_JSON_VERSION_MAJOR) + '.' + std::to_string(NLOHMANN_JSON_VERSION_MINOR)
                             + '.' + std::to_string(NLOHMANN_JSON_VERSION_PATCH);
    // "OpenSSL 3.0.11 19 Sep 2023": the number only.
    std::string ssl = OpenSSL_version(OPENSSL_VERSION);
    // The prefix must go before the cut at the first space, or "OpenSSL" would be all that is
    // left.
    if (ssl.starts_with("OpenSSL "))
        ssl.erase(0, 8);
    if (const auto space = ssl.find(' '); space != std::string::npos)
        ssl.resize(space);
    return {{"libtorrent", torrent}, {"Boost", boost}, {"OpenSSL", ssl}, {"SQLite", sqlite3_libversion()},
            {"nlohmann/json", json}};
}

} // namespace kelvor::engine
