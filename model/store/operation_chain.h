#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class Completion;

// One link of an OperationChain, held in a local of the coroutine that does the link's work. The
// link ends when it is destroyed, however that coroutine ends: a return, an exception, an owner
// that went away. (Not a parameter: those stay until the frame goes, which QCoro does only after
// the awaiting coroutine has run on.) A link that goes before its turn ends once every link before
// it has, so that "ended" always means "this one and all before it". Move it only before awaiting
// its turn.
class OperationLink {
public:
    OperationLink(OperationLink&& other) noexcept = default;
    OperationLink& operator=(OperationLink&&) = delete;
    OperationLink(const OperationLink&) = delete;
    OperationLink& operator=(const OperationLink&) = delete;
    ~OperationLink();

    // Resumes once every earlier link has ended: at once for the first, else on a later turn of
    // the event loop than the one the link before it ended in.
    QCoro::Task<> turn();

private:
    friend class OperationChain;
    struct Chain;

    OperationLink(std::shared_ptr<Chain> chain, std::shared_ptr<Completion> previous);
    static void end(const std::shared_ptr<Chain>& chain, Completion& link);

    std::shared_ptr<Chain> m_chain;
    std::shared_ptr<Completion> m_previous;
    std::shared_ptr<Completion> m_mine;
};

// Hands out the links of one serial chain of operations, in the order they are asked for, and
// counts the links that have not ended. Main thread only. Links may outlive the chain: they still
// order themselves and end, but no longer call pendingChanged.
class OperationChain {
public:
    // `pendingChanged` runs whenever pending() changes (it must not throw: it may run from a link's
    // destructor).
    explicit OperationChain(std::function<void()> pendingChanged = {});
    ~OperationChain();
    OperationChain(const OperationChain&) = delete;
    OperationChain& operator=(const OperationChain&) = delete;

    // The next link, after every link handed out before it.
    [[nodiscard]] OperationLink append();
    // Links handed out that have not ended.
    int pending() const;
    // Resumes once every link handed out so far has ended (at once when none is pending); links
    // appended meanwhile are not waited for.
    QCoro::Task<> queuedDone() const;

private:
    std::shared_ptr<OperationLink::Chain> m_chain;
};
