#include "ui/qml_warning_trap.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QQmlEngine>
#include <QThread>

#include <cstdio>
#include <utility>

namespace {

// What the handler shares between threads: Qt may print from any of them.
struct Shared {
    QMutex mutex;
    bool installed = false;
    QtMessageHandler previous = nullptr;
    QList<QmlWarningTrap*> traps;
    QStringList printed;
    // Warnings a trap already took from its engine, which the engine is about to print as well.
    QStringList echoes;
};

Shared& shared()
{
    // Never destroyed: Qt may still print while the program's statics go away.
    static Shared* state = new Shared;
    return *state;
}

// Set while the handler runs on a thread: a message printed meanwhile (by a slot of `caught`, or
// by a handler further down that hands messages back up to this one) must not come round again.
thread_local bool t_handling = false;

bool startsWithAny(QStringView text, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes) {
        if (text.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

}   // namespace

QmlWarningTrap::QmlWarningTrap(QQmlEngine& engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
    connect(&engine, &QQmlEngine::warnings, this, &QmlWarningTrap::take);
    QMutexLocker lock(&shared().mutex);
    shared().traps.append(this);
}

QmlWarningTrap::~QmlWarningTrap()
{
    QMutexLocker lock(&shared().mutex);
    shared().traps.removeOne(this);
}

void QmlWarningTrap::take(const QList<QQmlError>& warnings)
{
    for (const QQmlError& warning : warnings) {
        const QString text = warning.toString();
        {
            Shared& state = shared();
            QMutexLocker lock(&state.mutex);
            if (state.installed && m_engine.outputWarningsToStandardError())
                state.echoes.append(text);
        }
        m_messages.append(text);
        emit caught(text);
    }
}

void QmlWarningTrap::takePrinted(const QString& message)
{
    m_messages.append(message);
    emit caught(message);
}

void QmlWarningTrap::installMessageHandler()
{
    const QtMessageHandler before = qInstallMessageHandler(&QmlWarningTrap::handle);
    Shared& state = shared();
    QMutexLocker lock(&state.mutex);
    if (before != &QmlWarningTrap::handle)
        state.previous = before;
    state.installed = true;
}

QStringList QmlWarningTrap::takePrintedMessages()
{
    Shared& state = shared();
    QMutexLocker lock(&state.mutex);
    return std::exchange(state.printed, {});
}

bool QmlWarningTrap::isQmlWarning(QtMsgType type, const char* category, const QString& text)
{
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return false;
    // The offscreen platform of the tests lacks some window operations and says so; the views
    // are not at fault.
    if (text.startsWith(QLatin1String("This plugin does not support ")))
        return false;
    const QLatin1String name(category ? category : "");
    if (name == QLatin1String("qml") || name == QLatin1String("js") || name.startsWith(QLatin1String("qt.qml"))
        || name.startsWith(QLatin1String("qt.quick")))
        return true;
    // QML's own messages name their file; some Qt Quick classes print under the default category.
    return text.contains(QLatin1String("qrc:/")) || text.contains(QLatin1String(".qml:"))
        || text.contains(QLatin1String("Binding loop"))
        || startsWithAny(text, {"DelegateModel", "QQml", "QQuick", "QML "});
}

void QmlWarningTrap::handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (t_handling) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    t_handling = true;
    Shared& state = shared();
    QtMessageHandler previous = nullptr;
    QList<QPointer<QmlWarningTrap>> here;
    {
        QMutexLocker lock(&state.mutex);
        previous = state.previous;
        if (isQmlWarning(type, context.category, text)) {
            state.printed.append(text);
            if (!state.echoes.removeOne(text)) {
                for (QmlWarningTrap* trap : std::as_const(state.traps)) {
                    if (trap->thread() == QThread::currentThread())
                        here.append(trap);
                    else
                        QMetaObject::invokeMethod(trap, [trap, text] { trap->takePrinted(text); }, Qt::QueuedConnection);
                }
            }
        }
    }
    if (previous)
        previous(type, context, text);
    for (const QPointer<QmlWarningTrap>& trap : std::as_const(here)) {
        if (trap)
            trap->takePrinted(text);
    }
    t_handling = false;
}
