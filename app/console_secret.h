#pragma once

#include <QString>

#include <optional>
#include <string>

// One line from standard input (a password); without echo, after `prompt` on standard error,
// when it is a terminal. None at the end of the input.
std::optional<std::string> readSecretLine(const QString& prompt);
