#include "model/store/operation_chain.h"

#include "model/store/completion.h"

#include <QObject>

#include <utility>

// What the chain and its links share; it lives as long as the chain or any link does.
struct OperationLink::Chain {
    int pending = 0;
    std::function<void()> pendingChanged; // emptied when the chain goes
    std::shared_ptr<Completion> tail; // the last link handed out

    void changed() const
    {
        if (pendingChanged)
            pendingChanged();
    }
};

// The count drops before the link's completion is announced: whoever the end of a link releases
// sees the chain as it is after it.
void OperationLink::end(const std::shared_ptr<Chain>& chain, Completion& link)
{
    --chain->pending;
    chain->changed();
    link.finish();
}

OperationLink::OperationLink(std::shared_ptr<Chain> chain, std::shared_ptr<Completion> previous)
    : m_chain(std::move(chain))
    , m_previous(std::move(previous))
    , m_mine(std::make_shared<Completion>())
{
}

OperationLink::~OperationLink()
{
    if (!m_mine)
        return; // moved from
    if (!m_previous || m_previous->isDone()) {
        end(m_chain, *m_mine);
        return;
    }
    // Gone before its turn: it ends with the link before it. The connection keeps this link's
    // completion (and the shared state) until the earlier one has finished and goes.
    QObject::connect(m_previous.get(), &Completion::finished, m_mine.get(),
                     [chain = m_chain, mine = m_mine] { end(chain, *mine); });
}

QCoro::Task<> OperationLink::turn()
{
    if (!m_previous)
        co_return;
    // Completion::wait() needs its object until it returns; this frame keeps it, whatever the link does.
    const std::shared_ptr<Completion> previous = m_previous;
    co_await previous->wait();
}

OperationChain::OperationChain(std::function<void()> pendingChanged)
    : m_chain(std::make_shared<OperationLink::Chain>())
{
    m_chain->pendingChanged = std::move(pendingChanged);
}

OperationChain::~OperationChain()
{
    m_chain->pendingChanged = nullptr;
}

OperationLink OperationChain::append()
{
    OperationLink link(m_chain, m_chain->tail);
    m_chain->tail = link.m_mine;
    ++m_chain->pending;
    m_chain->changed();
    return link;
}

int OperationChain::pending() const
{
    return m_chain->pending;
}

QCoro::Task<> OperationChain::queuedDone() const
{
    // Links end only after those before them, so the last one handed out stands for them all.
    const std::shared_ptr<Completion> tail = m_chain->tail;
    if (tail)
        co_await tail->wait();
}
