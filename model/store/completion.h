#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

class OperationLink;

// A one-shot "this has finished" that any number of coroutines can await, before or after the
// fact. Each link of an OperationChain is known by one of these; only the link, as it ends,
// finishes it.
class Completion : public QObject {
    Q_OBJECT
public:
    bool isDone() const { return m_done; }

    // Resumes once finished (at once if it is), on a later turn of the event loop than the one
    // it finished in. Keep the object alive (a shared_ptr in the awaiting frame) until the await
    // returns.
    QCoro::Task<> wait();

signals:
    void finished();

private:
    friend class OperationLink;
    void finish();

    bool m_done = false;
};
