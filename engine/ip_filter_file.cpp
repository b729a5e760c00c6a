/*
 * Turns a list of banned addresses, plain or gzip-compressed, into a libtorrent filter.
 * readIpFilterFile loads the bytes and passes them to parseIpFilter, which inflates them if
 * needed, cuts them at newlines and lets readLine sort each line into a rule, a skip or a bad
 * line. readLine tries the comma form, then the colon form, then a plain range, and last a single
 * address or CIDR block; this order matters, because a dash or colon can also stand in a name. The
 * size limit is applied to the file, to the inflated output and to the bytes to be parsed. No
 * state is kept between calls.
 */
#include "engine/ip_filter_file.h"

#include <boost/asio/ip/address.hpp>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>

namespace kelvor::engine {
namespace {

using boost::asio::ip::address;
using boost::asio::ip::address_v4;
using boost::asio::ip::address_v6;

// The result is a view into the same characters, so it lives only as long as they do. Dropping
// '\r' here is what makes files with Windows line ends work.
std::string_view trimmed(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// eMule pads each part of an address with zeros ("001.002.003.004"), which the system's parser
// would read as octal or refuse: the parts are read as decimal here.
std::optional<address> addressFrom(std::string_view text)
{
    text = trimmed(text);
    // The longest IPv6 text is 45 characters: six groups of four digits with their colons (30) and
    // a dotted IPv4 tail (15).
    if (text.empty() || text.size() > 45)
        return std::nullopt;
    if (text.find(':') == std::string_view::npos) {
        std::array<unsigned, 4> parts{};
        std::size_t part = 0;
        const char* at = text.data();
        const char* end = text.data() + text.size();
        while (part < 4) {
            unsigned value = 0;
            const auto [next, failure] = std::from_chars(at, end, value);
            // from_chars reads base 10 whatever the leading zeros, so "010" gives 10. The length
            // test refuses "0001", whose value alone would pass.
            if (failure != std::errc() || value > 255 || next - at > 3)
                return std::nullopt;
            parts[part++] = value;
            at = next;
            if (part < 4) {
                if (at == end || *at != '.')
                    return std::nullopt;
                ++at;
            }
        }
        if (at != end)
            return std::nullopt;
        return address_v4((parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3]);
    }
    boost::system::error_code error;
    const address_v6 v6 = boost::asio::ip::make_address_v6(std::string(text), error);
    if (error)
        return std::nullopt;
    return address(v6);
}

// Both ends belong to the range, are of the same address family, and first is not above last.
struct Range {
    address first;
    address last;
};

std::optional<Range> rangeFrom(std::string_view first, std::string_view last)
{
    const std::optional<address> a = addressFrom(first);
    const std::optional<address> b = addressFrom(last);
    // The family test keeps a range from starting in IPv4 and ending in IPv6. A reversed range is
    // refused, not swapped.
    if (!a || !b || a->is_v4() != b->is_v4() || *b < *a)
        return std::nullopt;
    return Range{*a, *b};
}

std::optional<Range> cidrFrom(std::string_view text)
{
    const std::size_t slash = text.find('/');
    // Without a slash, substr takes the whole text, so a lone address is parsed here too and
    // becomes a range of one.
    const std::optional<address> base = addressFrom(text.substr(0, slash));
    if (!base)
        return std::nullopt;
    if (slash == std::string_view::npos)
        return Range{*base, *base};
    const std::string_view bitsText = trimmed(text.substr(slash + 1));
    unsigned bits = 0;
    const auto [end, failure] = std::from_chars(bitsText.data(), bitsText.data() + bitsText.size(), bits);
    if (failure != std::errc() || end != bitsText.data() + bitsText.size() || bits > (base->is_v4() ? 32u : 128u))
        return std::nullopt;
    if (base->is_v4()) {
        const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t(0) << (32 - bits);
        const std::uint32_t value = base->to_v4().to_uint();
        return Range{address_v4(value & mask), address_v4((value & mask) | ~mask)};
    }
    address_v6::bytes_type low = base->to_v6().to_bytes();
    address_v6::bytes_type high = low;
    for (std::size_t i = 0; i < 16; ++i) {
        // The number of prefix bits that fall in byte i, from 0 to 8. For /36, bytes 0 to 3 keep
        // 8, byte 4 keeps 36 - 32 = 4 (mask 0xf0) and the rest keep none; a byte 4 of 0x12 then
        // runs from 0x10 to 0x1f. The comparison comes first because the unsigned subtraction
        // would wrap.
        const unsigned kept = std::min(8u, bits > i * 8 ? bits - unsigned(i * 8) : 0u);
        const std::uint8_t mask = kept == 0 ? 0 : std::uint8_t(0xff << (8 - kept));
        low[i] = std::uint8_t(low[i] & mask);
        high[i] = std::uint8_t(low[i] | ~mask);
    }
    return Range{address_v6(low), address_v6(high)};
}

// One line: a range to ban, nothing (a comment, an empty line or an eMule range that allows),
// or a bad line.
enum class LineKind { rule, skip, bad };

// Writes range only when it returns rule; after skip or bad it is as the caller left it.
LineKind readLine(std::string_view line, Range& range)
{
    line = trimmed(line);
    if (line.empty() || line.front() == '#' || line.rfind("//", 0) == 0)
        return LineKind::skip;
    // eMule: "first - last , level , name"; a level above 127 allows the range.
    if (const std::size_t comma = line.find(','); comma != std::string_view::npos) {
        // The dash is looked for only before the first comma, so dashes and commas in the name at
        // the end do no harm.
        const std::string_view span = line.substr(0, comma);
        const std::size_t dash = span.find('-');
        if (dash == std::string_view::npos)
            return LineKind::bad;
        const std::optional<Range> read = rangeFrom(span.substr(0, dash), span.substr(dash + 1));
        if (!read)
            return LineKind::bad;
        std::string_view rest = line.substr(comma + 1);
        // The name may be missing: with no second comma the whole rest is the level. A missing
        // level is a bad line.
        rest = trimmed(rest.substr(0, rest.find(',')));
        unsigned level = 0;
        const auto [end, failure] = std::from_chars(rest.data(), rest.data() + rest.size(), level);
        if (failure != std::errc() || end != rest.data() + rest.size())
            return LineKind::bad;
        // Tested after the range and the level were read, so a malformed line counts as bad even
        // if its level would allow it.
        if (level > 127)
            return LineKind::skip;
        range = *read;
        return LineKind::rule;
    }
    // PeerGuardian: "name:first-last"; the name may hold colons, the IPv4 range does not.
    if (const std::size_t colon = line.rfind(':'); colon != std::string_view::npos) {
        const std::string_view span = line.substr(colon + 1);
        const std::size_t dash = span.find('-');
        // The dot tells an IPv4 range from the tail of an IPv6 address. In
        // "2001:db8::1-2001:db8::ff" only "ff" follows the last colon, so the line goes on to the
        // plain range below.
        if (dash != std::string_view::npos && span.find('.') != std::string_view::npos) {
            if (const std::optional<Range> read = rangeFrom(span.substr(0, dash), span.substr(dash + 1))) {
                range = *read;
                return LineKind::rule;
            }
            return LineKind::bad;
        }
    }
    // A plain range "first - last", or an address or CIDR block.
    if (const std::size_t dash = line.find('-'); dash != std::string_view::npos) {
        if (const std::optional<Range> read = rangeFrom(line.substr(0, dash), line.substr(dash + 1))) {
            range = *read;
            return LineKind::rule;
        }
        return LineKind::bad;
    }
    if (const std::optional<Range> read = cidrFrom(line)) {
        range = *read;
        return LineKind::rule;
    }
    return LineKind::bad;
}

bool isGzip(std::string_view bytes)
{
    // The casts are needed where char is signed: 0x8b would otherwise compare as a negative
    // number.
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f
        && static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::optional<std::string> gunzip(std::string_view bytes, std::string* error)
{
    z_stream stream{};
    // 15 is the largest window, and the added 32 lets zlib detect the gzip header, which plain 15
    // would not accept. From here on, each way out must call inflateEnd.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        if (error)
            *error = "the compressed file could not be opened";
        return std::nullopt;
    }
    std::string out;
    std::array<char, 1 << 16> chunk{};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    // avail_in is a 32-bit count in zlib; the cap keeps a larger size from wrapping to a small
    // one.
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size(), UINT32_MAX));
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            inflateEnd(&stream);
            if (error)
                *error = "the compressed file is damaged";
            return std::nullopt;
        }
        out.append(chunk.data(), chunk.size() - stream.avail_out);
        // Checked after each chunk of 64 KiB, so a small file that expands enormously is stopped
        // at most one chunk past the limit.
        if (out.size() > kIpFilterLimit) {
            inflateEnd(&stream);
            if (error)
                *error = "the file is too large once uncompressed";
            return std::nullopt;
        }
        // Input is used up and the output chunk still has room, so zlib is waiting for bytes that
        // will not come. With a full chunk it may still hold output, and the loop goes round
        // again.
        if (result != Z_STREAM_END && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            if (error)
                *error = "the compressed file is cut short";
            return std::nullopt;
        }
    }
    inflateEnd(&stream);
    return out;
}

} // namespace

std::optional<IpFilterFile> parseIpFilter(std::string_view bytes, std::string* error)
{
    // Declared outside the branch because bytes is pointed at it and the parsing below reads from
    // there.
    std::optional<std::string> inflated;
    if (isGzip(bytes)) {
        inflated = gunzip(bytes, error);
        if (!inflated)
            return std::nullopt;
        bytes = *inflated;
    }
    // For plain input this is the first size check when the caller passes bytes directly.
    if (bytes.size() > kIpFilterLimit) {
        if (error)
            *error = "the file is too large";
        return std::nullopt;
    }
    IpFilterFile file;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        ++lineNumber;
        Range range;
        // A line longer than any real one is damage (or a binary file), not a rule.
        const std::string_view line = bytes.substr(start, end - start);
        const LineKind kind = line.size() > 1024 ? LineKind::bad : readLine(line, range);
        if (kind == LineKind::rule) {
            // Each rule blocks, so overlapping or repeated lines do not depend on their order.
            // rules counts lines, not distinct ranges.
            file.filter.add_rule(range.first, range.last, lt::ip_filter::blocked);
            ++file.rules;
        } else if (kind == LineKind::bad) {
            if (file.badLines++ == 0)
                file.firstBadLine = lineNumber;
        }
        // When the last line has no newline, end is the size and this steps past it, which ends
        // the loop.
        start = end + 1;
    }
    return file;
}

std::optional<IpFilterFile> readIpFilterFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "the file could not be opened";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast, which would turn it into a
    // huge size.
    if (size < 0 || static_cast<std::uint64_t>(size) > kIpFilterLimit) {
        if (error)
            *error = size < 0 ? "the file could not be read" : "the file is too large";
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    // A file that became shorter since it was measured fails here. An empty file passes and gives
    // a filter without rules.
    if (!in.read(bytes.data(), size)) {
        if (error)
            *error = "the file could not be read";
        return std::nullopt;
    }
    return parseIpFilter(bytes, error);
}

} // namespace kelvor::engine
