#pragma once

// Transfer ids from libtorrent's info hashes: lowercase hexadecimal of the version-1 hash, or of the
// version-2 hash when there is no version-1 hash.

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/info_hash.hpp>
#include <libtorrent/torrent_info.hpp>

#include <string>

namespace kelvor::engine {

inline std::string hexOf(const char* data, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

inline std::string transferIDFor(const lt::info_hash_t& hashes)
{
    if (!hashes.v1.is_all_zeros())
        return hexOf(hashes.v1.data(), hashes.v1.size());
    return hexOf(hashes.v2.data(), hashes.v2.size());
}

// The hashes of the torrent information when the parameters carry it, else the parameters' own.
inline lt::info_hash_t infoHashesOf(const lt::add_torrent_params& params)
{
    if (params.ti && params.ti->is_valid())
        return params.ti->info_hashes();
    return params.info_hashes;
}

// True when id names either hash of the parameters: a hybrid torrent first known by its
// version-2 hash keeps that id after its metadata (with both hashes) arrives.
inline bool hashesGiveID(const lt::info_hash_t& hashes, const std::string& id)
{
    if (!hashes.v1.is_all_zeros() && hexOf(hashes.v1.data(), hashes.v1.size()) == id)
        return true;
    return !hashes.v2.is_all_zeros() && hexOf(hashes.v2.data(), hashes.v2.size()) == id;
}

} // namespace kelvor::engine
