#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

// A one-shot "this has finished" that any number of coroutines can await, before or after the
// fact. Links of the store's operation chain are known by one of these; stop() awaits the last.
class Completion : public QObject {
    Q_OBJECT
public:
    bool isDone() const { return m_done; }
    void finish();

    // Resumes once finish() has been called (at once if it has). Keep the object alive (a
    // shared_ptr in the awaiting frame) until the await returns.
    QCoro::Task<> wait();

signals:
    void finished();

private:
    bool m_done = false;
};
