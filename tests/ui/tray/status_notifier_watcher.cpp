// A stand-in for the panel's StatusNotifierWatcher on a private session bus: it owns the
// watcher's name, says a host is present, keeps the list of registered items and forgets an item
// when its bus name loses its owner. Prints "ready" once the name is owned, so that a test can
// start it and wait for that line.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QStringList>

#include <cstdio>

namespace {

class Watcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit Watcher(QDBusConnection connection)
        : m_owners(QString(), connection, QDBusServiceWatcher::WatchForUnregistration)
    {
        connect(&m_owners, &QDBusServiceWatcher::serviceUnregistered, this, &Watcher::forget);
    }

    QStringList registeredItems() const { return m_items; }
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString& serviceOrPath)
    {
        // Items name either their bus name or, some of them, only their object path.
        const QString sender = message().service();
        const bool isPath = serviceOrPath.startsWith(QLatin1Char('/'));
        const QString service = isPath ? sender : serviceOrPath;
        const QString entry = isPath ? sender + serviceOrPath : serviceOrPath;
        if (m_items.contains(entry))
            return;
        m_items.append(entry);
        m_services.insert(entry, service);
        m_owners.addWatchedService(service);
        emit StatusNotifierItemRegistered(entry);
    }

    void RegisterStatusNotifierHost(const QString&) { emit StatusNotifierHostRegistered(); }

signals:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();

private slots:
    void forget(const QString& service)
    {
        for (const QString& entry : QStringList(m_items)) {
            if (m_services.value(entry) != service)
                continue;
            m_items.removeAll(entry);
            m_services.remove(entry);
            emit StatusNotifierItemUnregistered(entry);
        }
        m_owners.removeWatchedService(service);
    }

private:
    QDBusServiceWatcher m_owners;
    QStringList m_items;
    QHash<QString, QString> m_services;
};

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "no session bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    Watcher watcher(bus);
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                                | QDBusConnection::ExportAllProperties)) {
        std::fprintf(stderr, "cannot export the watcher: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    if (!bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "cannot own the watcher's name: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "status_notifier_watcher.moc"
