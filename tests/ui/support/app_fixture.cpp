/*
 * Drives the real application for end-to-end tests: it records reported messages, shows the
 * window, looks up items and has the engine connect to a seed. Steps that can fail return an
 * assertion result naming the one that did. The item lookup finds nothing until the main window
 * exists.
 */
#include "tests/ui/support/app_fixture.h"

#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "model/store/torrent_store.h"
#include "app/kelvor_app.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace kelvor::test {

// The connections last as long as `app` and write into this fixture, so the fixture has to outlive
// whatever `app` still reports. Connect before the steps whose messages matter, as earlier ones
// are not kept.
void AppTest::collectFailures(KelvorApp& app)
{
    // Tests hold the views to no warning at all, as strict warnings would.
    QObject::connect(&app, &KelvorApp::failed, [this](const QString& message) { m_failures.append(message); });
    QObject::connect(&app, &KelvorApp::warned, [this](const QString& message) { m_failures.append(message); });
}

testing::AssertionResult AppTest::showExposed(KelvorApp& app)
{
    app.showMainWindow();
    if (!app.mainWindow())
        return testing::AssertionFailure() << "no main window";
    if (!QTest::qWaitForWindowExposed(app.mainWindow(), 5000))
        return testing::AssertionFailure() << "the main window was never exposed";
    return testing::AssertionSuccess();
}

QQuickItem* AppTest::item(KelvorApp& app, const QString& name)
{
    return app.mainWindow() ? app.mainWindow()->findChild<QQuickItem*>(name) : nullptr;
}

testing::AssertionResult AppTest::connectToSeed(TorrentStore& store, const MadeTorrent& torrent, int port)
{
    const std::string torrentID = torrent.id;
    // The job runs against the worker's engine and holds its own copies of the port and ID, so it
    // does not depend on this function's locals. An engine error comes back as a failed result,
    // which is told apart below from getting no result at all.
    const auto connected = finish(store.workerForTesting().perform<std::monostate>([port, torrentID](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.connectPeerHost("127.0.0.1", port, torrentID, &error)
            ? workDone()
            : WorkDone::failure(QString::fromStdString(error.description));
    }));
    if (!connected)
        return testing::AssertionFailure() << "no answer from the engine";
    if (!connected->ok())
        return testing::AssertionFailure() << connected->error.toStdString();
    return testing::AssertionSuccess();
}

QQuickItem* listRow(QQuickItem* list, int index)
{
    QQuickItem* row = nullptr;
    // Called by name because Qt has no public C++ class for the QML list view. `row` stays null
    // when the call fails or the list has no item at that index.
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    return row;
}

} // namespace kelvor::test
