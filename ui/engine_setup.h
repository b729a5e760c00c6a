#pragma once

class QQmlEngine;

// Prepares `engine` for Kelvor's views: the module's resource folder as an import path (Qt 6.4
// does not search qrc:/ by itself), the "symbol" and "appicon" image providers, and the reader the
// add sheet measures torrent files with.
void setUpKelvorEngine(QQmlEngine& engine);
