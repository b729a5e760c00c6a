#include "model/translations.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace {

const QString translationFolder = QStringLiteral(":/org/kelvor/Kelvor/i18n");

}   // namespace

QString installKelvorTranslations(QCoreApplication& app, const QLocale& locale)
{
    // Owned by the application: translators must outlive every text looked up through them.
    auto* english = new QTranslator(&app);
    if (english->load(QStringLiteral("kelvor_en"), translationFolder))
        QCoreApplication::installTranslator(english);
    else
        delete english;

    // QTranslator walks the locale's UI languages in order ("de-DE", then "de"), so LANGUAGE=de:fr
    // picks German and falls through to French only when German is missing.
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, QStringLiteral("kelvor"), QStringLiteral("_"), translationFolder)
        && !translator->language().startsWith(QLatin1String("en"))) {
        QCoreApplication::installTranslator(translator);
        return translator->language();
    }
    delete translator;
    return QStringLiteral("en");
}
