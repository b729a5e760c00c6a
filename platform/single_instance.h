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
    // `socketPath` defaults to a name in XDG_RUNTIME_DIR (else the temporary folder, with the
    // user id in the name) that follows KELVOR_STATE_DIRECTORY when it is set.
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultSocketPath();

    // Becomes the running instance: true when listening, false when another instance answers on
    // the socket. A socket file left by a crashed instance is replaced.
    bool listen();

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
};
