/*
 * Keeps the engines a test opens in m_engines and hands out plain pointers to them. The fixture
 * stays the owner: a pointer is valid until closeEngine() or the end of the test.
 */
#include "tests/support/engine_test_fixture.h"

#include "tests/support/engine_error_printer.h"

#include <cstdlib>

namespace kelvor::test {

EngineTest::EngineTest() : m_writer(m_state.path())
{
    // Never a normal-mode session in a test: DHT, UPnP and local discovery would leave loopback.
    ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    ::setenv("KELVOR_STATE_DIRECTORY", m_state.path().c_str(), 1);
}

EngineTest::~EngineTest()
{
    for (auto& engine : m_engines)
        engine->shutdown();
}

KLVTorrentEngine* EngineTest::openEngine()
{
    EngineError error;
    std::unique_ptr<KLVTorrentEngine> engine = KLVTorrentEngine::create(m_state.path(), &error);
    if (!engine) {
        ADD_FAILURE() << "engine creation failed: " << error;
        return nullptr;
    }
    m_engines.push_back(std::move(engine));
    // Growing the vector moves the unique_ptrs, not the engines, so pointers returned earlier stay
    // valid.
    return m_engines.back().get();
}

void EngineTest::closeEngine(KLVTorrentEngine* engine)
{
    for (auto it = m_engines.begin(); it != m_engines.end(); ++it) {
        if (it->get() == engine) {
            (*it)->shutdown();
            // This destroys the engine and invalidates the iterator, hence the return right after.
            m_engines.erase(it);
            return;
        }
    }
}

} // namespace kelvor::test
