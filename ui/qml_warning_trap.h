#pragma once

#include <QList>
#include <QObject>
#include <QQmlError>
#include <QStringList>

class QQmlEngine;

// Collects every warning a QML engine reports (binding loops, undefined properties, failed
// images). The application quits with an error on the first one and every view test fails on
// any, because such warnings almost always point at a real fault in a view.
//
// Qt Quick also prints some warnings straight through Qt's message handler, past the engine (the
// delegate models, objects without a QML context). installMessageHandler() catches those too: it
// hands them to every live trap and keeps them, with the engine's own, for printedMessages().
class QmlWarningTrap : public QObject {
    Q_OBJECT
public:
    explicit QmlWarningTrap(QQmlEngine& engine, QObject* parent = nullptr);
    ~QmlWarningTrap() override;

    const QStringList& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

    // Puts the trap's handler in front of the current one, which still prints everything. Safe to
    // call again, e.g. after a test framework installed a handler of its own.
    static void installMessageHandler();
    // The QML and Qt Quick warnings printed since the last take, whichever engine (or none) they
    // came from; only while the handler is installed.
    static QStringList takePrintedMessages();
    // Whether a printed message is a QML or Qt Quick warning that counts as a fault.
    static bool isQmlWarning(QtMsgType type, const char* category, const QString& text);

signals:
    void caught(const QString& message);

private:
    void take(const QList<QQmlError>& warnings);
    void takePrinted(const QString& message);
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QQmlEngine& m_engine;
    QStringList m_messages;
};
