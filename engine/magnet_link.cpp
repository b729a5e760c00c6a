/*
 * Cleans up pasted magnet text and the parameters parsed from it. Trimming decodes UTF-8 by hand,
 * forwards from the start and backwards from the end, and stops at the first thing that is not
 * white space. The scheme helpers change or compare ASCII letters only, and the last function
 * corrects the file selection after parsing.
 */
#include "engine/magnet_link.h"

#include <libtorrent/download_priority.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace kelvor::engine {
namespace {

// Code points with the Unicode White_Space property.
bool isUnicodeWhitespace(std::uint32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

struct Decoded {
    std::uint32_t codePoint;
    std::size_t length;
};

// The code point starting at `at`, or none when the bytes there are not a plain UTF-8 sequence
// (such bytes are never white space, so trimming stops there).
std::optional<Decoded> decodeAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return Decoded{lead, 1};
    // The lead byte tells the length; 0 marks a continuation byte, which cannot start a sequence.
    // The size test keeps the loop below within the text.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size())
        return std::nullopt;
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. U+00A0 is C2 A0: C2 gives 2, shifted by 6 that is 0x80, and 0x20 from A0 makes 0xA0.
    std::uint32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    return Decoded{c, length};
}

// Start of the UTF-8 sequence that ends just before `end`.
std::size_t sequenceStartBefore(std::string_view text, std::size_t end)
{
    // `end` must be above 0. The walk looks at four bytes at most, the longest sequence, and the
    // result may still be malformed, so the caller decodes it.
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return start;
}

} // namespace

std::string trimUnicodeWhitespace(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto decoded = decodeAt(text, begin);
        if (!decoded || !isUnicodeWhitespace(decoded->codePoint))
            break;
        begin += decoded->length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t start = sequenceStartBefore(text, end);
        const auto decoded = decodeAt(text, start);
        // The sequence must end exactly at `end`: in "x" + space + a stray 0x80 the walk back
        // lands on the space, whose length of 1 falls short, so the stray byte stays. A start
        // before `begin` would reach into what the first loop already removed.
        if (start < begin || !decoded || start + decoded->length != end ||
            !isUnicodeWhitespace(decoded->codePoint))
            break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

bool hasMagnetPrefix(std::string_view text)
{
    constexpr std::string_view prefix = "magnet:?";
    if (text.size() < prefix.size())
        return false;
    // Lower-casing by hand touches A to Z only and does not depend on the locale.
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

std::string withLowerCaseScheme(std::string_view link)
{
    std::string out(link);
    // Seven characters are "magnet:". The rest keeps its case, as names and other values may
    // depend on it: "MAGNET:?dn=ABC" becomes "magnet:?dn=ABC".
    for (std::size_t i = 0; i < out.size() && i < 7; ++i) {
        if (out[i] >= 'A' && out[i] <= 'Z')
            out[i] = static_cast<char>(out[i] - 'A' + 'a');
    }
    return out;
}

void ignoreEmptySelectOnly(lt::add_torrent_params& params)
{
    // Without this flag, files not listed are wanted anyway, so the priorities are left as they
    // are.
    if (!(params.flags & lt::torrent_flags::default_dont_download))
        return;
    const bool selectsSome =
        std::any_of(params.file_priorities.begin(), params.file_priorities.end(),
                    [](lt::download_priority_t p) { return p != lt::dont_download; });
    if (selectsSome)
        return;
    // Both must go: without the flag, leftover zero priorities would still keep their files
    // unwanted.
    params.flags &= ~lt::torrent_flags::default_dont_download;
    params.file_priorities.clear();
}

} // namespace kelvor::engine
