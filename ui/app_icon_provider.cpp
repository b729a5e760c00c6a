/*
 * Draws the application icon for QML at the size asked for, or at 128 by 128 when either side of
 * that size is missing or zero. The window icon is tried first, and the bundled SVG is rendered
 * when it yields no image.
 */
#include "ui/app_icon_provider.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

AppIconProvider::AppIconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QString AppIconProvider::iconFile()
{
    return QStringLiteral(":/org/kelvor/Kelvor/appicon/org.kelvor.Kelvor.svg");
}

QImage AppIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // Every id gets the same icon.
    Q_UNUSED(id)
    QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(128, 128);
    QImage image;
    const QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull()) {
        image = icon.pixmap(target, 1.0).toImage();
        // A QIcon that holds no larger size hands out a smaller pixmap than asked for.
        if (!image.isNull() && image.size() != target)
            image = image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (image.isNull()) {
        image = QImage(target, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, which would show through wherever the drawing
        // is transparent.
        image.fill(Qt::transparent);
        QSvgRenderer renderer(iconFile());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    }
    // The caller may pass no size pointer.
    if (size)
        *size = image.size();
    return image;
}
