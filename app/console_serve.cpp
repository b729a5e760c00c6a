/*
 * Takes the service options out of the argument list, opens the settings file they select, and
 * either stores a user's password hash in it or runs an RPC server set up from it. Parsing comes
 * first because the options decide which file is opened. The server reads its settings once, when
 * ConsoleServe is constructed, and accepts connections only after start().
 */
#include "app/console_serve.h"

#include "app/console_output.h"
#include "app/console_secret.h"
#include "platform/preferences.h"
#include "server/password_hash.h"
#include "server/rpc_server.h"
#include "server/rpc_service.h"
#include "server/serve_settings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <string>

#include <unistd.h>

std::optional<ServeOptions> takeServeOptions(QStringList& arguments, QString* error)
{
    ServeOptions options;
    // The index moves on only past an argument that stays. After a removal the next argument has
    // slid into place i: taking "--serve" out of "--serve x" leaves "x" at 0, which is read next.
    for (qsizetype i = 0; i < arguments.size();) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) // what follows is not an option
            break;
        if (argument == QLatin1String("--serve") || argument == QLatin1String("--set-password")) {
            (argument == QLatin1String("--serve") ? options.serve : options.setPassword) = true;
            arguments.remove(i);
            continue;
        }
        if (argument == QLatin1String("--config") || argument == QLatin1String("--user")) {
            // An empty value is refused like a missing one, because an empty configFile or user
            // stands for "not given" in the check after the loop and in the functions below.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                *error = QCoreApplication::translate("Console", "%1 needs a value.").arg(argument);
                return std::nullopt;
            }
            (argument == QLatin1String("--config") ? options.configFile : options.user) = arguments[i + 1];
            arguments.remove(i, 2);
            continue;
        }
        ++i;
    }
    // Checked after the loop so that the order does not matter: "--user ann --set-password"
    // passes, "--user ann" alone fails.
    if ((!options.configFile.isEmpty() || !options.user.isEmpty()) && !options.serve && !options.setPassword) {
        *error = QCoreApplication::translate("Console", "--config and --user go with --serve or --set-password.");
        return std::nullopt;
    }
    return options;
}

QString serveUsage()
{
    return QCoreApplication::translate(
        "Console",
        "       kelvor-console --serve [--config FILE]\n"
        "       kelvor-console --set-password [--user NAME] [--config FILE]\n"
        "  --serve         answer remote apps (the Transmission RPC protocol) at the address,\n"
        "                  port and path of the [serve] group of FILE or of the preferences\n"
        "                  (default http://127.0.0.1:9091/transmission/rpc)\n"
        "  --set-password  read a password from the terminal and store its salted hash\n");
}

std::unique_ptr<QSettings> openServeConfiguration(const ServeOptions& options)
{
    if (options.configFile.isEmpty())
        return Preferences::openStandard();
    return std::make_unique<QSettings>(QFileInfo(options.configFile).absoluteFilePath(), QSettings::IniFormat);
}

// Returns 2 for an unusable user name, 1 when the password, its hash or the write fails, and 0
// once stored. The credentials are written only after the checks on name, password and hash, so
// those early returns leave the settings as they were.
int setServePassword(const ServeOptions& options)
{
    std::unique_ptr<QSettings> configuration = openServeConfiguration(options);
    ServeSettings current = readServeSettings(*configuration);
    const QString user = options.user.isEmpty() ? current.username : options.user;
    // The stored name stands in for a missing --user, so it is checked here as well.
    if (user.isEmpty() || user.contains(QLatin1Char(':'))) {
        printConsoleLine(QCoreApplication::translate("Console", "Name the user with --user NAME (without \":\")."),
                         stderr);
        return 2;
    }
    const auto password = readSecretLine(QCoreApplication::translate("Console", "Password for %1: ").arg(user));
    if (!password || password->empty()) {
        printConsoleLine(QCoreApplication::translate("Console", "No password given; nothing changed."), stderr);
        return 1;
    }
    // A pipe supplies the password as one line; asking again would need a second one and fail at
    // the end of the input.
    if (::isatty(STDIN_FILENO) == 1) {
        const auto again = readSecretLine(QCoreApplication::translate("Console", "The same password again: "));
        if (!again || *again != *password) {
            printConsoleLine(QCoreApplication::translate("Console", "The passwords differ; nothing changed."), stderr);
            return 1;
        }
    }
    const QByteArray hash = PasswordHash::make(QByteArray::fromStdString(*password));
    if (hash.isEmpty()) {
        printConsoleLine(QCoreApplication::translate("Console", "Could not make the password's hash; nothing changed."),
                         stderr);
        return 1;
    }
    writeServeCredentials(*configuration, user, hash);
    // QSettings reports a failed write through its status, not from the call that sets a value.
    if (configuration->status() != QSettings::NoError) {
        printConsoleLine(QCoreApplication::translate("Console", "Could not write %1.").arg(configuration->fileName()),
                         stderr);
        return 1;
    }
    printConsoleLine(QCoreApplication::translate("Console", "Stored the password of %1 (as a salted hash) in %2.")
                         .arg(user, configuration->fileName()));
    return 0;
}

// The server keeps to the service given here, so m_service is declared before m_server: it is
// built first and destroyed last.
ConsoleServe::ConsoleServe(TorrentStore& store, QSettings& configuration)
    : m_service(std::make_unique<RpcService>(store))
    , m_server(std::make_unique<RpcServer>(readServeSettings(configuration), *m_service))
{
}

// Defined here because unique_ptr needs the complete RpcService and RpcServer types to delete
// them; the header only declares them.
ConsoleServe::~ConsoleServe() = default;

bool ConsoleServe::start()
{
    QString failure;
    if (!m_server->listen(&failure)) {
        printConsoleLine(failure, stderr);
        return false;
    }
    printConsoleLine(QCoreApplication::translate("Console", "Serving remote apps at %1").arg(m_server->endpointText()));
    return true;
}
