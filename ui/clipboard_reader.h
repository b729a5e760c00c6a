#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The desktop clipboard's plain text, for views that paste on a button press.
class ClipboardReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Empty when the clipboard holds no text.
    Q_INVOKABLE QString text() const;
};
