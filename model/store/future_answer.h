#pragma once

#include <QFuture>
#include <QFutureWatcher>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <chrono>

// The answer of a future that another thread finishes; the store waits for every answer of its
// worker this way. QCoro's own wait rests on one QFutureWatcher signal, which was seen (about
// once in a hundred failed starts on a loaded machine) never to arrive for a future already
// finished: whoever waited, waited for ever. This wait also
// looks at the future itself every quarter of a second, so it ends either way. Between that look
// and the next wait no event is handled, so the signal cannot slip past unseen.
template <typename T>
QCoro::Task<T> answerOf(QFuture<T> future)
{
    QFutureWatcher<T> watcher;
    watcher.setFuture(future);
    while (!future.isFinished())
        co_await qCoro(&watcher, &QFutureWatcherBase::finished, std::chrono::milliseconds(250));
    co_return future.result();
}
