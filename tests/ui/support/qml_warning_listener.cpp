#include "tests/ui/support/qml_warning_listener.h"

#include "ui/qml_warning_trap.h"

void QmlWarningListener::install()
{
    QmlWarningTrap::installMessageHandler();
    // Listeners hear the end of a test in reverse order: appended last, this one comes before
    // the printer reports the result.
    testing::UnitTest::GetInstance()->listeners().Append(new QmlWarningListener);
}

void QmlWarningListener::OnTestEnd(const testing::TestInfo&)
{
    const QStringList printed = QmlWarningTrap::takePrintedMessages();
    if (!printed.isEmpty())
        ADD_FAILURE() << "QML warnings during the test:\n" << printed.join(QLatin1Char('\n')).toStdString();
}
