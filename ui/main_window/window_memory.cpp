/*
 * Saves and restores a window's frame and its content's view state through QSettings. Frames are
 * stored per screen arrangement, view state under fixed keys. restore() also starts following
 * moves and resizes, so that remember() can store the normal frame even when the window is
 * maximized by then.
 */
#include "ui/main_window/window_memory.h"

#include "model/views/main_window/transfer_filter.h"
#include "model/window_placement.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>

namespace {

const QString kFilterKey = QStringLiteral("mainWindow/filter");
const QString kShowDetailsKey = QStringLiteral("mainWindow/showDetails");
const QString kSectionKey = QStringLiteral("mainWindow/section");

// Available areas leave out space reserved by the desktop, such as taskbars; full areas do not.
QList<QRect> screenAreas(bool available)
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(available ? screen->availableGeometry() : screen->geometry());
    return areas;
}

QObject* contentOf(const QQuickWindow& window)
{
    // Null when the window has no "content" property holding an object; callers then skip the view
    // state.
    return window.property("content").value<QObject*>();
}

bool isKnownSection(const QString& section)
{
    static const QStringList sections{QString(),           QStringLiteral("files"),  QStringLiteral("peers"),
                                      QStringLiteral("trackers"), QStringLiteral("pieces"), QStringLiteral("activity")};
    return sections.contains(section);
}

}   // namespace

WindowMemory::WindowMemory(QSettings& settings)
    : m_settings(settings)
{
}

// Uses full screen areas, so a taskbar that changes size does not by itself lead to another group.
QString WindowMemory::setupGroup(const QQuickWindow&) const
{
    // QSettings keeps "/" for groups and escapes the rest of the key.
    return QStringLiteral("mainWindow/screens ") + screenSetupKey(screenAreas(false)) + QLatin1Char('/');
}

void WindowMemory::restore(QQuickWindow& window)
{
    const QString group = setupGroup(window);
    const QList<QRect> screens = screenAreas(true);
    const std::optional<QRect> saved =
        restoredWindowGeometry(m_settings.value(group + QStringLiteral("geometry")).toRect(), screens, window.minimumSize());
    if (saved) {
        window.setGeometry(*saved);
    } else if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        window.setGeometry(firstWindowGeometry(screen->availableGeometry(), window.size()));
    }
    // Taken before maximizing, so this is the frame the window goes back to.
    m_normalGeometry = window.geometry();
    if (m_settings.value(group + QStringLiteral("maximized")).toBool())
        window.setWindowStates(Qt::WindowMaximized);

    if (QObject* content = contentOf(window)) {
        const QString filter = m_settings.value(kFilterKey).toString();
        // A stored value the model does not recognise leaves the content's own filter in place.
        if (transferFilterFromRawValue(filter))
            content->setProperty("filter", filter);
        // Without this check a missing key would read as false and override the content's default.
        if (m_settings.contains(kShowDetailsKey))
            content->setProperty("showDetails", m_settings.value(kShowDetailsKey).toBool());
        const QString section = m_settings.value(kSectionKey).toString();
        if (isKnownSection(section)) {
            // Files have a flag of their own: "files" sets showFiles and empties detailSection,
            // while "peers" clears showFiles and sets detailSection to "peers".
            content->setProperty("showFiles", section == QLatin1String("files"));
            content->setProperty("detailSection", section == QLatin1String("files") ? QString() : section);
        }
    }

    // Restoring the same window twice must not connect the handlers twice. They end with the
    // window, but they write to this object, which therefore has to live as long as the window.
    if (m_followed != &window) {
        m_followed = &window;
        const auto follow = [this, target = &window] {
            constexpr Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
            // Frames seen while maximized, full screen, minimized or hidden are ignored, so they
            // cannot replace the normal one.
            if (!(target->windowStates() & sized) && target->isVisible())
                m_normalGeometry = target->geometry();
        };
        QObject::connect(&window, &QWindow::xChanged, &window, follow);
        QObject::connect(&window, &QWindow::yChanged, &window, follow);
        QObject::connect(&window, &QWindow::widthChanged, &window, follow);
        QObject::connect(&window, &QWindow::heightChanged, &window, follow);
    }
}

void WindowMemory::remember(QQuickWindow& window)
{
    const QString group = setupGroup(window);
    // Not every platform tells the window of each move: a window in its normal state is where it
    // is now; a maximized one keeps the frame it had before.
    constexpr Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    // The followed frame is kept only if it belongs to this window, is valid and the window is not
    // in its normal state. Otherwise the current geometry is used.
    if (m_followed != &window || !m_normalGeometry.isValid() || !(window.windowStates() & sized))
        m_normalGeometry = window.geometry();
    m_settings.setValue(group + QStringLiteral("geometry"), m_normalGeometry);
    // Only the maximized state is stored; a full screen window comes back with its normal frame.
    m_settings.setValue(group + QStringLiteral("maximized"), window.windowStates().testFlag(Qt::WindowMaximized));
    if (const QObject* content = contentOf(window)) {
        m_settings.setValue(kFilterKey, content->property("filter"));
        m_settings.setValue(kShowDetailsKey, content->property("showDetails"));
        // Read from "shownSection", but restore() splits it into showFiles and detailSection.
        m_settings.setValue(kSectionKey, content->property("shownSection"));
    }
    // Writes now instead of waiting for the event loop, which may be about to end.
    m_settings.sync();
}
