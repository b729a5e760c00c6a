#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <type_traits>

// Desktop notifications through org.freedesktop.Notifications on the session bus. Every call is
// asynchronous; where no notification service runs, a notification is simply not shown. The
// actions a user picks on a notification come back as signals naming the transfer.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    // The session bus unless another connection is given (tests use a private bus).
    explicit DesktopNotifications(QObject* parent = nullptr);
    explicit DesktopNotifications(const QDBusConnection& bus, QObject* parent = nullptr);

    // "Download Finished" with the transfer's name, and the actions "Show in File Manager" and
    // "Open Kelvor" (the notification's own action, which a click on it sends as well).
    void showFinished(const QString& transferID, const QString& name);
    // "Download Paused: Disk Almost Full" with the transfer's name, and the same actions.
    void showHeldForSpace(const QString& transferID, const QString& name);
    // A notice of Kelvor's own (a failure of work in the background, a window closed while it
    // runs on): `summary` and `body`, and "Open Kelvor".
    void showNotice(const QString& summary, const QString& body);

    // Announces the store's finished transfers; "Show in File Manager" reveals the transfer and
    // "Open Kelvor" calls `openWindow`. The store must outlive this object. A template so that the
    // platform layer names nothing of the model: any store with completions() and reveal() serves.
    template <typename Store>
    void serve(Store& store, std::function<void()> openWindow)
    {
        using Completions = std::remove_pointer_t<decltype(store.completions())>;
        connect(store.completions(), &Completions::transferFinished, this, &DesktopNotifications::showFinished);
        connect(store.completions(), &Completions::transferHeldForSpace, this, &DesktopNotifications::showHeldForSpace);
        connect(this, &DesktopNotifications::revealRequested, &store, [&store](const QString& id) { store.reveal(id); });
        connect(this, &DesktopNotifications::openRequested, &store, std::move(openWindow));
    }

    // Whether the service said it reads the body as markup (false until it has answered).
    bool bodyMarkup() const { return m_bodyMarkup; }

    // The action keys sent with each notification.
    static const QString revealAction;
    static const QString openAction;

signals:
    void revealRequested(const QString& transferID);
    void openRequested();

private slots:
    void onActionInvoked(uint notification, const QString& action);
    void onClosed(uint notification, uint reason);

private:
    void notify(const QString& transferID, const QString& summary, const QString& body, const QString& category);

    QDBusConnection m_bus;
    bool m_bodyMarkup = false; // the service reads the body as markup, so names are escaped
    // Notifications on screen → their transfers, so that an action finds its transfer.
    QHash<uint, QString> m_shown;
};
