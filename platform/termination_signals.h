#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal on the main thread, so that they quit through
// the same deferred stop as the Quit command instead of killing the process mid-save. One watcher
// per process; the handlers only write a byte to a pipe, the only safe thing a handler can do.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // For work that keeps the event loop waiting (hashing a new torrent): whether a signal came
    // since the last look. A signal taken here is not emitted as received().
    bool takeReceived();

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};
