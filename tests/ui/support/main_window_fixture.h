#pragma once

#include "tests/ui/support/recording_store.h"
#include "ui/qml_warning_trap.h"

#include <QPoint>
#include <QQmlEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

class QMimeData;

// The main window on a recording store, in an engine of its own whose QML warnings are kept.
class MainWindowFixture : public testing::Test {
protected:
    // Creates the window on m_store, shows it and waits until it is exposed.
    testing::AssertionResult showWindow();
    // What the window system sends as `mime` is dragged into the window at `at`.
    void dragEnter(const QMimeData* mime, QPoint at);
    // What it sends as `mime` is dropped at `at`; whether the window took the drop.
    bool dropAt(const QMimeData* mime, QPoint at);

    QQmlEngine m_engine;
    QmlWarningTrap m_trap{m_engine};
    RecordingStore m_store;
    std::unique_ptr<QQuickWindow> m_window;
};
