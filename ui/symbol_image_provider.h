#pragma once

#include <QQuickImageProvider>
#include <QString>

// Serves the bundled monochrome symbols as "image://symbol/<name>?color=#rrggbb", drawn at the
// requested size in the given colour. Names are the symbol names the views and the model use
// ("pause", "doc.zipper", ...). An unknown name gives no image, which Qt Quick reports as a
// warning, so a misspelt symbol fails the tests instead of leaving a blank space.
class SymbolImageProvider : public QQuickImageProvider {
public:
    SymbolImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The resource path of a symbol's drawing, empty for an unknown name.
    static QString symbolFile(const QString& name);
    static QStringList symbolNames();
};
