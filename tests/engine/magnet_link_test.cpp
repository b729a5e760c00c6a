// The text handling of magnet links before libtorrent parses them.

#include "engine/magnet_link.h"

#include <gtest/gtest.h>

using namespace kelvor::engine;

namespace {

TEST(MagnetLinkTest, trimsUnicodeWhiteSpaceOnly)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" \t\r\nmagnet:?a \n", "magnet:?a"},
        {"\u00a0\u2028magnet:?a\u2029\u3000", "magnet:?a"},
        {"\u0085\u1680\u2000\u200a\u202f\u205fx\u00a0y\u00a0", "x\u00a0y"}, // inner space stays
        {"\u3000\u3000", ""},
        {"", ""},
        {"\u200bx\ufeff", "\u200bx\ufeff"}, // zero-width space and BOM are not white space
        {"\xffx \xe2\x80", "\xffx \xe2\x80"},  // bytes that are not UTF-8 stop the trimming
        {" \xe2\x80\xa8", ""},                 // U+2028 as the very last bytes
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(trimUnicodeWhitespace(text), expected);
    }
}

TEST(MagnetLinkTest, acceptsThePrefixInAnyCaseAndLowerCasesOnlyTheScheme)
{
    const std::vector<std::pair<std::string, bool>> prefixes = {
        {"magnet:?xt=1", true}, {"MAGNET:?", true}, {"MaGnEt:?x", true},
        {"magnet:", false},     {"magnet:x?", false}, {" magnet:?", false}, {"magnets:?", false}};
    for (const auto& [text, accepted] : prefixes) {
        SCOPED_TRACE(text);
        EXPECT_EQ(hasMagnetPrefix(text), accepted);
    }
    EXPECT_EQ(withLowerCaseScheme("MAGNET:?XT=urn:BTIH:AB"), "magnet:?XT=urn:BTIH:AB");
    EXPECT_EQ(withLowerCaseScheme("MAG"), "mag");
}

} // namespace
