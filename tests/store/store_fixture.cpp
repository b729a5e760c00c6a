/*
 * Gives store tests a private environment and ways to wait for asynchronous work. The fixture's
 * constructor creates the folders, points the environment variables into them and only then opens
 * the preferences, so stores must be made after it has run. The waiting helpers run the Qt event
 * loop on the calling thread until a condition holds or time runs out, which lets timers and
 * coroutines proceed meanwhile. The rest builds torrents and snapshots and puts a store's state
 * into words for failure messages.
 */
#include "tests/store/store_fixture.h"

#include "platform/preferences.h"

#include <QDir>
#include <QTest>

#include <cstdlib>
#include <sstream>

// Sits in the global namespace beside QString, where GoogleTest's argument-dependent lookup finds
// it.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kelvor::test {

testing::AssertionResult eventually(const std::function<bool()>& condition,
                                    const std::function<std::string()>& describe, int timeoutMs)
{
    // The condition is called repeatedly between rounds of events, so it should be cheap and
    // repeatable; describe runs only on failure.
    if (QTest::qWaitFor(condition, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not reached within " << timeoutMs << " ms; last seen: " << describe();
}

bool finish(QCoro::Task<> task, int timeoutMs)
{
    // The flag is shared with the coroutine, so a task that ends after the deadline still writes
    // to live memory.
    auto done = std::make_shared<bool>(false);
    // The lambda captures nothing and takes all it needs as parameters: those are kept in the
    // coroutine's frame, while captures would die with the lambda.
    auto runner = [](QCoro::Task<> inner, std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await inner;
        *flag = true;
    };
    runner(std::move(task), done);
    return QTest::qWaitFor([&] { return *done; }, timeoutMs);
}

std::string describe(const TorrentStore& store)
{
    std::ostringstream out;
    out << "ready=" << store.isReady() << " busy=" << store.isBusy() << " status=\""
        << store.statusMessage().toStdString() << "\" error=\"" << store.errorMessage().toStdString()
        << "\" torrents=[";
    // Eight characters of an id are enough to tell transfers apart in a message.
    for (const TorrentSnapshot& torrent : store.torrents())
        out << torrent.id.left(8).toStdString() << ':' << torrentStateRawValue(torrent.state).toStdString() << ' ';
    out << ']';
    return out.str();
}

StoreTest::StoreTest()
{
    for (const char* folder : {"home/Downloads", "config", "data", "runtime", "state", "payloads"})
        QDir().mkpath(QString::fromStdString(m_root / folder));
    // A runtime folder others can read is refused by Qt (and by the single instance's socket).
    std::filesystem::permissions(m_root / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    setenv("HOME", (m_root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (m_root / "runtime").c_str(), 1);
    setenv("KELVOR_STATE_DIRECTORY", (m_root / "state").c_str(), 1);
    setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    // Opened last, because the standard location depends on the variables set above.
    m_settings = Preferences::openStandard();
}

StoreTest::~StoreTest()
{
    unsetenv("KELVOR_STATE_DIRECTORY");
}

void StoreTest::useStandardStateDirectory()
{
    unsetenv("KELVOR_STATE_DIRECTORY");
}

std::unique_ptr<QSettings> StoreTest::settingsOnDisk() const
{
    return std::make_unique<QSettings>(Preferences::standardFileName(), QSettings::IniFormat);
}

std::unique_ptr<TorrentStore> StoreTest::makeStore()
{
    // The store is given the fixture's settings and services, so it must not outlive the test
    // body.
    return std::make_unique<TorrentStore>(*m_settings, &services);
}

testing::AssertionResult StoreTest::startStore(TorrentStore& store)
{
    store.start();
    // Being ready is not enough: work begun by start() must also have ended, or it could mix with
    // the test's first operation.
    return eventually([&] { return store.isReady() && !store.isBusy(); }, [&] { return describe(store); });
}

QString StoreTest::home() const
{
    return QString::fromStdString(m_root / "home");
}

QString StoreTest::downloads() const
{
    return QString::fromStdString(m_root / "home/Downloads");
}

QString StoreTest::stateDirectory() const
{
    return QString::fromStdString(m_root / "state");
}

QString StoreTest::dataHome() const
{
    return QString::fromStdString(m_root / "data");
}

MadeTorrent StoreTest::makeTorrentFile(const std::string& name, TorrentOptions options)
{
    options.name = name;
    // The counter goes up first, giving payloads/1, payloads/2 and so on, so two torrents with the
    // same name do not share a folder.
    const std::string folder = m_root / ("payloads/" + std::to_string(++m_payloads));
    QDir().mkpath(QString::fromStdString(folder));
    return makeTorrent(folder, options);
}

TorrentSnapshot transferSnapshot(const QString& id, TorrentState state, double addedAt, QList<TorrentFile> files)
{
    TorrentSnapshot torrent;
    torrent.id = id;
    torrent.name = id;
    torrent.state = state;
    torrent.addedAt = addedAt;
    torrent.files = std::move(files);
    torrent.savePath = QStringLiteral("/downloads");
    return torrent;
}

} // namespace kelvor::test
