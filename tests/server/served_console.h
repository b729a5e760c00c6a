#pragma once

// A real `kelvor-console --serve` for tests: its own home, configuration, data and state folders,
// offline, on a free loopback port, driven over HTTP or by the real remote clients.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>

namespace kelvor::test {

struct ServeConfig {
    QString username; // empty: no login
    QString password;
    QStringList extraLines; // more lines for the [serve] group ("certificate=...")
    bool tls = false; // a self-signed certificate made for the test
};

// Waits, polling with the event loop, until `condition` holds; false at the deadline.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);

class ServedConsole {
public:
    explicit ServedConsole(ServeConfig config = {});
    ~ServedConsole();

    // Starts the console and waits until it serves and its engine is ready; false with the log
    // in `failure`.
    bool start(std::string* failure);
    // The same for the window program (offscreen), serving its own library by its preferences.
    bool startWindow(std::string* failure);
    // SIGTERM; the exit code (-1 when it did not end by the deadline).
    int terminate();
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }
    int waitForExit(int timeoutMs = 30000);
    std::string output();

    int port() const { return m_port; }
    QString root() const { return m_root.path(); }
    QString downloads() const { return m_root.path() + QStringLiteral("/home/Downloads"); }
    QString stateDirectory() const { return m_root.path() + QStringLiteral("/state"); }
    QString configFile() const { return m_root.path() + QStringLiteral("/serve.conf"); }
    QString certificateFile() const { return m_root.path() + QStringLiteral("/cert.pem"); }
    const ServeConfig& config() const { return m_config; }

    // One method over HTTP with the handshake and the login done as a client does; the whole
    // response document (empty on a transport failure).
    QJsonObject rpc(const QString& method, const QJsonObject& arguments = {});
    // Any request body, with the handshake and login; the HTTP status and the body.
    struct Posted {
        int status = 0;
        QByteArray body;
    };
    Posted post(const QByteArray& body);
    // transmission-remote with the login, against this console; its exit code and output.
    struct Run {
        int exitCode = -1;
        std::string output;
    };
    Run remote(const QStringList& arguments, int timeoutMs = 30000);
    // Any program with the test's environment (HOME and the rest pointing into the root).
    Run program(const QString& program, const QStringList& arguments, int timeoutMs = 60000);
    // The raw session id of the handshake.
    std::string sessionID();
    std::map<std::string, std::string> authHeader() const;

private:
    QProcessEnvironment environment() const;
    bool launch(const QString& program, const QStringList& arguments, const QByteArray& readyText,
                std::string* failure);

    ServeConfig m_config;
    QTemporaryDir m_root;
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
    std::string m_sessionID;
};

} // namespace kelvor::test
