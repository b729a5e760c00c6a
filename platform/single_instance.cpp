#include "platform/single_instance.h"

#include "platform/identifiers.h"
#include "platform/window_activation.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Guards against a stranger's bytes on our socket (a different program reusing the name).
constexpr quint32 kMagic = 0x4B4C5631; // "KLV1"
// More than any command line could need; a longer message is refused.
constexpr quint32 kMaximumMessage = 4 * 1024 * 1024;

QByteArray encode(const QStringList& arguments, const QString& token)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << arguments << token;
    QByteArray message;
    QDataStream frame(&message, QIODevice::WriteOnly);
    frame << quint32(payload.size());
    message.append(payload);
    return message;
}

// Whether the sockets of this user may live in `folder`: an absolute folder the user owns and can
// write in.
bool isOwnFolder(const QString& folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    struct stat info {};
    const QByteArray path = QFile::encodeName(folder);
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && ::access(path.constData(), W_OK | X_OK) == 0;
}

// A folder for this user alone under the temporary folder, made 0700 when missing; empty when the
// name is taken by something that is not this user's own folder (a link, a file, another user's).
QString privateSocketFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/kelvor-") + QString::number(::getuid());
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return QString();
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return QString();
    return folder;
}

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath()
{
    // One instance per library: a launch for another state directory is an instance of its own.
    // The directory is named by a digest of its path, which keeps the socket's name short.
    QString name = QLatin1String(Identifiers::application);
    // Named by its bytes: a name that is not UTF-8 would decode alike for different folders.
    const QByteArray stateDirectory = qgetenv("KELVOR_STATE_DIRECTORY");
    if (!stateDirectory.isEmpty()) {
        QByteArray path;
        if (char* resolved = ::realpath(stateDirectory.constData(), nullptr)) {
            path = resolved;
            std::free(resolved);
        } else {
            path = QFile::encodeName(QDir::cleanPath(QDir::current().absoluteFilePath(QFile::decodeName(stateDirectory))));
        }
        name += QLatin1Char('-')
            + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = isOwnFolder(runtime) ? runtime : privateSocketFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + name + QLatin1String(".instance");
}

SingleInstance::Claim SingleInstance::claim()
{
    if (m_server)
        return Claim::listening;
    if (m_socketPath.isEmpty()) {
        m_failure = tr("no folder for it belongs to this user alone");
        return Claim::unavailable;
    }
    // Ask first: with access options QLocalServer makes its socket elsewhere and renames it over
    // the name, so listening would silently take the name from a running instance.
    {
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        if (probe.waitForConnected(1000))
            return Claim::running;
    }
    // Nobody answers: whatever file is there was left by an instance that ended without cleaning up.
    QLocalServer::removeServer(m_socketPath);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath)) {
        m_failure = server->errorString();
        delete server;
        return Claim::unavailable;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return Claim::listening;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < qint64(sizeof(quint32)))
        return;
    quint32 length = 0;
    {
        const QByteArray head = socket->peek(sizeof(quint32));
        QDataStream in(head);
        in >> length;
    }
    if (length > kMaximumMessage) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(sizeof(quint32)) + length)
        return;
    socket->read(sizeof(quint32));
    const QByteArray payload = socket->read(length);
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    QStringList arguments;
    QString token;
    in >> magic >> arguments >> token;
    // One message per connection; closing tells the launch it was taken.
    socket->disconnectFromServer();
    if (in.status() != QDataStream::Ok || magic != kMagic)
        return;
    emit received(arguments, token);
}

bool SingleInstance::handOver(const QString& socketPath, const QStringList& arguments,
                              const QString& activationToken, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    auto left = [&] { return std::max(1, timeoutMs - int(clock.elapsed())); };
    if (socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(left()))
        return false;
    socket.write(encode(arguments, activationToken));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(left()))
            return false;
    }
    // The running instance closes the connection once it has read the whole message.
    if (socket.state() != QLocalSocket::UnconnectedState && !socket.waitForDisconnected(left()))
        return false;
    return true;
}

int SingleInstance::handOverToRunning(const QStringList& arguments, const QString& unanswered)
{
    if (handOver(defaultSocketPath(), arguments, WindowActivation::launchToken()))
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(unanswered));
    return 1;
}

QStringList SingleInstance::prepareArguments(const QStringList& arguments, const QString& workingDirectory)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const QDir base(workingDirectory);
    QStringList prepared;
    bool options = true;
    for (const QString& argument : arguments) {
        // After "--" a name starting with "-" is a file's.
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (argument.isEmpty() || (options && argument.startsWith(QLatin1Char('-'))))
            continue;
        if (scheme.match(argument).hasMatch())
            prepared.append(argument);   // magnet links and file URLs keep their exact text
        else
            prepared.append(QDir::cleanPath(base.absoluteFilePath(argument)));
    }
    return prepared;
}
