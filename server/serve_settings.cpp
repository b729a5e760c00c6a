/*
 * Loads the server's settings from the "serve" group of a QSettings store, saves the login to the
 * same group, and decides whether a set of settings is fit to serve with. Reading does not judge
 * the values: a bad number or address is carried along as it is, and checkServeSettings reports
 * it. Settings therefore have to go through that check after they are read and before they are
 * used. The loopback test supports the check, since an address that other machines can reach is
 * accepted only with a login.
 */
#include "server/serve_settings.h"

#include "server/access_rules.h"
#include "server/password_hash.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>

namespace {

// The fallback applies only when the key is absent; a key that is present but empty gives an empty
// list. The stored entries "a" and "b, c" come out as a, b and c.
QStringList listValue(const QSettings& settings, const QString& key, const QStringList& fallback)
{
    if (!settings.contains(key))
        return fallback;
    const QVariant value = settings.value(key);
    QStringList entries = value.toStringList();
    // "a, b" in an INI file arrives as a list already; one entry may still hold several.
    QStringList split;
    for (const QString& entry : entries)
        split << entry.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& entry : split)
        entry = entry.trimmed();
    return split;
}

} // namespace

ServeSettings readServeSettings(QSettings& settings)
{
    ServeSettings serve;
    settings.beginGroup(QStringLiteral("serve"));
    // The defaults of a freshly built ServeSettings serve as fallbacks, so they are kept in one
    // place, the type itself.
    serve.address = settings.value(QStringLiteral("address"), serve.address).toString().trimmed();
    serve.port = settings.value(QStringLiteral("port"), serve.port).toInt();
    serve.path = settings.value(QStringLiteral("path"), serve.path).toString().trimmed();
    serve.username = settings.value(QStringLiteral("username")).toString();
    serve.passwordHash = settings.value(QStringLiteral("passwordHash")).toString().toLatin1();
    serve.certificateFile = settings.value(QStringLiteral("certificate")).toString();
    serve.keyFile = settings.value(QStringLiteral("key")).toString();
    serve.allowedAddresses = listValue(settings, QStringLiteral("allowedAddresses"), serve.allowedAddresses);
    serve.allowedHosts = listValue(settings, QStringLiteral("allowedHosts"), serve.allowedHosts);
    // Text that is not a number reads as 0 here, which checkServeSettings then refuses for this
    // value and the two below.
    serve.maxConnections = settings.value(QStringLiteral("maxConnections"), serve.maxConnections).toInt();
    serve.idleSeconds = settings.value(QStringLiteral("idleSeconds"), serve.idleSeconds).toInt();
    serve.requestSeconds = settings.value(QStringLiteral("requestSeconds"), serve.requestSeconds).toInt();
    settings.endGroup();
    return serve;
}

// Changes only the two login keys and leaves the rest of the group alone. The group and key names
// must match those in readServeSettings.
void writeServeCredentials(QSettings& settings, const QString& username, const QByteArray& hash)
{
    settings.beginGroup(QStringLiteral("serve"));
    settings.setValue(QStringLiteral("username"), username);
    settings.setValue(QStringLiteral("passwordHash"), QString::fromLatin1(hash));
    settings.endGroup();
    // Writes the change to storage now instead of at some later point.
    settings.sync();
}

bool isLoopbackAddress(const QString& address)
{
    // QHostAddress parses literal addresses and does not look up names, so "localhost" needs its
    // own test.
    if (address.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress parsed(address);
    return !parsed.isNull() && plainAddress(parsed).isLoopback();
}

// Returns the first problem as text for the user, or nothing when all checks pass. Later checks
// build on earlier ones, so their order matters.
std::optional<QString> checkServeSettings(const ServeSettings& settings)
{
    if (settings.port < 0 || settings.port > 65535)
        return QCoreApplication::translate("Serve", "The port must be a number from 1 to 65535.");
    if (!settings.path.startsWith(QLatin1Char('/')) || settings.path.contains(QLatin1Char(' ')))
        return QCoreApplication::translate("Serve", "The path must start with \"/\", for example /transmission/rpc.");
    // The loopback test comes first because "localhost" is valid here but does not parse as an
    // address.
    if (!isLoopbackAddress(settings.address) && QHostAddress(settings.address).isNull())
        return QCoreApplication::translate("Serve", "The address \"%1\" is not an IP address of this machine.")
            .arg(settings.address);
    // True when exactly one of the two is set. Both empty means no login and is allowed at this
    // point.
    if (!settings.username.isEmpty() != !settings.passwordHash.isEmpty())
        return QCoreApplication::translate(
            "Serve", "A user name needs a password and a password a user name: run kelvor-console --set-password.");
    if (!settings.passwordHash.isEmpty() && !PasswordHash::wellFormed(settings.passwordHash))
        return QCoreApplication::translate(
            "Serve", "The stored password hash is damaged: run kelvor-console --set-password again.");
    // Without a login only a loopback address is accepted.
    if (!isLoopbackAddress(settings.address) && !settings.requiresLogin())
        return QCoreApplication::translate(
                   "Serve",
                   "Serving on %1 reaches other machines, so it needs a user name and password: run "
                   "kelvor-console --set-password first.")
            .arg(settings.address);
    if (settings.usesTls()) {
        if (settings.certificateFile.isEmpty() || settings.keyFile.isEmpty())
            return QCoreApplication::translate("Serve", "TLS needs both a certificate file and a key file.");
        // Tested here so that an unreadable file is reported by name.
        for (const QString& file : {settings.certificateFile, settings.keyFile}) {
            if (!QFileInfo(file).isReadable())
                return QCoreApplication::translate("Serve", "Cannot read %1.").arg(file);
        }
    }
    // Receives the entry that could not be parsed, for use in the message.
    QString bad;
    if (!AddressAllowList::parse(settings.allowedAddresses, &bad))
        return QCoreApplication::translate(
                   "Serve", "\"%1\" in allowedAddresses is neither an address nor a range like 192.168.1.0/24.")
            .arg(bad);
    if (settings.maxConnections < 1)
        return QCoreApplication::translate("Serve", "maxConnections must be at least 1.");
    if (settings.idleSeconds < 1 || settings.requestSeconds < 1)
        return QCoreApplication::translate("Serve", "idleSeconds and requestSeconds must be at least 1.");
    return std::nullopt;
}
