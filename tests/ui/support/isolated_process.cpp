/*
 * Sets environment variables for the whole process; Qt picks its platform when the application
 * object is constructed, so call this before.
 */
#include "tests/ui/support/isolated_process.h"

#include <QTemporaryDir>

#include <cstdlib>

void isolateTestProcess(const QTemporaryDir& root, const char* platform)
{
    setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    setenv("QT_QPA_PLATFORM", platform, 1);
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, root.path().toLocal8Bit().constData(), 1);
}
