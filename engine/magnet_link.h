#pragma once

// Text handling of magnet links before libtorrent sees them.

#include <libtorrent/add_torrent_params.hpp>

#include <string>
#include <string_view>

namespace kelvor::engine {

// The link without Unicode white space (and line breaks) at either end. Pasted links bring more
// than ASCII blanks: U+00A0 from web pages, U+2028 from some editors, U+3000 from CJK input.
std::string trimUnicodeWhitespace(std::string_view text);

// True when the text begins with "magnet:?" in any letter case.
bool hasMagnetPrefix(std::string_view text);

// libtorrent only accepts the scheme in lower case, although schemes are case-insensitive: the
// link with its first seven characters lower-cased, for parsing only.
std::string withLowerCaseScheme(std::string_view link);

// A select-only list ("so=") that selects no file (a reversed range, a negative index) leaves every
// file unwanted: a transfer that looks finished having downloaded nothing. Such a list is dropped,
// so that every file is wanted as without "so=".
void ignoreEmptySelectOnly(lt::add_torrent_params& params);

} // namespace kelvor::engine
