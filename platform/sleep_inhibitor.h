#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

// Keeps the computer from sleeping while held: through the desktop portal's Inhibit (suspend and
// idle) on the session bus, or where no portal answers, logind's Inhibit("sleep:idle") on the
// system bus, whose lock lasts as long as its file descriptor stays open. Asynchronous; with
// neither service nothing fails and nothing is held.
class SleepInhibitor : public QObject {
    Q_OBJECT
public:
    // The session and system buses unless others are given (tests use private buses).
    explicit SleepInhibitor(QObject* parent = nullptr);
    SleepInhibitor(const QDBusConnection& sessionBus, const QDBusConnection& systemBus, QObject* parent = nullptr);
    ~SleepInhibitor() override;

    // What is held now: "portal", "logind" or "" for nothing.
    QString held() const;

public slots:
    void setHeld(bool hold);

signals:
    // Whenever held() changes.
    void heldChanged();

private:
    void askPortal();
    void askLogind();
    void releaseHeld();
    // An answer arrived: keep it if still wanted, else let it go at once.
    void adoptPortal(const QString& request);
    void adoptLogind(const QDBusUnixFileDescriptor& lock);

    QDBusConnection m_session;
    QDBusConnection m_system;
    bool m_wanted = false;
    bool m_asking = false;
    QString m_portalRequest;          // the portal's request object while held through it
    QDBusUnixFileDescriptor m_lock;   // logind's lock while held through it
};
