#pragma once

#include <gtest/gtest.h>

// Fails the test during which Qt printed a QML or Qt Quick warning, from whichever engine (or
// from none): warnings printed past an engine's own report would otherwise go by unnoticed.
class QmlWarningListener : public testing::EmptyTestEventListener {
public:
    // Installs the warning trap's message handler and the listener, so that the failure is
    // reported under its test. Call before the tests run.
    static void install();

    void OnTestEnd(const testing::TestInfo& test) override;
};
