#pragma once

#include <QCollator>
#include <QLocale>

// The order people expect of names in a file browser: letter case ignored, digit runs compared by
// value ("file9" before "file10"). QCollator ignores numeric mode for the C/POSIX locale (plain
// code-point order), which is what LANG=C and C.UTF-8 give; English collation stands in there.
// Sorting many names: take one sort key per name, since comparing through the collator costs a full
// collation per comparison.
QCollator naturalCollator(const QLocale& locale = QLocale());
