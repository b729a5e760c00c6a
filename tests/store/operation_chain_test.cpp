// The operation chain on Qt's event loop: links run one after the other in the order they were
// handed out, and a link ends however the coroutine holding it ends, so nothing after it and no
// wait for the queued work is left hanging.
#include "model/store/operation_chain.h"
#include "tests/store/store_fixture.h"

#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <gtest/gtest.h>
#include <qcoro/qcorofuture.h>

#include <memory>
#include <stdexcept>

using namespace kelvor::test;

namespace {

// What the links' coroutines did, in order, and the gates that hold them.
struct Trace {
    QStringList log;
    QList<int> pendingSeen;
};

struct Gate {
    Gate() { promise.start(); }
    void open() { promise.finish(); }
    QPromise<void> promise;
    QFuture<void> future = promise.future();
};

// Holds its link until its turn, notes it, waits for `gate` (none: goes on at once), notes the end.
QCoro::Task<> work(OperationLink queued, QString name, std::shared_ptr<Trace> trace, std::shared_ptr<Gate> gate)
{
    OperationLink link = std::move(queued);
    co_await link.turn();
    trace->log << name + " runs";
    if (gate)
        co_await gate->future;
    trace->log << name + " ends";
}

enum class Ending { throwsInItsTurn, throwsBeforeItsTurn, returnsBeforeItsTurn };

QCoro::Task<> endingEarly(OperationLink queued, Ending ending, std::shared_ptr<Trace> trace)
{
    OperationLink link = std::move(queued);
    if (ending == Ending::throwsBeforeItsTurn)
        throw std::runtime_error("before its turn");
    if (ending == Ending::returnsBeforeItsTurn)
        co_return;
    co_await link.turn();
    trace->log << QStringLiteral("early runs");
    throw std::runtime_error("in its turn");
}

QCoro::Task<> noteWhenQueuedDone(const OperationChain& chain, std::shared_ptr<Trace> trace)
{
    co_await chain.queuedDone();
    trace->log << QStringLiteral("queued done");
}

std::function<std::string()> describe(const std::shared_ptr<Trace>& trace)
{
    return [trace] { return trace->log.join(QStringLiteral(", ")).toStdString(); };
}

} // namespace

// Gates opened last first: had a later link started before the one before it ended, it would
// have ended first.
TEST(OperationChainTest, linksRunOneAfterTheOtherInTheOrderTheyWereHandedOut)
{
    auto trace = std::make_shared<Trace>();
    OperationChain chain([&chain, trace] { trace->pendingSeen << chain.pending(); });
    const std::vector<std::shared_ptr<Gate>> gates = {std::make_shared<Gate>(), std::make_shared<Gate>(),
                                                      std::make_shared<Gate>()};
    for (int index = 0; index < 3; ++index)
        work(chain.append(), QString::number(index + 1), trace, gates[index]);
    noteWhenQueuedDone(chain, trace);
    EXPECT_EQ(chain.pending(), 3);
    ASSERT_TRUE(eventually([&] { return !trace->log.isEmpty(); }, describe(trace)));
    ASSERT_EQ(trace->log, QStringList({"1 runs"}));
    for (int index = 2; index >= 0; --index)
        gates[index]->open();

    ASSERT_TRUE(eventually([&] { return trace->log.size() == 7; }, describe(trace)));
    EXPECT_EQ(trace->log, QStringList({"1 runs", "1 ends", "2 runs", "2 ends", "3 runs", "3 ends", "queued done"}));
    EXPECT_EQ(chain.pending(), 0);
    EXPECT_EQ(trace->pendingSeen, QList<int>({1, 2, 3, 2, 1, 0}));
}

// A link that throws or returns, in its turn or before it, releases the next link, but only once
// the one before it has ended; the wait for the queued work returns and nothing stays pending.
TEST(OperationChainTest, aLinkEndsHoweverItsCoroutineEnds)
{
    struct Case {
        const char* name;
        Ending ending;
        QStringList log;
    };
    const std::vector<Case> cases = {
        {"throws in its turn",
         Ending::throwsInItsTurn,
         {"first runs", "first ends", "early runs", "last runs", "last ends", "queued done"}},
        {"throws before its turn",
         Ending::throwsBeforeItsTurn,
         {"first runs", "first ends", "last runs", "last ends", "queued done"}},
        {"returns before its turn",
         Ending::returnsBeforeItsTurn,
         {"first runs", "first ends", "last runs", "last ends", "queued done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto trace = std::make_shared<Trace>();
        OperationChain chain([&chain, trace] { trace->pendingSeen << chain.pending(); });
        auto gate = std::make_shared<Gate>();
        work(chain.append(), QStringLiteral("first"), trace, gate);
        endingEarly(chain.append(), c.ending, trace);
        work(chain.append(), QStringLiteral("last"), trace, nullptr);
        noteWhenQueuedDone(chain, trace);
        // The early one has gone by now, yet it counts until the first has ended.
        EXPECT_EQ(chain.pending(), 3);
        ASSERT_TRUE(eventually([&] { return !trace->log.isEmpty(); }, describe(trace)));
        ASSERT_EQ(trace->log, QStringList({"first runs"}));
        gate->open();

        ASSERT_TRUE(eventually([&] { return trace->log.size() == c.log.size(); }, describe(trace)));
        EXPECT_EQ(trace->log, c.log);
        EXPECT_EQ(chain.pending(), 0);
        EXPECT_EQ(trace->pendingSeen.last(), 0);
    }
}

// A link still held when its chain goes ends without calling back into the chain's owner, and a
// wait for the queued work begun before still returns.
TEST(OperationChainTest, linksOutliveTheirChain)
{
    auto trace = std::make_shared<Trace>();
    auto gate = std::make_shared<Gate>();
    int calls = 0;
    auto chain = std::make_unique<OperationChain>([&calls] { ++calls; });
    work(chain->append(), QStringLiteral("held"), trace, gate);
    work(chain->append(), QStringLiteral("next"), trace, nullptr);
    noteWhenQueuedDone(*chain, trace);
    ASSERT_TRUE(eventually([&] { return !trace->log.isEmpty(); }, describe(trace)));
    ASSERT_EQ(trace->log, QStringList({"held runs"}));
    chain.reset();
    const int callsWhileThere = calls;
    gate->open();

    ASSERT_TRUE(eventually([&] { return trace->log.size() == 5; }, describe(trace)));
    EXPECT_EQ(trace->log, QStringList({"held runs", "held ends", "next runs", "next ends", "queued done"}));
    EXPECT_EQ(calls, callsWhileThere);
}
