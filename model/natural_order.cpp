/*
 * Builds a configured QCollator, replacing a C-language locale with US English and keeping any
 * other locale as given.
 */
#include "model/natural_order.h"

QCollator naturalCollator(const QLocale& locale)
{
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setIgnorePunctuation(false);
    return collator;
}
