#pragma once

#include <QString>

// --version and --help, answered before anything else starts: no display, no state directory and
// no running instance are needed for them. True when one was given and answered on stdout.
bool answerInformationOption(int argc, char** argv, const QString& program, const QString& usage);
