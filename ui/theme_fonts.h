#pragma once

#include <QFont>
#include <QString>

// The views' sizes are given for a 13-pixel body text. The scale is the desktop's UI font in
// pixels over 13, so a user who enlarged the desktop font gets proportionally larger text.
qreal fontScaleFor(const QFont& uiFont);

// A family whose digits all have the same advance, so changing numbers do not jitter: the UI
// family itself when its shaped "0000000000" and "1111111111" are equally wide, else the first
// installed of Noto Sans, DejaVu Sans and Liberation Sans, else the system's fixed-width font.
QString numericFamilyFor(const QFont& uiFont);

// Whether `family` has digits of equal advance at the UI size.
bool hasEqualWidthDigits(const QFont& font);
