/*
 * Finishes a completion once; later calls do nothing and later waits return at once.
 */
#include "model/store/completion.h"

#include <qcoro/qcorosignal.h>

void Completion::finish()
{
    if (m_done)
        return;
    m_done = true;
    emit finished();
}

QCoro::Task<> Completion::wait()
{
    if (!m_done)
        co_await qCoro(this, &Completion::finished);
}
