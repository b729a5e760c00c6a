/*
 * Scans the raw arguments up to "--" and prints the text for the first --version or --help,
 * skipping others: "x --help --version" prints only the usage.
 */
#include "app/information_options.h"

#include "model/store/about_texts.h"

#include <cstdio>
#include <cstring>

bool answerInformationOption(int argc, char** argv, const QString& program, const QString& usage)
{
    // After "--" come only names, which may look like options.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const bool version = std::strcmp(argv[i], "--version") == 0;
        if (!version && std::strcmp(argv[i], "--help") != 0)
            continue;
        const QString text = version ? versionReport(program) : usage;
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return true;
    }
    return false;
}
