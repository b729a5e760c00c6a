#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running Kelvor per user and state directory: the first launch listens on a local socket that
// only the same user can reach; a later launch hands its arguments and activation token to it and
// exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `socketPath` defaults to a name that follows KELVOR_STATE_DIRECTORY when it is set, in
    // XDG_RUNTIME_DIR when that is an absolute folder of this user's (after `su` it can be another
    // user's, a file or relative), else in a folder of the temporary folder that this program
    // makes for the user alone (kelvor-<uid>, 0700).
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Empty when no folder for it can be trusted (see claim()).
    static QString defaultSocketPath();

    enum class Claim {
        listening,   // this launch is the running instance
        running,     // another instance answers on the socket
        unavailable, // no socket could be made: run alone, without hand-overs (see failure())
    };
    // Becomes the running instance if no other answers. A socket file left by a crashed instance
    // is replaced. Failing to listen never means another instance runs.
    Claim claim();
    // claim() == Claim::listening.
    bool listen() { return claim() == Claim::listening; }
    // Why the socket could not be made, after Claim::unavailable.
    const QString& failure() const { return m_failure; }

    // Hands `arguments` and `activationToken` to the running instance; false when none took them
    // within the deadline. Blocks the calling thread (a launch that is about to exit).
    static bool handOver(const QString& socketPath, const QStringList& arguments,
                         const QString& activationToken, int timeoutMs = 5000);

    // How a launch that found Kelvor running ends: it hands the running instance `arguments` and
    // its own activation token. The launch's exit status: 0 when they were taken, else 1 after
    // `unanswered` is printed to the error output.
    static int handOverToRunning(const QStringList& arguments, const QString& unanswered);

    // The launch's arguments as the running instance must see them: magnet links exactly as typed,
    // anything with a scheme unchanged, and paths made absolute against `workingDirectory` (the
    // running instance has its own). Options (starting with "-") are left out, up to a "--", after
    // which every argument is a link or a path.
    static QStringList prepareArguments(const QStringList& arguments, const QString& workingDirectory);

signals:
    void received(const QStringList& arguments, const QString& activationToken);

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    QString m_socketPath;
    QLocalServer* m_server = nullptr;
    QString m_failure;
};
