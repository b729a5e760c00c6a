/*
 * Builds the QML main window over the store held beside it, drives it into a requested state and
 * reports whether it got there. open() does the work in a fixed order: it fills the store, creates
 * and shows the window, opens the panel the state calls for, then leaves settle() to poll until
 * the sign of that state is up. The lookups read the root object that open() made, so before it
 * they find nothing. Failures come back as an AssertionResult that carries the last value seen,
 * for the test to assert on.
 */
#include "tests/ui/accessibility/main_window_stage.h"

#include "ui/engine_setup.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>

// A statically linked QML module needs this reference to its plugin class; without it the linker
// may drop the plugin and the module's import fails at run time.
Q_IMPORT_QML_PLUGIN(org_kelvor_KelvorPlugin)

const QString selectedTransferID = QString(40, QLatin1Char('b'));

std::string stateName(WindowState state)
{
    // The words also serve as gtest parameter names, so they have to be unique and made of
    // letters, digits or underscores. Having no default case lets the compiler warn about a state
    // that is added to the enum and missed here.
    switch (state) {
    case WindowState::starting: return "starting";
    case WindowState::empty: return "empty";
    case WindowState::list: return "list";
    case WindowState::search: return "search";
    case WindowState::addSheet: return "addSheet";
    case WindowState::fileSelection: return "fileSelection";
    case WindowState::speedLimits: return "speedLimits";
    }
    return "unknown";
}

// gtest finds this by argument-dependent lookup, so it has to stay in the enum's own namespace.
void PrintTo(WindowState state, std::ostream* out)
{
    *out << stateName(state);
}

namespace {

testing::AssertionResult eventually(const std::function<bool()>& condition, const std::function<std::string()>& describe)
{
    // qWaitFor keeps handling events between its checks, which is what lets the window make
    // progress. describe() runs only after the timeout, so the message gives the state at the end
    // of the wait.
    if (QTest::qWaitFor(condition, 10000))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "gave up waiting; last seen: " << describe();
}

std::string shown(const QObject* object, const char* property)
{
    // A missing object reads "absent", while a missing property reads as its name with nothing
    // after the equals sign.
    if (!object)
        return "absent";
    return std::string(property) + "=" + object->property(property).toString().toStdString();
}

// The fixture transfers, with the second half of "Field Recordings" in a folder of its own, so
// that the file selection shows folder rows as well as file rows.
QByteArray transfersWithAFolder()
{
    QFile file(testFixturePath(QStringLiteral("transfers")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray torrents = document.value(QStringLiteral("torrents")).toArray();
    for (qsizetype t = 0; t < torrents.size(); ++t) {
        QJsonObject torrent = torrents.at(t).toObject();
        if (torrent.value(QStringLiteral("id")).toString() != selectedTransferID)
            continue;
        QJsonArray files = torrent.value(QStringLiteral("files")).toArray();
        // Of twelve files, indexes 0 to 5 stay and 6 to 11 move, each from "Field Recordings/x" to
        // "Field Recordings/Disc 2/x". With an odd count the extra file moves too.
        for (qsizetype f = files.size() / 2; f < files.size(); ++f) {
            QJsonObject entry = files.at(f).toObject();
            QString name = entry.value(QStringLiteral("name")).toString();
            name.replace(QStringLiteral("Field Recordings/"), QStringLiteral("Field Recordings/Disc 2/"));
            entry.insert(QStringLiteral("name"), name);
            files.replace(f, entry);
        }
        // Qt's JSON getters return copies, so a change has to be put back at every level: entry
        // into files, files into torrent, torrent into torrents, torrents into document. Skipping
        // one loses the edit silently.
        torrent.insert(QStringLiteral("files"), files);
        torrents.replace(t, torrent);
    }
    document.insert(QStringLiteral("torrents"), torrents);
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

}   // namespace

MainWindowStage::MainWindowStage()
    : m_trap(m_engine)
{
    setUpKelvorEngine(m_engine);
}

MainWindowStage::~MainWindowStage()
{
    // The window goes before the store it shows.
    m_root.reset();
}

QQuickWindow* MainWindowStage::window() const
{
    // Null before open() and also when the root object is not a window; open() relies on this to
    // detect a failed load.
    return qobject_cast<QQuickWindow*>(m_root.get());
}

QQuickItem* MainWindowStage::item(const QString& name) const
{
    // Follows QObject parents, so list rows are not found here; items() is for those.
    return m_root ? m_root->findChild<QQuickItem*>(name) : nullptr;
}

QList<QQuickItem*> MainWindowStage::items(const QString& name) const
{
    // Rows made by a list have no object parent: the scene's item tree holds them.
    QList<QQuickItem*> found;
    // A std::function, so that the lambda can call itself by name. Parents come before their
    // children, and hidden items are included.
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->objectName() == name)
            found.append(item);
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    if (window())
        walk(window()->contentItem());
    return found;
}

testing::AssertionResult MainWindowStage::open(WindowState state, QSize size, const QString& fixture, const QString& selected)
{
    // The store is filled before the window exists, so its first bindings already see the final
    // data. The starting state leaves the store untouched, and the empty state makes it ready
    // without any transfers.
    if (state != WindowState::starting) {
        const auto apply = [&] {
            return fixture.isEmpty() ? m_store.testApplyDocument(transfersWithAFolder()) : m_store.testApplyFixture(fixture);
        };
        if (state != WindowState::empty && !apply())
            return testing::AssertionFailure() << "the fixture transfers do not decode";
        m_store.testSetReady(true, false, QStringLiteral("Connected"));
    }
    if (state != WindowState::starting && state != WindowState::empty)
        m_store.setSelectedID(selected.isEmpty() ? selectedTransferID : selected);

    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/org/kelvor/Kelvor/MainWindow.qml")));
    // The properties are set before creation completes, so the store is there for the first
    // bindings. The result is null when the QML has errors, and m_root owns it otherwise.
    m_root.reset(component.createWithInitialProperties({
        {QStringLiteral("store"), QVariant::fromValue<QObject*>(&m_store)},
        {QStringLiteral("width"), size.width()},
        {QStringLiteral("height"), size.height()},
    }));
    if (!window())
        return testing::AssertionFailure() << "the main window did not load: " << component.errorString().toStdString();
    window()->show();
    if (!QTest::qWaitForWindowExposed(window(), 10000))
        return testing::AssertionFailure() << "the main window was never exposed";

    QObject* content = m_root->property("content").value<QObject*>();
    switch (state) {
    case WindowState::search:
        // An untyped parameter of a QML function is a QVariant; with another argument type the
        // call would not find the method.
        QMetaObject::invokeMethod(content, "setShowSearch", Q_ARG(QVariant, true));
        content->setProperty("query", QStringLiteral("no such transfer"));
        break;
    case WindowState::addSheet:
        m_store.setShowAddSheet(true);
        break;
    case WindowState::fileSelection:
        content->setProperty("showFiles", true);
        break;
    case WindowState::speedLimits:
        content->setProperty("showLimits", true);
        break;
    // The starting, empty and list states follow from the store alone and need no panel.
    default:
        break;
    }
    if (testing::AssertionResult settled = settle(state); !settled)
        return settled;
    // Layouts place their items when the window is next polished; sizes are final only then.
    if (!QQuickTest::qWaitForPolish(window(), 10000))
        return testing::AssertionFailure() << "the window's layouts never settled";
    return testing::AssertionSuccess();
}

testing::AssertionResult MainWindowStage::settle(WindowState state)
{
    // Looks the item up again at each poll, since it may not exist when the wait begins. The name
    // is captured by value because the inner lambda outlives this call.
    const auto visibleItem = [this](const QString& name) {
        return [this, name] {
            const QQuickItem* found = item(name);
            return found && found->isVisible();
        };
    };
    const auto describeItem = [this](const QString& name) {
        return [this, name] { return name.toStdString() + " " + shown(item(name), "visible"); };
    };
    // A popup is a QObject and not an item, so item() cannot find it. "opened" turns true only
    // once the enter transition is over, later than "visible".
    const auto openedPopup = [this](const QString& name) {
        return [this, name] {
            const QObject* popup = m_root->findChild<QObject*>(name);
            return popup && popup->property("opened").toBool();
        };
    };
    const auto describePopup = [this](const QString& name) {
        return [this, name] { return name.toStdString() + " " + shown(m_root->findChild<QObject*>(name), "opened"); };
    };
    switch (state) {
    case WindowState::starting:
        return eventually(visibleItem("startingPlaceholder"), describeItem("startingPlaceholder"));
    case WindowState::empty:
        return eventually(visibleItem("emptyPlaceholder"), describeItem("emptyPlaceholder"));
    case WindowState::list:
        return eventually(visibleItem("detailShelf"), describeItem("detailShelf"));
    case WindowState::search:
        // The field shows that the search is open, the button that the query has been applied.
        return eventually([=] { return visibleItem("searchField")() && visibleItem("showAllButton")(); },
                          [=] { return describeItem("searchField")() + ", " + describeItem("showAllButton")(); });
    case WindowState::addSheet:
        return eventually(openedPopup("addTransferView"), describePopup("addTransferView"));
    case WindowState::fileSelection:
        // The list can be visible before it has rows, so a row count above zero is required too.
        return eventually([this] {
            const QQuickItem* list = item(QStringLiteral("fileList"));
            return list && list->isVisible() && list->property("count").toInt() > 0;
        }, [this] { return "fileList " + shown(item(QStringLiteral("fileList")), "count"); });
    case WindowState::speedLimits:
        // Two waits in turn, each with its own time limit: first the popup, then the view inside
        // it.
        if (testing::AssertionResult opened = eventually(openedPopup("limitsPopup"), describePopup("limitsPopup")); !opened)
            return opened;
        return eventually(visibleItem("speedLimitsView"), describeItem("speedLimitsView"));
    }
    return testing::AssertionFailure() << "unknown state";
}
