/*
 * Initialises members in declaration order, so the temporary home is in place before preferences
 * are opened.
 */
#include "bench/common/store_bench.h"

#include "platform/preferences.h"

namespace kelvor::bench {

StoreBench::StoreBench(int& argc, char** argv, const std::string& stateDirectory)
    : home(stateDirectory)
    , app(argc, argv)
    , settings(Preferences::openStandard())
    , store(*settings, nullptr)
{
}

} // namespace kelvor::bench
