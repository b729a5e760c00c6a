#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class TorrentStore;

// "--remove TRANSFER" (an id or a transfer's exact name, as often as needed) with an optional
// "--delete-files", which moves their files to the trash as well. Taken out of `arguments`, up to
// a "--"; an option without its transfer leaves `error` set.
struct ConsoleRemovalRequest {
    QStringList transfers;
    bool deleteFiles = false;
};
ConsoleRemovalRequest takeRemovalArguments(QStringList& arguments, QString* error);
// The options' lines of the help text.
QString removalUsage();

// Removes the asked-for transfers once the whole library is back, and says so for each.
class ConsoleRemoval : public QObject {
    Q_OBJECT

public:
    ConsoleRemoval(TorrentStore& store, ConsoleRemovalRequest request, QObject* parent = nullptr);

private:
    void removeWhenRestored();
    void reportRemoved();

    TorrentStore& m_store;
    ConsoleRemovalRequest m_request;
    // Id → name of the removals sent to the engine and not yet seen gone.
    QList<std::pair<QString, QString>> m_sent;
    // An error arrived while removals were on their way.
    bool m_failed = false;
};
