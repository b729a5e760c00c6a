/*
 * PrintTo forwards to the stream operator, so gtest and explicit streaming show the same text.
 */
#include "tests/support/engine_error_printer.h"

std::ostream& operator<<(std::ostream& out, const EngineError& error)
{
    return out << error.domain << " " << error.code << ": " << error.description;
}

void PrintTo(const EngineError& error, std::ostream* out)
{
    *out << error;
}
