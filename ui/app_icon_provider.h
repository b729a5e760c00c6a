#pragma once

#include <QQuickImageProvider>

// Serves the application's own icon as "image://appicon/<anything>": whatever icon the running
// application carries (its window icon), at the requested size. Without one, the bundled
// drawing is used, so the views never show an empty square.
class AppIconProvider : public QQuickImageProvider {
public:
    AppIconProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The resource path of Kelvor's icon drawing.
    static QString iconFile();
};
