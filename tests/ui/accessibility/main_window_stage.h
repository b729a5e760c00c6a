#pragma once

#include "tests/ui/support/recording_store.h"
#include "ui/qml_warning_trap.h"

#include <QQmlEngine>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class QQuickItem;
class QQuickWindow;

// The states of the main window a user meets most: the engine starting, no transfers yet, the list
// with a selected row, a search that matches nothing, and the list with the add sheet, the file
// selection or the speed limits open.
enum class WindowState { starting, empty, list, search, addSheet, fileSelection, speedLimits };

// For test names and messages.
std::string stateName(WindowState state);
void PrintTo(WindowState state, std::ostream* out);

// The real main window over a RecordingStore fed with the fixture transfers, brought into one of
// the states above the way the user would get there (the store's properties, the content's panels).
class MainWindowStage {
public:
    MainWindowStage();
    ~MainWindowStage();

    // Shows the window at `size` in `state`; fails saying what it last saw when the state does not
    // come about in time. The list states show the fixture transfers with `selected` selected,
    // or the named fixture of tests/ui/fixtures instead.
    testing::AssertionResult open(WindowState state, QSize size = QSize(790, 550), const QString& fixture = {},
                                  const QString& selected = {});

    QQuickWindow* window() const;
    RecordingStore& store() { return m_store; }
    // The first item of the window (popups included) named `name`.
    QQuickItem* item(const QString& name) const;
    // Every item of the window named `name`, rows of lists included.
    QList<QQuickItem*> items(const QString& name) const;
    const QStringList& warnings() const { return m_trap.messages(); }

private:
    testing::AssertionResult settle(WindowState state);

    QQmlEngine m_engine;
    QmlWarningTrap m_trap;
    RecordingStore m_store;
    std::unique_ptr<QObject> m_root;
};

// The transfer the list states select: "Field Recordings", a folder of twelve files.
extern const QString selectedTransferID;
