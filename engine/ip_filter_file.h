#pragma once

// Reading a file of banned address ranges: eMule's ipfilter.dat ("1.2.3.0 - 1.2.3.255 , 100 ,
// name"), PeerGuardian's text form ("name:1.2.3.0-1.2.3.255"), and plain lines of one address or
// a CIDR block ("10.0.0.0/8", "2001:db8::/32"); any of them gzip-compressed. Lines that are none
// of these are counted, never fatal. Pure: it takes bytes and gives the filter, so it can run on
// any thread.

#include <libtorrent/ip_filter.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvor::engine {

struct IpFilterFile {
    lt::ip_filter filter;
    std::size_t rules = 0;
    std::size_t badLines = 0;
    // The first bad line's number (1-based), for the message.
    std::size_t firstBadLine = 0;
};

// The most bytes a file may hold once uncompressed: a filter of every range published today is
// far smaller, and a compressed bomb stops here.
inline constexpr std::size_t kIpFilterLimit = 512u * 1024 * 1024;

// The filter in `bytes`, or none (with the reason in `error`) when the file is not gzip it claims
// to be or is larger than the limit once uncompressed.
std::optional<IpFilterFile> parseIpFilter(std::string_view bytes, std::string* error = nullptr);

// The whole file read and parsed; none with the reason when it cannot be read.
std::optional<IpFilterFile> readIpFilterFile(const std::string& path, std::string* error = nullptr);

} // namespace kelvor::engine
