// The console program's command line: nothing given is dropped without a word.

#include "model/store/console_arguments.h"

#include "tests/store/store_fixture.h"

#include <gtest/gtest.h>

// Each row is parsed on its own. A refused row is checked for its message and its usage flag
// alone, so the lists in such rows say nothing about what the parser leaves in them.
TEST(ConsoleArgumentsTest, takesEveryArgumentOrSaysWhyNot)
{
    const struct {
        QStringList arguments;
        QStringList sources;
        QStringList imports;
        // Holds --create itself and what follows it, passed on unread: "-x.torrent" after --output
        // is not refused as an unknown option here.
        QStringList create;
        const char* error; // the start of the refusal; empty when accepted
        // Set when the command line is malformed, as with an unknown option or an --import without
        // its client. A source of the wrong kind is refused without the usage.
        bool usage;
    } cases[] = {
        {{"magnet:?xt=urn:btih:abc", "a.torrent", "file:///b.torrent", "-"}, {"magnet:?xt=urn:btih:abc", "a.torrent", "file:///b.torrent", "-"}, {}, {}, "", false},
        {{"--import", "qbittorrent", "x.torrent"}, {"x.torrent"}, {"qbittorrent"}, {}, "", false},
        {{"--", "-odd.torrent", "--bogus-option"}, {"-odd.torrent", "--bogus-option"}, {}, {}, "", false},
        {{"--create", "Album", "--output", "-x.torrent"}, {}, {}, {"--create", "Album", "--output", "-x.torrent"}, "", false},
        {{"--bogus-option"}, {}, {}, {}, "Unknown option “--bogus-option”.", true},
        {{"-v", "a.torrent"}, {}, {}, {}, "Unknown option “-v”.", true},
        {{"--import"}, {}, {}, {}, "--import needs a client", true},
        {{"http://127.0.0.1/a.torrent", "HTTPS://example.org/b.torrent"}, {"http://127.0.0.1/a.torrent", "HTTPS://example.org/b.torrent"}, {}, {}, "", false},
        {{"ftp://example.org/a.torrent"}, {}, {}, {}, "“ftp://example.org/a.torrent” is neither a magnet link nor a torrent file.", false},
        {{"--", "mailto:someone"}, {}, {}, {}, "“mailto:someone” is neither", false},
        {{""}, {}, {}, {}, "An empty argument is neither", false},
        {{"a.torrent", "--create", "Album"}, {}, {}, {}, "--create makes a torrent; add “a.torrent” in another run.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ConsoleArguments parsed = parseConsoleArguments(c.arguments);
        EXPECT_TRUE(QString(c.error).isEmpty() || parsed.error.startsWith(QString::fromUtf8(c.error)))
            << parsed.error.toStdString();
        // The check above lets an unexpected error pass in an accepted row; this one catches it.
        EXPECT_EQ(parsed.error.isEmpty(), QString(c.error).isEmpty());
        EXPECT_EQ(parsed.showUsage, c.usage);
        if (!parsed.error.isEmpty())
            continue;
        EXPECT_EQ(parsed.sources, c.sources);
        EXPECT_EQ(parsed.imports, c.imports);
        EXPECT_EQ(parsed.createArguments, c.create);
    }
}

TEST(ConsoleArgumentsTest, theWindowsFirstOptionIsFoundBeforeTheDoubleDash)
{
    // The first option wins, wherever it stands among the files; "-x" after it is not reported.
    EXPECT_EQ(firstOption({"a.torrent", "--bogus", "-x"}), QString("--bogus"));
    // A lone "-" is not an option, and the search ends at "--", so "-b.torrent" counts as a file.
    EXPECT_EQ(firstOption({"-", "a.torrent", "--", "-b.torrent"}), std::nullopt);
    EXPECT_EQ(firstOption({}), std::nullopt);
}
