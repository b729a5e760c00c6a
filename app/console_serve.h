#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class RpcServer;
class RpcService;
class TorrentStore;

// The console's service options: "--serve", "--config FILE", "--set-password", "--user NAME".
struct ServeOptions {
    bool serve = false;
    bool setPassword = false;
    QString configFile;
    QString user;
};

// Takes the options above out of `arguments` (leaving the rest for the other options); none, with
// `error` set, when one lacks its value.
std::optional<ServeOptions> takeServeOptions(QStringList& arguments, QString* error);
QString serveUsage();

// The file the [serve] group is read from and written to: --config's, else the preferences.
std::unique_ptr<QSettings> openServeConfiguration(const ServeOptions& options);

// --set-password: reads the password from the terminal without echo (twice), or one line from a
// pipe, and stores only its salted hash. Returns the exit status.
int setServePassword(const ServeOptions& options);

// The endpoint of a serving console; session-close and signals end it through `finish`.
class ConsoleServe {
public:
    ConsoleServe(TorrentStore& store, QSettings& configuration);
    ~ConsoleServe();
    // Listens; false after printing why not.
    bool start();
    RpcService& service() { return *m_service; }

private:
    std::unique_ptr<RpcService> m_service;
    std::unique_ptr<RpcServer> m_server;
};
