/*
 * Gives QML the model's version, licence and library texts; each getter only forwards to one model
 * function.
 */
#include "ui/dialogs/about_info.h"

#include "model/store/about_texts.h"

QString AboutInfo::version() const
{
    return kelvorVersion();
}

QString AboutInfo::license() const
{
    return kelvorLicense();
}

QString AboutInfo::licenseTitle() const
{
    return kelvorLicenseTitle();
}

QStringList AboutInfo::libraries() const
{
    return libraryVersionLines();
}
