#pragma once

#include "platform/store_services.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Open panels as a view test answers them: every request waits, open, until the test answers or
// cancels it, so the test can look at the view while the panel is up. Requests read
// "<torrentFile|folder>|<title>|<prompt>|<start directory>".
class PanelAnswers : public QObject, public StoreServices {
    Q_OBJECT
    Q_PROPERTY(QStringList requests READ requests NOTIFY requestsChanged)
    Q_PROPERTY(int openCount READ openCount NOTIFY requestsChanged)

public:
    using QObject::QObject;

    const QStringList& requests() const { return m_requests; }
    int openCount() const { return int(m_open.size()); }

    // The oldest open panel closes with OK on `path`.
    Q_INVOKABLE void answer(const QString& path);
    // The oldest open panel closes with Cancel.
    Q_INVOKABLE void cancel();
    // Forgets the requests seen so far; open panels stay open.
    Q_INVOKABLE void clearRequests();

    void pick(const PickerRequest& request, PickerAnswer answer) override;
    void revealItem(const QString&) override {}
    void openFolder(const QString&) override {}
    void copyText(const QString&) override {}
    void bringToFront() override {}

signals:
    void requestsChanged();

private:
    void close(std::optional<QString> path);

    QStringList m_requests;
    QList<PickerAnswer> m_open;
};
