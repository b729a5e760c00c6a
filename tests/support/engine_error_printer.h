#pragma once

// Makes gtest print an EngineError as "domain code: description" instead of its bytes.

#include "engine/engine_error.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const EngineError& error);
void PrintTo(const EngineError& error, std::ostream* out);
