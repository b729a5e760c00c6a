/*
 * Builds the texts that name the program, its licence and its libraries; versionReport() joins the
 * other functions' results, so a change to one of them shows there too.
 */
#include "model/store/about_texts.h"

#include "engine/library_versions.h"
#include "kelvor_version.h"

#include <QCoreApplication>
#include <QtGlobal>

QString kelvorVersion()
{
    return QStringLiteral(KELVOR_VERSION);
}

QString kelvorLicense()
{
    return QStringLiteral(KELVOR_LICENSE);
}

QString kelvorLicenseTitle()
{
    return QCoreApplication::translate("AboutTexts", "GNU General Public License, version 3 or later");
}

QStringList libraryVersionLines()
{
    // libtorrent first, as the engine; Qt next, then the rest of the engine's stack.
    const auto engineLibraries = kelvor::engine::libraryVersions();
    QStringList lines;
    for (std::size_t i = 0; i < engineLibraries.size(); ++i) {
        lines << QString::fromStdString(engineLibraries[i].name + ' ' + engineLibraries[i].version);
        // Qt's line is added inside the loop, so an empty engine list gives no lines at all.
        if (i == 0)
            lines << QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()));
    }
    return lines;
}

QString versionReport(const QString& program)
{
    // This arg() fills its places in one pass, so a "%1" within the program name stays as it is.
    return QStringLiteral("%1 %2\n%3\n%4\n")
        .arg(program, kelvorVersion(), libraryVersionLines().join(QStringLiteral(", ")),
             QCoreApplication::translate("AboutTexts", "License %1: %2").arg(kelvorLicense(), kelvorLicenseTitle()));
}
