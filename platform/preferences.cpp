#include "platform/preferences.h"

#include "model/identifiers.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Preferences {
namespace {

QString fileNameFor(const char* identifier)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + QLatin1String(identifier) + QLatin1String(".conf");
}

} // namespace

QString standardFileName()
{
    return fileNameFor(Identifiers::application);
}

QString predecessorFileName()
{
    return fileNameFor(Identifiers::predecessor);
}

std::unique_ptr<QSettings> openStandard()
{
    // An explicit file name rather than the organisation/application form: QSettings caches the
    // configuration folder on first use, and this follows XDG_CONFIG_HOME as it is now.
    return std::make_unique<QSettings>(standardFileName(), QSettings::IniFormat);
}

bool isStandard(const QSettings& settings)
{
    return settings.format() == QSettings::IniFormat
        && QFileInfo(settings.fileName()).absoluteFilePath() == QFileInfo(standardFileName()).absoluteFilePath();
}

std::optional<QVariantMap> predecessorDomain()
{
    const QString fileName = predecessorFileName();
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    const QSettings settings(fileName, QSettings::IniFormat);
    QVariantMap domain;
    for (const QString& key : settings.allKeys())
        domain.insert(key, settings.value(key));
    return domain;
}

void write(QSettings& settings, const QString& key, const QVariant& value)
{
    settings.setValue(key, value);
    settings.sync();
}

QByteArray readBytes(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toUtf8();
}

} // namespace Preferences
