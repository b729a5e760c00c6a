/*
 * Reads the --remote options and lists the library at that address. takeRemoteOptions removes what
 * it understands from the argument list and refuses any remainder, because a remote listing is a
 * whole run of its own. listRemote then settles the address and password, opens one session and
 * runs the event loop until the session connects or fails. The session's state handler prints the
 * result and picks the exit status, which comes back through exec().
 */
#include "app/console_remote.h"

#include "app/console_output.h"
#include "app/console_secret.h"
#include "model/formatting.h"
#include "model/remote/certificate_pins.h"
#include "model/remote/remote_session.h"
#include "platform/preferences.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>
#include <memory>

std::optional<RemoteOptions> takeRemoteOptions(QStringList& arguments, QString* error)
{
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    const QStringList options = end < 0 ? arguments : arguments.mid(0, end);
    // An empty address tells the caller to carry on as usual. The list is left untouched, so a
    // --list or --user without --remote stays for the parsers that follow.
    if (!options.contains(QStringLiteral("--remote")))
        return RemoteOptions{};
    RemoteOptions remote;
    // The index moves only past arguments that are kept: after a removal the next one has slid
    // into the same place.
    for (qsizetype i = 0; i < arguments.size();) {
        // This refers into the list itself, so it must not be used once a branch has removed the
        // entry.
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (argument == QLatin1String("--list")) {
            remote.list = true;
            arguments.remove(i);
            continue;
        }
        if (argument == QLatin1String("--remote") || argument == QLatin1String("--user")) {
            // An empty value is refused because an empty address would read as “no --remote” and
            // start the local library. Anything else is taken as it stands: in “--remote --list”
            // the address becomes “--list”, and the check after the loop then reports the missing
            // --list.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                *error = QCoreApplication::translate("Console", "%1 needs a value.").arg(argument);
                return std::nullopt;
            }
            (argument == QLatin1String("--remote") ? remote.address : remote.user) = arguments[i + 1];
            arguments.remove(i, 2);
            continue;
        }
        ++i;
    }
    if (!remote.list) {
        *error = QCoreApplication::translate("Console", "--remote goes with --list.");
        return std::nullopt;
    }
    // The loop stops at “--” without removing it, so “--remote URL --list --” is refused too.
    if (!arguments.isEmpty()) {
        *error = QCoreApplication::translate("Console", "--remote --list takes no other arguments (“%1”).")
                     .arg(arguments.first());
        return std::nullopt;
    }
    if (remote.user.contains(QLatin1Char(':'))) {
        *error = QCoreApplication::translate("Console", "A user name has no “:”.");
        return std::nullopt;
    }
    return remote;
}

QString remoteUsage()
{
    return QCoreApplication::translate(
        "Console",
        "       kelvor-console --remote URL --list [--user NAME]\n"
        "  --remote URL    the library of a Kelvor server or a Transmission daemon\n"
        "                  (http[s]://HOST:PORT/transmission/rpc); with --user, the password\n"
        "                  is read from KELVOR_REMOTE_PASSWORD or asked for\n");
}

// Runs its own event loop, as main returns its result without reaching app.exec(). The status is 2
// for an unusable address, 1 for a missing password or a failed connection, 0 once the list is
// printed.
int listRemote(const RemoteOptions& options)
{
    QString error;
    const std::optional<QUrl> url = parseRemoteAddress(options.address, &error);
    if (!url) {
        printConsoleLine(error, stderr);
        return 2;
    }
    RemoteEndpoint endpoint{*url, options.user, {}};
    if (!options.user.isEmpty()) {
        // The environment comes first so that a script can run without a prompt. A variable that
        // is set but empty counts as absent, and the password is asked for.
        const QByteArray fromEnvironment = qgetenv("KELVOR_REMOTE_PASSWORD");
        if (!fromEnvironment.isEmpty()) {
            endpoint.password = QString::fromUtf8(fromEnvironment);
        } else {
            const auto typed = readSecretLine(QCoreApplication::translate("Console", "Password for %1 at %2: ")
                                                  .arg(options.user, endpoint.hostText()));
            if (!typed) {
                printConsoleLine(QCoreApplication::translate("Console", "No password given."), stderr);
                return 1;
            }
            endpoint.password = QString::fromStdString(*typed);
        }
    }
    // The certificates trusted on first use are kept beside the other preferences.
    std::unique_ptr<QSettings> settings = Preferences::openStandard();
    CertificatePins pins(*settings);
    // Built only after the password is in the endpoint. The settings and pins are declared earlier
    // and so outlive the session, which holds a pointer to the pins.
    RemoteSession session(endpoint, &pins);
    int status = -1;
    QObject::connect(&session, &RemoteSession::certificateTrusted, &session, [&endpoint](const QString& fingerprint) {
        printConsoleLine(QCoreApplication::translate("Console", "Trusted the certificate of %1 on first use: %2")
                             .arg(endpoint.hostText(), fingerprint),
                         stderr);
    });
    // Connected before open() so that no change of state is missed. The captured locals stay valid
    // because exec() returns before this function does. States other than the three handled here
    // just keep the loop waiting.
    QObject::connect(&session, &RemoteSession::stateChanged, &session, [&] {
        switch (session.state()) {
        case RemoteSession::State::connected: {
            const QList<TorrentSnapshot>& torrents = session.torrents();
            printConsoleLine(
                QCoreApplication::translate("ConsoleRunner", "%1 · %2 · ↓ %3 · ↑ %4",
                                            "status · transfers · download and upload rates")
                    .arg(session.statusText(),
                         QCoreApplication::translate("ConsoleRunner", "%n transfer(s)", nullptr, int(torrents.size())),
                         rateText(session.downloadRate()), rateText(session.uploadRate())));
            for (const TorrentSnapshot& torrent : torrents)
                printConsoleLine(consoleTransferLine(torrent));
            status = 0;
            break;
        }
        case RemoteSession::State::reconnecting:
        case RemoteSession::State::refused:
            // A script wants an answer, not a retry.
            printConsoleLine(session.lastFailure(), stderr);
            status = 1;
            break;
        default: return;
        }
        session.close();
        QCoreApplication::exit(status);
    });
    session.open();
    return QCoreApplication::exec();
}
