#pragma once

// What a store benchmark runs in: its temporary home, the Qt application and a store over the
// home's standard preferences file, not started yet.

#include "bench/common/temporary_home.h"
#include "model/store/torrent_store.h"

#include <QCoreApplication>
#include <QFuture>
#include <QSettings>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace kelvor::bench {

struct StoreBench {
    // The state in `stateDirectory`, by default in "state" inside the home.
    StoreBench(int& argc, char** argv, const std::string& stateDirectory = {});

    TemporaryHome home; // first: the application and the store find it in place
    QCoreApplication app;
    std::unique_ptr<QSettings> settings;
    TorrentStore store;
};

// A worker job's answer, the event loop turning meanwhile; a job that never ends fails the bench.
template <typename T>
T await(QFuture<T> future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 600'000)) {
        std::fprintf(stderr, "a worker job did not finish\n");
        std::exit(1);
    }
    return future.result();
}

} // namespace kelvor::bench
