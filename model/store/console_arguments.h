#pragma once

// The console program's command line, read once: the links and files to add, the folders or
// clients to import, and the torrent creation's options. Nothing is dropped: an unknown option or
// a link Kelvor cannot open is an error the program prints before it does anything.

#include <QString>
#include <QStringList>

#include <optional>

struct ConsoleArguments {
    QStringList sources;         // magnet links, file URLs, web links and paths, as given
    QStringList imports;         // each --import value
    QStringList createArguments; // --create and every option after it, for createRequestFromArguments
    QString error;               // why the command line is refused; empty when it is fine
    bool showUsage = false;      // with the error: the command line itself was malformed
};

// "--" ends the options: what follows is a source even when it starts with "-".
ConsoleArguments parseConsoleArguments(const QStringList& arguments);

// Why `argument` cannot be added: a scheme other than magnet:, file:, http: and https: (the last
// two are torrent files to fetch); none for those and for paths.
std::optional<QString> sourceArgumentProblem(const QString& argument);

// The first argument before "--" that reads as an option ("-" alone is a name): what the window,
// which takes no options but --help and --version, refuses. None when there is none.
std::optional<QString> firstOption(const QStringList& arguments);
