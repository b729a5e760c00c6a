/*
 * Registers import path and image providers on the given engine, while the content size reader is
 * set on DestinationSpace itself, not per engine.
 */
#include "ui/engine_setup.h"

#include "model/store/torrent_content_size.h"
#include "model/views/add_sheet/destination_space.h"
#include "ui/app_icon_provider.h"
#include "ui/symbol_image_provider.h"

#include <QQmlEngine>

void setUpKelvorEngine(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The engine owns the providers once added.
    engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
    engine.addImageProvider(QStringLiteral("appicon"), new AppIconProvider);
    DestinationSpace::setContentSizeReader(&torrentContentSize);
}
