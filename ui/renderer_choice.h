#pragma once

#include <QString>

// Qt Quick draws through OpenGL unless told otherwise. Without a GPU this user may open, that
// OpenGL is Mesa's software rasteriser, which loads LLVM and starts a drawing thread per core: about
// 100 MB more memory and more CPU per frame than Qt Quick's own software renderer, which draws all
// that Kelvor's views use (painted items, text, images; no shader effects). So the software
// renderer is chosen when `driFolder` holds no render node this process may open, unless the user
// chose a renderer (QT_QUICK_BACKEND, QSG_RHI_BACKEND). Call before the first window is made.
void chooseSceneGraphRenderer(const QString& driFolder = QStringLiteral("/dev/dri"));

// Whether `driFolder` holds a GPU render node (renderD*) this process may read and write.
bool hasUsableRenderNode(const QString& driFolder);
