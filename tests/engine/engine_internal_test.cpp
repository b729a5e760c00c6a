/*
 * Exercises the engine's helpers as plain function calls, with no engine started: path
 * standardizing, UTF-8 repair, error building and private folder creation. The path and text tests
 * walk tables of input and expected output, naming the input in any failure. The folder test works
 * on real folders in a temporary directory and changes the process-wide umask around a single
 * call.
 */
#include "engine/engine_internal.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/temporary_directory.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

using namespace kelvor::engine;
using kelvor::test::TemporaryDirectory;

TEST(EngineInternalTest, standardizesPathsLexically)
{
    // A ".." removes the part before it and is dropped at the root, but stays when a relative path
    // has nothing left to remove: "../state/./x/.." loses "." and "x/.." and ends as "../state".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/data/x/../state", "/data/state"}, {"/data//state/", "/data/state"}, {"/./a/./b", "/a/b"},
        {"/", "/"}, {"//", "/"}, {"/..", "/"}, {"/a/b/../../..", "/"}, {"state", "state"},
        {"state/", "state"}, {"../state/./x/..", "../state"}, {"a/..", "."}, {"", ""}};
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(standardizePath(input), expected);
    }
}

TEST(EngineInternalTest, repairsInvalidUTF8AndKeepsValidText)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x98\x80"},
        {"\xFF", "\xEF\xBF\xBD"},
        {"a\xC3", "a\xEF\xBF\xBD"},                           // cut short at the end
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},             // overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // above U+10FFFF
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(input));
        EXPECT_EQ(repairUTF8(input), expected);
        EXPECT_TRUE(validUTF8(repairUTF8(input)));
        // Text is valid exactly when repair leaves it unchanged, so one table serves both
        // functions.
        EXPECT_EQ(validUTF8(input), input == expected);
    }
}

TEST(EngineInternalTest, exceptionTextIsUnknownWhenNotUTF8)
{
    EXPECT_EQ(exceptionText(std::runtime_error("disk full")), "disk full");
    EXPECT_EQ(exceptionText(std::runtime_error("bad \xFF byte")), "Unknown");
}

TEST(EngineInternalTest, errorFromKeepsTheCodesOwnDomainNumberAndText)
{
    const EngineError error = errorFrom(std::error_code(ENOENT, std::generic_category()));
    EXPECT_EQ(error.domain, "generic");
    EXPECT_EQ(error.code, ENOENT);
    EXPECT_EQ(error.description, "No such file or directory");
    EngineError out{"untouched", 99, "x"};
    EXPECT_FALSE(fail(&out, engineError(4, "text")));
    EXPECT_EQ(out.domain, kEngineDomain);
    EXPECT_EQ(out.code, 4);
    EXPECT_FALSE(fail(nullptr, engineError(4, "dropped")));
}

TEST(EngineInternalTest, createsEveryMissingFolderWith0700WhateverTheUmask)
{
    TemporaryDirectory temp;
    // With the umask at 0 the system narrows no mode, so 0700 has to come from the function
    // itself. The old mask is put back before the first ASSERT, which could leave the test early.
    const mode_t previous = ::umask(0);
    const std::string deep = temp / "a/b/c";
    EngineError error;
    const bool created = createDirectories0700(deep, &error);
    ::umask(previous);
    ASSERT_TRUE(created) << error;
    for (const std::string& folder : {temp / "a", temp / "a/b", temp / "a/b/c"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(kelvor::test::fileMode(folder), 0700u);
    }
    // An existing folder is accepted as it is; a file in the way is not.
    ::chmod((temp / "a").c_str(), 0755);
    EXPECT_TRUE(createDirectories0700(deep, &error)) << error;
    EXPECT_EQ(kelvor::test::fileMode(temp / "a"), 0755u);
    kelvor::test::writeFile(temp / "file", "x");
    EXPECT_FALSE(createDirectories0700(temp / "file/sub", &error));
    EXPECT_EQ(error.code, ENOTDIR);
}
