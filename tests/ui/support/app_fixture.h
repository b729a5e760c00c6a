#pragma once

#include "tests/store/store_fixture.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class KelvorApp;
class QQuickItem;

namespace kelvor::test {

// The real application in a test's own home, state directory and settings: what the end-to-end
// tests share to open its window, find its parts and join a transfer to a seed.
class AppTest : public StoreTest {
protected:
    // Keeps every message the application reports in m_failures.
    void collectFailures(KelvorApp& app);
    // Shows the main window and waits until it is on screen.
    testing::AssertionResult showExposed(KelvorApp& app);
    // The main window's item called `name`, or null (also while no window is shown).
    QQuickItem* item(KelvorApp& app, const QString& name);
    // Has the running engine connect `torrent` to its seed on 127.0.0.1:`port`.
    testing::AssertionResult connectToSeed(TorrentStore& store, const MadeTorrent& torrent, int port);

    QStringList m_failures;
};

// The row a list view shows at `index`, or null: rows belong to the list, not to the window's tree.
QQuickItem* listRow(QQuickItem* list, int index);

} // namespace kelvor::test
