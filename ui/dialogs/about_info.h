#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What the About window shows: Kelvor's version and licence and the libraries it runs on.
class AboutInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString license READ license CONSTANT)
    Q_PROPERTY(QString licenseTitle READ licenseTitle CONSTANT)
    Q_PROPERTY(QStringList libraries READ libraries CONSTANT)

public:
    using QObject::QObject;

    QString version() const;
    QString license() const;
    QString licenseTitle() const;
    QStringList libraries() const;
};
