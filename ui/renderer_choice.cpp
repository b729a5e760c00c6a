/*
 * Picks the software scene graph when no render node can be opened, and otherwise leaves Qt's own
 * choice in place.
 */
#include "ui/renderer_choice.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <unistd.h>

bool hasUsableRenderNode(const QString& driFolder)
{
    // Render nodes are device files, which QDir lists only with System; a missing folder gives an
    // empty list.
    const QStringList nodes = QDir(driFolder).entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files);
    for (const QString& node : nodes) {
        if (::access(QFile::encodeName(driFolder + QLatin1Char('/') + node).constData(), R_OK | W_OK) == 0)
            return true;
    }
    return false;
}

void chooseSceneGraphRenderer(const QString& driFolder)
{
    // A variable set to an empty value counts too.
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    if (!hasUsableRenderNode(driFolder))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
