#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The main window's state-dependent texts and the drop rule, for QML: thin calls into the model's
// pure functions, so that views only bind and every rule stays testable in C++.
class ViewTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString pauseAllSymbol(bool hasActiveTransfers) const;
    Q_INVOKABLE QString pauseAllLabel(bool hasActiveTransfers) const;
    Q_INVOKABLE QString detailsSymbol(bool showDetails) const;
    Q_INVOKABLE QString detailsHelp(bool showDetails) const;
    Q_INVOKABLE QString detailsLabel(bool showDetails) const;
    Q_INVOKABLE QString removalMessage(const QString& name, int fileCount, qint64 bytes) const;
    // What the removal question shows of a transfer (a store's transfer() map): {torrentID, name,
    // fileCount, bytes}, counting the files that have data on disk.
    Q_INVOKABLE QVariantMap removalCandidate(const QVariantMap& transfer) const;
    // The shelf's peer and tracker sections.
    Q_INVOKABLE QString rateText(qint64 bytesPerSecond) const;
    Q_INVOKABLE QString trackerStatusText(const QString& status, const QString& message) const;
    Q_INVOKABLE QString nextAnnounceText(qint64 seconds) const;
    Q_INVOKABLE QString trackerCountText(int count) const;
    Q_INVOKABLE QString peerProgressText(double progress) const;

    // The add sheet's text for a drop of `urls` and `text` (a drop's own fields), or undefined
    // when the drop carries no item and must be refused.
    Q_INVOKABLE QVariant dropText(const QList<QUrl>& urls, const QVariant& text) const;
};
