/*
 * Creates the main window from its QML on a recording store and hands it drag and drop events
 * directly, without the window system. showWindow has to succeed first, because the event helpers
 * send to m_window.
 */
#include "tests/ui/support/main_window_fixture.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlComponent>
#include <QTest>

testing::AssertionResult MainWindowFixture::showWindow()
{
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/org/kelvor/Kelvor/MainWindow.qml")));
    if (!component.isReady())
        return testing::AssertionFailure() << component.errorString().toStdString();
    // The store is passed as an initial property so that it is set before the window's bindings
    // first run. The cast gives null when the root object is not a window.
    m_window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
        {{QStringLiteral("store"), QVariant::fromValue<QObject*>(&m_store)}})));
    if (!m_window)
        return testing::AssertionFailure() << "the main window was not created";
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get(), 5000))
        return testing::AssertionFailure() << "the main window was never exposed";
    return testing::AssertionSuccess();
}

void MainWindowFixture::dragEnter(const QMimeData* mime, QPoint at)
{
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QGuiApplication::sendEvent(m_window.get(), &enter);
}

bool MainWindowFixture::dropAt(const QMimeData* mime, QPoint at)
{
    QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only after the event was handled, so the accepted flag is final here.
    QGuiApplication::sendEvent(m_window.get(), &dropped);
    return dropped.isAccepted();
}
