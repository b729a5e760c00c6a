import QtQuick
import QtTest

// A test case that fails any test function during which QML reported a warning.
TestCase {
    id: testCase
    when: windowShown
    // TestCase hides itself, and hidden items get no mouse events: the views under test are its
    // children, so it must be shown for clicks to reach them.
    visible: true

    function init() {
        // Left by the views of the previous test as they went away, or by loading this file.
        const earlier = Fixtures.warnings.join("\n")
        Fixtures.clearWarnings()
        compare(earlier, "", "QML warnings since the previous test")
    }

    function cleanup() {
        // Joined before clearing: the list read from the property follows the property.
        const warnings = Fixtures.warnings.join("\n")
        Fixtures.clearWarnings()
        compare(warnings, "", "QML warnings during the test")
    }

    // The first item under `root` (itself included) whose objectName is `name`.
    function find(root, name) {
        return findChild(root, name)
    }
}
