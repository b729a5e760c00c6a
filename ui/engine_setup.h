#pragma once

class QQmlEngine;

// Prepares `engine` for Kelvor's views: the module's resource folder as an import path (Qt 6.4
// does not search qrc:/ by itself) and the "symbol" and "appicon" image providers.
void setUpKelvorEngine(QQmlEngine& engine);
