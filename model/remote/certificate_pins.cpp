/*
 * Stores certificate digests as hex text in QSettings, one entry per server key, and formats them
 * for display.
 */
#include "model/remote/certificate_pins.h"

#include <QCryptographicHash>
#include <QSettings>

namespace {

QString settingsKey(const QString& key)
{
    // A host:port has no "/", but the settings file must never be steered by one.
    QString safe = key;
    // Both slashes are replaced because QSettings reads them as group separators: "a/b" becomes
    // "a_b".
    safe.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("remoteCertificates/") + safe;
}

} // namespace

// Only a reference is kept, so the settings object must outlive this one.
CertificatePins::CertificatePins(QSettings& settings)
    : m_settings(settings)
{
}

std::optional<QByteArray> CertificatePins::pinned(const QString& key) const
{
    const QByteArray stored = QByteArray::fromHex(m_settings.value(settingsKey(key)).toString().toLatin1());
    // A SHA-256 digest is 32 bytes. A missing entry decodes to an empty array and so counts as not
    // pinned.
    if (stored.size() != 32)
        return std::nullopt;
    return stored;
}

void CertificatePins::pin(const QString& key, const QByteArray& sha256)
{
    m_settings.setValue(settingsKey(key), QString::fromLatin1(sha256.toHex()));
    // Writes the change out now instead of leaving it to a later event loop pass.
    m_settings.sync();
}

void CertificatePins::forget(const QString& key)
{
    m_settings.remove(settingsKey(key));
    m_settings.sync();
}

QByteArray certificateDigest(const QSslCertificate& certificate)
{
    return QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256);
}

QString fingerprintText(const QByteArray& sha256)
{
    return QStringLiteral("SHA-256 ") + QString::fromLatin1(sha256.toHex(':').toUpper());
}
