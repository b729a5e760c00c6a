#pragma once

#include <QObject>
#include <QStringList>

class TorrentStore;

// The console program's use of the store: starts it, adds every magnet link or torrent file handed
// to it (as arguments or by a later launch) once the engine is ready, prints the status line and
// the transfers after each applied snapshot, and stops in order when asked.
class ConsoleRunner : public QObject {
    Q_OBJECT
public:
    explicit ConsoleRunner(TorrentStore& store, QObject* parent = nullptr);

    void begin();
    // Hands texts to the store as the system would hand them to the window.
    void open(const QStringList& sources);
    // A torrent just made of the files in `savePath`: seeded once the engine is ready.
    void seedCreated(const QByteArray& torrent, const QString& savePath);
    // Ctrl+C, SIGTERM, SIGHUP: saves every transfer, then ends the event loop.
    void finish();

private:
    void takeIncoming();
    void addPending();
    void printPoll();
    void printStatus();

    TorrentStore& m_store;
    QStringList m_pending;
    QList<QPair<QByteArray, QString>> m_pendingCreated;
    bool m_finishing = false;
    bool m_transfersChanged = true; // since the last list printed
    // What the program exits with once the store has stopped: 1 after a failed start.
    int m_exitStatus = 0;
};
