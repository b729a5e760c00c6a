#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

// How the console serves the remote protocol: read from the [serve] group of a configuration file
// (or of the preferences), checked before anything listens.
struct ServeSettings {
    QString address = QStringLiteral("127.0.0.1");
    int port = 9091; // 0: any free port (the one chosen is printed)
    QString path = QStringLiteral("/transmission/rpc");
    QString username;
    QByteArray passwordHash; // PasswordHash's form; never the password
    QString certificateFile; // TLS when both files are named
    QString keyFile;
    // Peers allowed at all (CIDR or addresses; loopback always): the home networks by default.
    QStringList allowedAddresses = {QStringLiteral("10.0.0.0/8"), QStringLiteral("172.16.0.0/12"),
                                    QStringLiteral("192.168.0.0/16"), QStringLiteral("fc00::/7"),
                                    QStringLiteral("fe80::/10")};
    // Host names besides loopback names and IP literals.
    QStringList allowedHosts;
    int maxConnections = 128;
    qint64 maxBodyBytes = 8 * 1024 * 1024;
    int idleSeconds = 60; // a keep-alive connection with nothing to say
    int requestSeconds = 15; // from a request's first byte to its last

    bool usesTls() const { return !certificateFile.isEmpty() || !keyFile.isEmpty(); }
    bool requiresLogin() const { return !username.isEmpty(); }
};

// Reads the settings; unknown keys are left alone, bad values are reported by check().
ServeSettings readServeSettings(QSettings& settings);
// Writes a user name and hash (what --set-password does).
void writeServeCredentials(QSettings& settings, const QString& username, const QByteArray& hash);
// Why these settings cannot serve (a sentence for the terminal), or nothing when they can.
std::optional<QString> checkServeSettings(const ServeSettings& settings);
// True for "127.0.0.1", "::1", "localhost" and the like: no credentials needed there.
bool isLoopbackAddress(const QString& address);
