#pragma once

#include <QPointer>
#include <QRect>

class QQuickWindow;
class QSettings;

// The main window as the user left it, kept in the preferences: its frame and whether it was
// maximized (for each arrangement of screens, never restored off-screen), and the view state that
// belongs to the window rather than to the library: the list's filter and the shelf's section.
// The first start sizes the window to its screen.
class WindowMemory {
public:
    explicit WindowMemory(QSettings& settings);

    // Before the window is first shown: places it and gives its content the remembered state, and
    // from then on follows its frame while it is neither maximized nor full screen.
    void restore(QQuickWindow& window);
    // As the window closes or the application quits.
    void remember(QQuickWindow& window);

private:
    QString setupGroup(const QQuickWindow& window) const;

    QSettings& m_settings;
    QPointer<QQuickWindow> m_followed;
    // The frame of the window in its normal state, which a maximized window goes back to.
    QRect m_normalGeometry;
};
