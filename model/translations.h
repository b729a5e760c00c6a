#pragma once

#include <QLocale>

class QCoreApplication;

// Installs Kelvor's translators on `app`: the English plural forms always (so that "%n transfer(s)"
// reads "1 transfer" whatever the language), then the translation of the first of `locale`'s UI
// languages that Kelvor ships, which takes precedence. Texts without a translation stay English.
// Returns the language whose translation was installed, or "en" when none was.
QString installKelvorTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());
