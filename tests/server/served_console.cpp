/*
 * Runs the real console or window program as a child process inside a temporary folder tree, and
 * talks to it over HTTP or through client programs. The constructor lays out the folders and
 * writes the configuration; a start then launches the program and reads the port it chose from its
 * output. The requests and the remote client use that port, so they need a successful start first.
 * The session id is fetched on first use and kept until the next launch. Waits for start and exit
 * run the Qt event loop, through which the child's state and output advance.
 */
#include "tests/server/served_console.h"

#include "server/password_hash.h"
#include "tests/support/loopback_http.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>

#include <signal.h>

namespace kelvor::test {

// The condition is tested before the deadline, so it is tried at least once and once more after
// the last sleep. A condition that blocks, such as an rpc call, can overrun the timeout.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // QProcess notices output and exit through the event loop; with sleeping alone, a
        // condition on the child's state might not change.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

ServedConsole::ServedConsole(ServeConfig config)
    : m_config(std::move(config))
{
    for (const char* folder : {"home/Downloads", "config", "data", "state", "runtime"})
        QDir().mkpath(m_root.path() + QLatin1Char('/') + QLatin1String(folder));
    // Owner-only access, as the XDG rules demand of a runtime directory.
    QFile(m_root.path() + QStringLiteral("/runtime"))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Port 0 lets the system pick a free port, so tests can run side by side; launch learns the
    // real number from the output.
    QStringList lines = {QStringLiteral("[serve]"), QStringLiteral("address=127.0.0.1"), QStringLiteral("port=0")};
    if (!m_config.username.isEmpty()) {
        lines << QStringLiteral("username=") + m_config.username;
        // Few rounds: the tests log in often; the form is the one --set-password writes.
        lines << QStringLiteral("passwordHash=")
                + QString::fromLatin1(PasswordHash::make(m_config.password.toUtf8(), 1000));
    }
    if (m_config.tls) {
        const QString key = m_root.path() + QStringLiteral("/key.pem");
        QProcess openssl;
        // The address is given as a subjectAltName too, because clients check an IP address
        // against that rather than the common name. The key has no passphrase, so the server can
        // load it unattended.
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
                       "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out",
                       certificateFile()});
        openssl.waitForFinished(30000);
        lines << QStringLiteral("certificate=") + certificateFile() << QStringLiteral("key=") + key;
    }
    lines << m_config.extraLines;
    QFile file(configFile());
    if (file.open(QIODevice::WriteOnly))
        file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
}

// A program still running is killed outright and waited for. m_root is declared before m_process,
// so the folder is removed only after the process object is gone.
ServedConsole::~ServedConsole()
{
    if (running()) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QProcessEnvironment ServedConsole::environment() const
{
    // Starting from the system's environment keeps PATH, by which openssl and the remote client
    // are found; the entries below redirect the rest into the root.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", m_root.path() + QStringLiteral("/home"));
    environment.insert("XDG_CONFIG_HOME", m_root.path() + QStringLiteral("/config"));
    environment.insert("XDG_DATA_HOME", m_root.path() + QStringLiteral("/data"));
    environment.insert("XDG_RUNTIME_DIR", m_root.path() + QStringLiteral("/runtime"));
    // The same path that stateDirectory() returns, so a test can prepare a library there before
    // the start.
    environment.insert("KELVOR_STATE_DIRECTORY", stateDirectory());
    environment.insert("KELVOR_ENGINE_OFFLINE", "1");
    // Fixed language and locale, since launch and the tests look for English text in the output.
    environment.insert("LANGUAGE", "en");
    environment.insert("LC_ALL", "C.UTF-8");
    // The remote clients must not go through a proxy for loopback.
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        environment.remove(proxy);
    return environment;
}

bool ServedConsole::start(std::string* failure)
{
    // The first status line after the engine is ready counts the transfers.
    return launch(QStringLiteral(KELVOR_CONSOLE_PROGRAM), {"--serve", "--config", configFile()}, " · ↓ ", failure);
}

bool ServedConsole::startWindow(std::string* failure)
{
    QFile serve(configFile());
    QFile preferences(m_root.path() + QStringLiteral("/config/org.kelvor.Kelvor.conf"));
    if (!serve.open(QIODevice::ReadOnly) || !preferences.open(QIODevice::WriteOnly))
        return false;
    // The added line belongs to [serve] as long as the extra lines open no other group, because
    // that group is still the current one at the end.
    preferences.write(serve.readAll() + "enabled=true\n");
    // Closing flushes the preferences to disk before the program starts and reads them.
    preferences.close();
    if (!launch(QStringLiteral(KELVOR_WINDOW_PROGRAM), {}, "", failure))
        return false;
    // Ready once the store takes work (an empty session-set is queued like any change).
    return waitUntil([&] { return rpc("session-set").value("result") == "success"; }, 30000);
}

bool ServedConsole::launch(const QString& program, const QStringList& arguments, const QByteArray& readyText,
                           std::string* failure)
{
    // Output, port and session id belong to one run. Without this reset, a second start could
    // match the old run's port line or send its id. The folders stay, so starting again reopens
    // the same state.
    m_output.clear();
    m_port = 0;
    m_sessionID.clear();
    QProcessEnvironment environment = this->environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_root.path());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, arguments);
    static const QRegularExpression served(
        QStringLiteral("[Ss]erving remote apps at https?://127\\.0\\.0\\.1:(\\d+)/"));
    // The wait also ends when the program exits, so a bad start fails at once instead of after 30
    // seconds; the running() check after it turns that case into a failure. An empty readyText is
    // contained in any output, which leaves the port line as the only sign.
    const bool up = waitUntil(
                        [&] {
                            output();
                            const QRegularExpressionMatch match = served.match(QString::fromUtf8(m_output));
                            if (match.hasMatch())
                                m_port = match.captured(1).toInt();
                            return (m_port != 0 && m_output.contains(readyText)) || !running();
                        },
                        30000)
        && running();
    if (!up && failure)
        *failure = "the program did not come up: " + output();
    return up;
}

// Returns everything printed since the launch, not just what is new.
std::string ServedConsole::output()
{
    m_output += m_process.readAll();
    return m_output.toStdString();
}

// A crash or a death by signal gives -1, the same as a timeout.
int ServedConsole::waitForExit(int timeoutMs)
{
    if (!waitUntil([&] { return !running(); }, timeoutMs))
        return -1;
    output();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

// Needs a running program: the process id is 0 otherwise, and kill with 0 signals the caller's
// whole process group.
int ServedConsole::terminate()
{
    ::kill(pid_t(m_process.processId()), SIGTERM);
    return waitForExit();
}

std::map<std::string, std::string> ServedConsole::authHeader() const
{
    if (m_config.username.isEmpty())
        return {};
    return {{"Authorization",
             "Basic " + (m_config.username + QLatin1Char(':') + m_config.password).toUtf8().toBase64().toStdString()}};
}

std::string ServedConsole::sessionID()
{
    // A request without an id is answered with the id in a header. If none comes, the member stays
    // empty and the next call asks again.
    if (m_sessionID.empty()) {
        const HttpReply reply = httpPost(m_port, "/transmission/rpc", "application/json", "{}", authHeader());
        const auto found = reply.headers.find("x-transmission-session-id");
        if (found != reply.headers.end())
            m_sessionID = found->second;
    }
    return m_sessionID;
}

QJsonObject ServedConsole::rpc(const QString& method, const QJsonObject& arguments)
{
    std::map<std::string, std::string> headers = authHeader();
    headers["X-Transmission-Session-Id"] = sessionID();
    const QJsonObject request{{"method", method}, {"arguments", arguments}, {"tag", 7}};
    const HttpReply reply = httpPost(m_port, "/transmission/rpc", "application/json",
                                     QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString(), headers,
                                     std::chrono::seconds(20));
    // A body that is not JSON parses to a null document, which gives an empty object.
    return QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).object();
}

// Sends the body untouched, so a test can post malformed JSON and look at the HTTP status, which
// rpc drops.
ServedConsole::Posted ServedConsole::post(const QByteArray& body)
{
    std::map<std::string, std::string> headers = authHeader();
    headers["X-Transmission-Session-Id"] = sessionID();
    const HttpReply reply = httpPost(m_port, "/transmission/rpc", "application/json", body.toStdString(), headers,
                                     std::chrono::seconds(20));
    return {reply.status, QByteArray::fromStdString(reply.body)};
}

ServedConsole::Run ServedConsole::program(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run run;
    if (!process.waitForStarted(10000))
        return {-1, "could not start " + program.toStdString()};
    waitUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        // What the program printed before it was killed is kept for the failure message.
        return {-1, "timed out: " + process.readAll().toStdString()};
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll().toStdString();
    return run;
}

ServedConsole::Run ServedConsole::remote(const QStringList& arguments, int timeoutMs)
{
    // transmission-remote expects the host and port ahead of its options.
    QStringList all = {QStringLiteral("127.0.0.1:%1").arg(m_port)};
    if (!m_config.username.isEmpty())
        all << "-n" << m_config.username + QLatin1Char(':') + m_config.password;
    all << arguments;
    return program(QStringLiteral("transmission-remote"), all, timeoutMs);
}

} // namespace kelvor::test
