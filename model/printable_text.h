#pragma once

#include <QString>

// Text as it may be printed to a terminal or a log: each control character (C0, DEL and C1) and
// each line or paragraph separator and each bidirectional control (U+202A…U+202E, U+2066…U+2069,
// U+200E, U+200F, U+061C) is replaced by a visible symbol (the control pictures ␀…␟ and ␡, else
// the replacement character). A name from a magnet link can then never move the cursor,
// recolour or retitle the terminal, clear it, or start a line of its own.
QString printableText(const QString& text);
