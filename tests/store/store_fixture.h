#pragma once

#include "model/store/torrent_store.h"
#include "tests/store/answering_services.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <QFuture>
#include <QSettings>
#include <QString>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

void PrintTo(const QString& text, std::ostream* out);

namespace kelvor::test {

// Polls the event loop until `condition` holds; after `timeoutMs` fails with what `describe` says.
testing::AssertionResult eventually(const std::function<bool()>& condition,
                                    const std::function<std::string()>& describe, int timeoutMs = 20000);

// The store's state in one line, for failure messages.
std::string describe(const TorrentStore& store);

// Runs a task to its end on the event loop; none when it did not finish within the deadline.
template <typename T>
std::optional<T> finish(QCoro::Task<T> task, int timeoutMs = 30000)
{
    struct State {
        std::optional<T> result;
    };
    auto state = std::make_shared<State>();
    auto runner = [](QCoro::Task<T> inner, std::shared_ptr<State> into) -> QCoro::Task<> {
        into->result = co_await inner;
    };
    runner(std::move(task), state);
    eventually([&] { return state->result.has_value(); }, [] { return std::string("task still running"); },
               timeoutMs);
    return state->result;
}

bool finish(QCoro::Task<> task, int timeoutMs = 30000);

// The result of a worker job; none when it did not arrive within the deadline.
template <typename T>
std::optional<T> finish(QFuture<T> future, int timeoutMs = 30000)
{
    if (!eventually([&] { return future.isFinished(); }, [] { return std::string("job still running"); }, timeoutMs))
        return std::nullopt;
    return future.result();
}

// A test with its own home, configuration, data and runtime folders (the XDG variables point into
// one temporary folder) and, unless a test asks for the standard one, its own state directory.
class StoreTest : public testing::Test {
protected:
    StoreTest();
    ~StoreTest() override;

    // Unsets KELVOR_STATE_DIRECTORY, so the store uses (and imports into) the data folder's.
    void useStandardStateDirectory();

    QSettings& settings() { return *m_settings; }
    // A fresh reader of the standard preferences file, to see what was written to disk.
    std::unique_ptr<QSettings> settingsOnDisk() const;

    std::unique_ptr<TorrentStore> makeStore();
    // start() and wait until ready; fails with the store's state otherwise.
    testing::AssertionResult startStore(TorrentStore& store);

    std::string root() const { return m_root.path(); }
    QString home() const;
    QString downloads() const;   // the home folder's Downloads, which exists
    QString stateDirectory() const;
    QString dataHome() const;

    // A torrent with its payload in a folder of its own; `start` is true for a complete payload.
    MadeTorrent makeTorrentFile(const std::string& name, TorrentOptions options = {});

    AnsweringServices services;

private:
    TemporaryDirectory m_root;
    std::unique_ptr<QSettings> m_settings;
    int m_payloads = 0;
};

// A snapshot of one transfer with the fields the store's rules look at.
TorrentSnapshot transferSnapshot(const QString& id, TorrentState state, double addedAt = 0,
                                 QList<TorrentFile> files = {});

} // namespace kelvor::test
