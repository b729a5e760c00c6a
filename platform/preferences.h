#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QSettings;

// The application's preferences and the predecessor's, as INI files named by their identifiers in
// the user's configuration folder (XDG_CONFIG_HOME, ~/.config): the application's identifier with
// ".conf", and the predecessor's beside it.
namespace Preferences {
QString standardFileName();
QString predecessorFileName();

// The application's own preferences ("standard defaults").
std::unique_ptr<QSettings> openStandard();
bool isStandard(const QSettings& settings);

// Every key and value of the predecessor's file, or none when it has no file. Read only: the
// predecessor's file is never opened for writing.
std::optional<QVariantMap> predecessorDomain();

// Stores a value and writes the file at once, on the calling thread.
void write(QSettings& settings, const QString& key, const QVariant& value);

// A value as the file holds it. An unquoted text with a comma, as a hand-edited file or another
// writer leaves it, is what the INI syntax takes for a list (its quotes and spaces lost); such a
// value is read back as the text written after the key in the file.
QVariant read(const QSettings& settings, const QString& key);

// A value stored as text; bytes are read as UTF-8. None when the key is absent.
std::optional<QString> readText(const QSettings& settings, const QString& key);

// A value stored as bytes; text is read as its UTF-8 bytes. Empty when the key is absent.
QByteArray readBytes(const QSettings& settings, const QString& key);
} // namespace Preferences
