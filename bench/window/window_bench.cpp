// The real window, in this process on the X11 (xcb) platform of an Xvfb that the benchmark starts,
// as a user's window runs (Qt Quick draws in software there, so a frame drawn for nothing costs real
// CPU), over healthy libraries (every transfer in the expected state, none in error; checked before):
// - idle CPU of the whole process (all threads) over 60 s in the event loop, for 100 × 100,
//   1,000 × 100 and 5,000 × 20 paused transfers × files, and 1,000 × 4 and 5,000 × 4 seeding ones;
// - for 1,000 × 100: the main thread's time from the Escape that clears a search to the next frame
//   drawn with the whole list, the slowest of three, and the resident memory after the idle
//   window and those searches;
// - for 5,000 × 20: the time from the start of the program to the first frame that shows rows, and
//   from SIGTERM to the end of the event loop (every transfer saved).
// Each library runs in a process of its own, so that memory and start-up are its own.

#include "bench/common/child_process.h"
#include "bench/common/library_health.h"
#include "bench/common/measure.h"
#include "bench/common/paused_library.h"
#include "bench/common/seeding_library.h"
#include "bench/common/temporary_home.h"
#include "model/store/torrent_store.h"
#include "tests/support/temporary_directory.h"
#include "app/kelvor_app.h"
#include "ui/renderer_choice.h"
#include "ui/style_choice.h"
#include "platform/termination_signals.h"

#include <QApplication>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(org_kelvor_KelvorPlugin)

using namespace kelvor::bench;

namespace {

constexpr auto kIdleWindow = std::chrono::seconds(60);

double processCPUSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// The idle window as the application spends it: blocked in its event loop until something is due.
// QTest::qWait instead wakes every 10 ms to look for events, and that alone cost more CPU than
// the idle window being measured.
void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

int listCount(QQuickItem* list)
{
    return list ? list->property("count").toInt() : 0;
}

// Waits for the next frame the window draws; its wall time in ms from `start`, or -1.
double nextFrameAfter(QQuickWindow* window, Clock::time_point start, int timeoutMs = 30000)
{
    bool drawn = false;
    const QMetaObject::Connection connection =
        QObject::connect(window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    window->update();
    const bool met = waitUntil([&] { return drawn; }, timeoutMs);
    QObject::disconnect(connection);
    return met ? millisecondsSince(start) : -1;
}

// The library's folders, written and checked by the parent: the engine that checks it leaves
// memory behind that would count as the window's.
struct BenchLibrary {
    kelvor::test::TemporaryDirectory payload;
    kelvor::test::TemporaryDirectory state;
    double writtenMs = 0;
};

std::unique_ptr<BenchLibrary> writeLibrary(int transfers, int filesEach, bool seeding)
{
    const Clock::time_point started = Clock::now();
    auto library = std::make_unique<BenchLibrary>();
    if (seeding)
        writeSeedingLibrary(library->state.path(), library->payload.path(),
                            {.transfers = transfers, .filesEach = filesEach, .namePrefix = "idle-"});
    else
        writePausedLibrary(library->state.path(), library->payload.path(),
                           {.transfers = transfers, .filesEach = filesEach, .namePrefix = "idle-"});
    std::string why;
    if (!libraryIsHealthy(library->state.path(), transfers, seeding ? "seeding" : "paused", why)) {
        std::fprintf(stderr, "not measured: the library of %d transfers is not healthy (%s)\n", transfers, why.c_str());
        return nullptr;
    }
    library->writtenMs = millisecondsSince(started);
    return library;
}

int runSize(int transfers, int filesEach, bool seeding, const std::string& stateFolder, double libraryMs, int argc,
            char** argv)
{
    const TemporaryHome home(stateFolder);
    const Clock::time_point started = Clock::now();

    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    chooseQuickControlsStyle();
    chooseSceneGraphRenderer();
    QSettings settings(QString::fromStdString(home.path() + "/preferences.ini"), QSettings::IniFormat);
    KelvorApp app(settings, nullptr);
    QObject::connect(&app, &KelvorApp::failed, [](const QString& message) {
        std::fprintf(stderr, "the application failed: %s\n", qPrintable(message));
    });
    double readyMs = -1;
    QObject::connect(&app.store(), &TorrentStore::isReadyChanged, [&] {
        if (readyMs < 0)
            readyMs = millisecondsSince(started);
    });
    app.showMainWindow();
    const double shownMs = millisecondsSince(started);
    QQuickWindow* window = app.mainWindow();
    if (!window || !QTest::qWaitForWindowExposed(window, 30000)) {
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    QQuickItem* list = window->findChild<QQuickItem*>(QStringLiteral("transferList"));
    // The first frame drawn with rows in the list.
    bool rowsDrawn = false;
    const QMetaObject::Connection firstRows = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        if (listCount(list) > 0)
            rowsDrawn = true;
    });
    if (!waitUntil([&] { return rowsDrawn; }, 300'000)) {
        std::fprintf(stderr, "no rows after 300 s: %s\n", qPrintable(app.store().statusMessage()));
        return 1;
    }
    QObject::disconnect(firstRows);
    const double firstRowsMs = millisecondsSince(started);
    if (listCount(list) != transfers || int(app.store().torrents().size()) != transfers) {
        if (!waitUntil([&] { return listCount(list) == transfers; }, 300'000)) {
            std::fprintf(stderr, "the list shows %d of %d transfers\n", listCount(list), transfers);
            return 1;
        }
    }
    // libtorrent settles its resume-data checks over the first polls.
    QTest::qWait(5000);

    const double cpuBefore = processCPUSeconds();
    const Clock::time_point idleStart = Clock::now();
    // KELVOR_BENCH_IDLE_SECONDS shortens the window, for profiling the rest.
    const int idleMs = qEnvironmentVariableIsSet("KELVOR_BENCH_IDLE_SECONDS")
        ? qEnvironmentVariableIntValue("KELVOR_BENCH_IDLE_SECONDS") * 1000
        : int(std::chrono::milliseconds(kIdleWindow).count());
    runEventLoopFor(idleMs);
    const double idleCPU = processCPUSeconds() - cpuBefore;
    const double idleWall = std::chrono::duration<double>(Clock::now() - idleStart).count();
    std::printf("window on %s, %d %s transfers of %d files: %.2f s CPU over %.1f s idle; library written and "
                "checked in %.0f ms\n",
                qPrintable(QGuiApplication::platformName()), transfers, seeding ? "seeding" : "paused", filesEach,
                idleCPU, idleWall, libraryMs);
    if (seeding)
        std::printf("BAR window_idle_cpu_%d_seeding_percent %.2f < %s\n", transfers, 100.0 * idleCPU / idleWall,
                    transfers == 1000 ? "0.6" : "0.8");
    else
        std::printf("BAR window_idle_cpu_%d_percent %.2f < %s\n", transfers, 100.0 * idleCPU / idleWall,
                    transfers == 100 ? "0.5" : transfers == 1000 ? "1" : "0.5");
    if (seeding) {
        std::fflush(stdout);
        return 0;
    }

    if (transfers == 1000) {
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window, 5000)) {
            std::fprintf(stderr, "the window never became active\n");
            return 1;
        }
        double slowest = 0;
        for (const char* query : {"idle-5", "idle-12", "idle-999"}) {
            QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
            for (const char* key = query; *key; ++key)
                QTest::keyClick(window, *key);
            if (!waitUntil([&] { return listCount(list) < transfers; }, 10000)) {
                std::fprintf(stderr, "the search for %s left %d rows\n", query, listCount(list));
                return 1;
            }
            nextFrameAfter(window, Clock::now());
            const Clock::time_point pressed = Clock::now();
            QTest::keyClick(window, Qt::Key_Escape);
            const double handled = millisecondsSince(pressed);
            const double ms = nextFrameAfter(window, pressed);
            std::printf("clearing the search for %s: %.1f ms to handle the key, %.1f ms to the next frame\n", query, handled, ms);
            if (ms < 0 || listCount(list) != transfers) {
                std::fprintf(stderr, "clearing the search for %s: %d rows\n", query, listCount(list));
                return 1;
            }
            slowest = std::max(slowest, ms);
        }
        std::printf("BAR search_clear_1000_ms %.1f < 50\n", slowest);
        QTest::qWait(3000);
        std::printf("BAR window_rss_1000_mb %.0f < 180\n", residentMegabytesOf(::getpid()));
    }

    if (transfers == 5000) {
        std::printf("window made after %.0f ms, the store ready after %.0f ms\n", shownMs, readyMs);
        std::printf("BAR first_rows_5000_ms %.0f < 1000\n", firstRowsMs);
        TerminationSignals signalWatcher;
        QObject::connect(&signalWatcher, &TerminationSignals::received, &app, &KelvorApp::requestQuit);
        const Clock::time_point term = Clock::now();
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        bool quit = false;
        QObject::connect(&app, &KelvorApp::quitFinished, [&] { quit = true; });
        if (!waitUntil([&] { return quit; }, 120'000)) {
            std::fprintf(stderr, "no quit within 120 s of SIGTERM\n");
            return 1;
        }
        std::printf("BAR quit_5000_s %.2f < 2\n", std::chrono::duration<double>(Clock::now() - term).count());
    }
    std::fflush(stdout);
    return 0;
}

// An Xvfb of the benchmark's own, for as long as the object lives; its display in DISPLAY.
class OwnXvfb {
public:
    OwnXvfb()
    {
        for (int display = 150 + ::getpid() % 100; display < 400 && m_pid <= 0; ++display) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
            if (::access(socket.c_str(), F_OK) == 0)
                continue; // another's
            const std::string name = ":" + std::to_string(display);
            m_pid = ::fork();
            if (m_pid == 0) {
                const int null = ::open("/dev/null", O_WRONLY);
                ::dup2(null, STDOUT_FILENO);
                ::dup2(null, STDERR_FILENO);
                ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                         static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
                 Clock::now() < deadline && ::access(socket.c_str(), F_OK) != 0;)
                ::usleep(20'000); // the next look for its socket
            if (::access(socket.c_str(), F_OK) != 0) {
                stop();
                continue;
            }
            ::setenv("DISPLAY", name.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        }
    }
    ~OwnXvfb() { stop(); }
    bool running() const { return m_pid > 0; }

private:
    void stop()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    pid_t m_pid = -1;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6)
        return runSize(std::atoi(argv[1]), std::atoi(argv[2]), std::string(argv[3]) == "seeding", argv[4],
                       std::atof(argv[5]), argc, argv);
    const OwnXvfb xvfb;
    if (!xvfb.running()) {
        std::fprintf(stderr, "not measured: no Xvfb could be started (scripts/bootstrap installs it)\n");
        return 1;
    }
    int status = 0;
    struct Library {
        int transfers;
        int files;
        const char* kind;
    };
    // KELVOR_BENCH_LIBRARY=1000x100-paused measures that library only, for profiling.
    const QString only = qEnvironmentVariable("KELVOR_BENCH_LIBRARY");
    for (const Library& library : {Library{100, 100, "paused"}, Library{1000, 100, "paused"}, Library{5000, 20, "paused"},
                                   Library{1000, 4, "seeding"}, Library{5000, 4, "seeding"}}) {
        if (!only.isEmpty() && only != QStringLiteral("%1x%2-%3").arg(library.transfers).arg(library.files).arg(library.kind))
            continue;
        const std::unique_ptr<BenchLibrary> written =
            writeLibrary(library.transfers, library.files, std::string(library.kind) == "seeding");
        if (!written) {
            status = 1;
            continue;
        }
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string t = std::to_string(library.transfers);
            const std::string f = std::to_string(library.files);
            const std::string ms = std::to_string(written->writtenMs);
            // KELVOR_BENCH_WRAPPER runs each library's window under a profiler (heaptrack, perf record).
            if (const char* wrapper = std::getenv("KELVOR_BENCH_WRAPPER"); wrapper && *wrapper) {
                char self[4096] = {};
                if (::readlink("/proc/self/exe", self, sizeof self - 1) > 0)
                    ::execlp(wrapper, wrapper, self, t.c_str(), f.c_str(), library.kind,
                             written->state.path().c_str(), ms.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            ::execl("/proc/self/exe", argv[0], t.c_str(), f.c_str(), library.kind, written->state.path().c_str(),
                    ms.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int childStatus = 0;
        ::waitpid(child, &childStatus, 0);
        if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0)
            status = 1;
    }
    return status;
}
