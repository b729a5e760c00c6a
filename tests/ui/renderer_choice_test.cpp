/*
 * Tests the choice of Qt Quick's renderer against temporary folders that take the place of the
 * system's device folder, so that the result does not depend on the machine's own GPU.
 */
#include "ui/renderer_choice.h"

#include <QFile>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void touch(const QTemporaryDir& folder, const QString& name)
{
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(RendererChoiceTest, aRenderNodeMeansAGpuToDrawWith)
{
    QTemporaryDir none;
    EXPECT_FALSE(hasUsableRenderNode(none.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(hasUsableRenderNode(none.path()));

    QTemporaryDir displayOnly; // a display controller without a render node draws nothing itself
    touch(displayOnly, QStringLiteral("card0"));
    EXPECT_FALSE(hasUsableRenderNode(displayOnly.path()));

    QTemporaryDir gpu;
    touch(gpu, QStringLiteral("card0"));
    touch(gpu, QStringLiteral("renderD128"));
    EXPECT_TRUE(hasUsableRenderNode(gpu.path()));
}

TEST(RendererChoiceTest, withoutAGpuQtQuickDrawsInSoftwareUnlessTheUserChose)
{
    const QString before = QQuickWindow::sceneGraphBackend();
    QTemporaryDir none;
    QTemporaryDir gpu;
    touch(gpu, QStringLiteral("renderD128"));

    // The backend is a setting of the whole process, so the order of the three cases matters: the
    // one that switches to software comes last, or the checks before it could find software
    // already set.
    qputenv("QSG_RHI_BACKEND", "opengl");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    chooseSceneGraphRenderer(none.path());
    EXPECT_NE(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
    qunsetenv("QSG_RHI_BACKEND");

    chooseSceneGraphRenderer(gpu.path());
    EXPECT_NE(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));

    chooseSceneGraphRenderer(none.path());
    EXPECT_EQ(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
    // Puts the backend back for whatever runs later in the same process.
    QQuickWindow::setSceneGraphBackend(before);
}
