/*
 * Locates two INI files, one for the application and one for its predecessor, and reads and writes
 * their values. Reads go through one function that turns what QSettings parsed as a list back into
 * text by scanning the file itself; the text and byte readers and the copy of the predecessor's
 * values build on it.
 */
#include "platform/preferences.h"

#include "platform/identifiers.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Preferences {
namespace {

// The text after "key=" on the key's line in the file's general section, as written; none when
// the file has no such line.
std::optional<QString> rawValue(const QString& fileName, const QString& key)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // Lines ahead of the first section header count as general. Keys inside other sections are not
    // looked up here, so the caller falls back to joining the list.
    bool general = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            general = line.compare(QLatin1String("[General]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" (-1) and those with nothing before it (0). Only the first "="
        // splits a line, so "a=b=c" gives "b=c" for the key "a".
        if (!general || equals <= 0 || line.left(equals).trimmed() != key)
            continue;
        return line.sliced(equals + 1).trimmed();
    }
    return std::nullopt;
}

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
    // Both names are made absolute first, so a relative spelling of the same path still matches.
    // Links are not resolved.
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
        domain.insert(key, read(settings, key));
    return domain;
}

void write(QSettings& settings, const QString& key, const QVariant& value)
{
    settings.setValue(key, value);
    settings.sync();
}

QVariant read(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    // For a line "name=one,  two" QSettings yields the list "one", "two"; the raw line gives back
    // "one,  two" with both spaces. A list stored on purpose comes back as text too.
    if (value.typeId() != QMetaType::QStringList)
        return value;
    if (std::optional<QString> raw = rawValue(settings.fileName(), key))
        return *raw;
    return value.toStringList().join(QLatin1String(", "));
}

std::optional<QString> readText(const QSettings& settings, const QString& key)
{
    const QVariant value = read(settings, key);
    // Only an absent key gives none; a key stored with empty text gives an empty string.
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

QByteArray readBytes(const QSettings& settings, const QString& key)
{
    const QVariant value = read(settings, key);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toUtf8();
}

} // namespace Preferences
