#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QString>

#include <optional>

class QSettings;

// The fingerprints of the servers' certificates, trusted on first use: the first one a server
// shows is kept, and later ones must match it. Kept in a settings file under "remoteCertificates/".
class CertificatePins {
public:
    explicit CertificatePins(QSettings& settings);

    std::optional<QByteArray> pinned(const QString& key) const;
    void pin(const QString& key, const QByteArray& sha256);
    // Forgets a server's fingerprint, so that its next certificate is trusted as a first one.
    void forget(const QString& key);

private:
    QSettings& m_settings;
};

// The SHA-256 digest of the certificate's DER form.
QByteArray certificateDigest(const QSslCertificate& certificate);
// "SHA-256 AB:CD:…" as certificate viewers write it.
QString fingerprintText(const QByteArray& sha256);
