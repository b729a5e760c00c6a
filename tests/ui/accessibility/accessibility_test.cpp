// The views as a screen reader sees them: the in-process accessibility tree of the real main
// window, walked in the states a user meets, under a real accessibility bridge.
#include "tests/ui/accessibility/main_window_stage.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

namespace {

struct Node {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QAccessible::State state;
    QObject* object = nullptr;
    // The names of the enclosing nodes, outermost first.
    QStringList ancestors;
    QAccessible::Role parentRole = QAccessible::NoRole;
};

QString roleName(QAccessible::Role role)
{
    const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(role);
}

void walk(QAccessibleInterface* node, QStringList ancestors, QAccessible::Role parentRole,
          QSet<QAccessibleInterface*>& seen, std::vector<Node>& out)
{
    if (!node || !node->isValid() || seen.contains(node))
        return;
    seen.insert(node);
    out.push_back({node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description),
                   node->state(), node->object(), ancestors, parentRole});
    ancestors.append(out.back().name);
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), ancestors, node->role(), seen, out);
}

std::vector<Node> accessibleTree(QQuickWindow* window)
{
    std::vector<Node> nodes;
    QSet<QAccessibleInterface*> seen;
    walk(QAccessible::queryAccessibleInterface(window), {}, QAccessible::NoRole, seen, nodes);
    return nodes;
}

std::string describe(const std::vector<Node>& nodes)
{
    std::ostringstream out;
    for (const Node& node : nodes) {
        out << std::string(2 * node.ancestors.size(), ' ') << roleName(node.role).toStdString() << " \""
            << node.name.toStdString() << "\"";
        if (!node.description.isEmpty())
            out << " (" << node.description.toStdString() << ")";
        if (node.state.invisible)
            out << " invisible";
        if (node.state.selected)
            out << " selected";
        out << "  [" << (node.object ? node.object->metaObject()->className() : "-") << "]\n";
    }
    return out.str();
}

// Whether a node comes from the application's icon, which is decoration only.
bool isApplicationIcon(const QObject* object)
{
    if (!object)
        return false;
    if (QString::fromLatin1(object->metaObject()->className()).startsWith(QLatin1String("KelvorIcon")))
        return true;
    return object->property("source").toUrl().scheme() == QLatin1String("image")
        && object->property("source").toUrl().host() == QLatin1String("appicon");
}

// A label a user must find: the node's role and name, where it lies and what else it says.
struct Required {
    // Any of these roles. Qt 6.4 gives a checkable button the check box role and replaces a role
    // set on a control (a link-style button) with the control's own, so both are accepted there.
    QList<QAccessible::Role> roles;
    QString name;
    QString description = {};
    // The name of an enclosing node, when the name alone is not unique (each row has "Progress").
    QString within = {};
    bool selected = false;
    // How many such nodes there are at least (the toolbar and the sheet both have "Add transfer").
    int count = 1;
};

const QList<QAccessible::Role> button = {QAccessible::Button};
const QList<QAccessible::Role> toggle = {QAccessible::Button, QAccessible::CheckBox};
const QList<QAccessible::Role> link = {QAccessible::Link, QAccessible::Button};
const QList<QAccessible::Role> menu = {QAccessible::MenuItem, QAccessible::MenuBar};

// In every state: the menus by their words, without the mnemonic's "&".
std::vector<Required> menuLabels()
{
    return {{menu, "File"}, {menu, "Edit"}, {menu, "Transfer"}};
}

bool matches(const Node& node, const Required& wanted)
{
    return wanted.roles.contains(node.role) && node.name == wanted.name && !node.state.invisible
        && (wanted.description.isEmpty() || node.description == wanted.description)
        && (wanted.within.isEmpty() || node.ancestors.contains(wanted.within))
        && (!wanted.selected || node.state.selected);
}

std::string describe(const Required& wanted)
{
    QStringList roles;
    for (const QAccessible::Role role : wanted.roles)
        roles.append(roleName(role));
    std::string text = roles.join(QLatin1Char('|')).toStdString() + " \"" + wanted.name.toStdString() + "\"";
    if (!wanted.description.isEmpty())
        text += " (" + wanted.description.toStdString() + ")";
    if (!wanted.within.isEmpty())
        text += " inside \"" + wanted.within.toStdString() + "\"";
    if (wanted.selected)
        text += " selected";
    if (wanted.count > 1)
        text += " " + std::to_string(wanted.count) + " times";
    return text;
}

const QString ubuntu = QStringLiteral("ubuntu-24.04.1-desktop-amd64.iso");
const QString fieldRecordings = QStringLiteral("Field Recordings");

// Present in every state with the list: the toolbar, the filters, the list, its rows, the shelf
// and the status bar.
std::vector<Required> listLabels()
{
    return {
        {button, "Add transfer"},
        {button, "Pause all transfers"},
        {button, "Search transfers"},
        {button, "Hide details"},
        {toggle, "All transfers", {}, {}, true},
        {toggle, "Downloading"},
        {toggle, "Seeding"},
        {toggle, "Paused"},
        {{QAccessible::List}, "Transfers"},
        {{QAccessible::ListItem}, fieldRecordings, {}, {}, true},
        {{QAccessible::ListItem}, ubuntu},
        {{QAccessible::ProgressBar}, "Progress", "42 percent", ubuntu},
        // Shown as "100%", but not yet complete.
        {{QAccessible::ProgressBar}, "Progress", "99 percent", fieldRecordings},
        {button, "Pause " + ubuntu, {}, ubuntu},
        {button, "Files (12)"},
        {button, "Speed limits. Download Unlimited. Upload Unlimited"},
    };
}

// What each state adds to the menus (and, from the list on, to the list's labels).
std::vector<Required> stateLabels(WindowState state)
{
    switch (state) {
    case WindowState::starting:
        return {{button, "Add transfer"}, {{QAccessible::StaticText}, "Starting Kelvor…"}};
    case WindowState::empty:
        return {{button, "Add transfer"}, {{QAccessible::StaticText}, "Ready for your first transfer"}};
    case WindowState::list:
        // The fourth row, in sight only while nothing else takes the list's room.
        return {{button, "Resume debian-12.8.0-amd64-netinst.iso"}};
    case WindowState::search:
        return {
            {{QAccessible::EditableText}, "Search transfer names"},
            {button, "Clear search"},
            {{QAccessible::StaticText}, "No transfers here"},
            {link, "Show all transfers"},
        };
    case WindowState::addSheet:
        return {
            {{QAccessible::Dialog}, "Add transfer"},
            {{QAccessible::Grouping}, "Transfer source"},
            {toggle, "Magnet link", {}, "Transfer source"},
            {toggle, "Torrent file", {}, "Transfer source"},
            {{QAccessible::EditableText}, "Magnet link"},
            {link, "Paste from clipboard"},
            {button, "Choose…"},
            {{QAccessible::ComboBox}, "When added"},
            {button, "Cancel"},
            {button, "Add transfer", {}, {}, false, 2},
        };
    case WindowState::fileSelection:
        return {
            {{QAccessible::EditableText}, "Filter files in this torrent"},
            {button, "Expand all folders"},
            {{QAccessible::List}, "Files in " + fieldRecordings},
            {{QAccessible::CheckBox}, "Download Field Recordings/01 Track.flac", {}, "Files in " + fieldRecordings},
            {{QAccessible::CheckBox}, "Download Disc 2", {}, "Files in " + fieldRecordings},
            {button, "Expand Disc 2"},
            {button, "Show 01 Track.flac in File Manager"},
            {button, "Select all"},
            {button, "Clear all"},
        };
    case WindowState::speedLimits:
        return {
            {toggle, "Limit download speed"},
            {toggle, "Limit upload speed"},
            {{QAccessible::EditableText}, "Download speed limit"},
            {{QAccessible::ComboBox}, "Download speed unit"},
            {{QAccessible::EditableText}, "Upload speed limit"},
            {{QAccessible::ComboBox}, "Upload speed unit"},
            {link, "Disable limits"},
            {button, "Done"},
        };
    }
    return {};
}

bool showsTheList(WindowState state)
{
    return state != WindowState::starting && state != WindowState::empty && state != WindowState::search;
}

std::vector<Required> requiredLabels(WindowState state)
{
    std::vector<Required> labels = menuLabels();
    if (showsTheList(state)) {
        const std::vector<Required> list = listLabels();
        labels.insert(labels.end(), list.begin(), list.end());
    }
    const std::vector<Required> more = stateLabels(state);
    labels.insert(labels.end(), more.begin(), more.end());
    return labels;
}

// The roles a screen reader announces by name: without one the user hears only "button".
const QSet<QAccessible::Role> namedRoles = {
    QAccessible::Button, QAccessible::CheckBox, QAccessible::EditableText, QAccessible::ComboBox,
    QAccessible::List, QAccessible::ListItem, QAccessible::ProgressBar, QAccessible::Link,
};

class AccessibilityTest : public testing::TestWithParam<WindowState> {
protected:
    MainWindowStage m_stage;
};

TEST_P(AccessibilityTest, everyControlHasANameAndTheLabelsArePresent)
{
    ASSERT_TRUE(m_stage.open(GetParam()));
    const std::vector<Node> nodes = accessibleTree(m_stage.window());

    for (const Node& node : nodes) {
        if (node.state.invisible)
            continue;
        // A combo box shows its current entry in a read-only field of its own; the combo box's
        // name and value are what is spoken.
        const bool comboBoxField = node.role == QAccessible::EditableText && node.parentRole == QAccessible::ComboBox;
        if (namedRoles.contains(node.role) && !comboBoxField) {
            EXPECT_FALSE(node.name.trimmed().isEmpty())
                << roleName(node.role).toStdString() << " without a name, inside \""
                << node.ancestors.join("\" > \"").toStdString() << "\"";
        }
        EXPECT_FALSE(isApplicationIcon(node.object)) << "the application icon is in the tree, inside \""
                                                     << node.ancestors.join("\" > \"").toStdString() << "\"";
    }
    if (GetParam() == WindowState::starting || GetParam() == WindowState::empty) {
        // The placeholders show the icon, so leaving it out above was a real choice.
        const QList<QQuickItem*> items = m_stage.window()->findChildren<QQuickItem*>();
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const QQuickItem* item) {
            return isApplicationIcon(item) && item->isVisible();
        })) << "no application icon on show";
    }
    for (const Required& wanted : requiredLabels(GetParam())) {
        const auto found = std::count_if(nodes.begin(), nodes.end(), [&](const Node& node) { return matches(node, wanted); });
        EXPECT_GE(found, wanted.count) << "missing: " << describe(wanted);
    }
    if (showsTheList(GetParam())) {
        // Only the selected transfer's row says it is selected.
        for (const Node& node : nodes) {
            if (node.role == QAccessible::ListItem && node.ancestors.contains("Transfers")) {
                EXPECT_EQ(node.state.selected, node.name == fieldRecordings) << node.name.toStdString();
            }
        }
    }
    EXPECT_EQ(m_stage.warnings().join("\n").toStdString(), "");
    if (HasFailure())
        std::cerr << "The accessibility tree in state " << stateName(GetParam()) << ":\n" << describe(nodes);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, AccessibilityTest,
                         testing::Values(WindowState::starting, WindowState::empty, WindowState::list, WindowState::search,
                                         WindowState::addSheet, WindowState::fileSelection, WindowState::speedLimits),
                         [](const testing::TestParamInfo<WindowState>& info) { return stateName(info.param); });

// The same tree as a screen reader in another process reads it: over the accessibility bus.
class AccessibilityBus {
public:
    explicit AccessibilityBus(const QString& address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("screen reader")))
    {
    }
    ~AccessibilityBus() { QDBusConnection::disconnectFromBus(QStringLiteral("screen reader")); }

    bool isConnected() const { return m_bus.isConnected(); }

    // The application reached through the registry by its name, as (bus name, object path).
    std::optional<std::pair<QString, QString>> application(const QString& name)
    {
        for (const auto& [service, path] : children(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root"))) {
            if (text(service, path, QStringLiteral("Name")) == name)
                return std::make_pair(service, path);
        }
        return std::nullopt;
    }

    QList<std::pair<QString, QString>> children(const QString& service, const QString& path)
    {
        const QDBusMessage reply = call(QDBusMessage::createMethodCall(service, path, QStringLiteral("org.a11y.atspi.Accessible"),
                                                                       QStringLiteral("GetChildren")));
        QList<std::pair<QString, QString>> found;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return found;
        const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString childService;
            QDBusObjectPath childPath;
            list.beginStructure();
            list >> childService >> childPath;
            list.endStructure();
            found.append({childService, childPath.path()});
        }
        list.endArray();
        return found;
    }

    QString text(const QString& service, const QString& path, const QString& property)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                              QStringLiteral("Get"));
        message.setArguments({QStringLiteral("org.a11y.atspi.Accessible"), property});
        const QDBusMessage reply = call(message);
        return reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
    }

    QString roleName(const QString& service, const QString& path)
    {
        const QDBusMessage reply = call(QDBusMessage::createMethodCall(service, path, QStringLiteral("org.a11y.atspi.Accessible"),
                                                                       QStringLiteral("GetRoleName")));
        return reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
    }

private:
    // Never blocking: the application answering is this very process, which must keep running
    // its event loop meanwhile.
    QDBusMessage call(const QDBusMessage& message)
    {
        QDBusPendingCall pending = m_bus.asyncCall(message, 5000);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 10000))
            return message.createErrorReply(QDBusError::Timeout, QStringLiteral("no answer to ") + message.member());
        return pending.reply();
    }

    QDBusConnection m_bus;
};

TEST(AccessibilityBusTest, theNamesReachAScreenReaderInAnotherProcess)
{
    MainWindowStage stage;
    ASSERT_TRUE(stage.open(WindowState::list));
    const QDBusMessage address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    ASSERT_EQ(address.type(), QDBusMessage::ReplyMessage) << address.errorMessage().toStdString();
    AccessibilityBus bus(address.arguments().constFirst().toString());
    ASSERT_TRUE(bus.isConnected());
    const std::optional<std::pair<QString, QString>> application = bus.application(QStringLiteral("Kelvor"));
    ASSERT_TRUE(application) << "no application named Kelvor in the registry";

    // Breadth first, as far as the rows of the list.
    QSet<std::pair<QString, QString>> seen;   // (role name, name)
    QList<std::pair<QString, QString>> queue = {*application};
    for (qsizetype next = 0; next < queue.size() && next < 2000; ++next) {
        const auto& [service, path] = queue.at(next);
        seen.insert({bus.roleName(service, path), bus.text(service, path, QStringLiteral("Name"))});
        queue.append(bus.children(service, path));
    }
    const QList<std::pair<QString, QString>> wanted = {
        {"frame", "Kelvor"},
        {"push button", "Add transfer"},
        {"list", "Transfers"},
        {"list item", "Field Recordings"},
        {"progress bar", "Progress"},
        {"push button", "Speed limits. Download Unlimited. Upload Unlimited"},
    };
    for (const auto& [role, name] : wanted)
        EXPECT_TRUE(seen.contains({role, name})) << "not on the bus: " << role.toStdString() << " \"" << name.toStdString() << "\"";
    if (HasFailure()) {
        for (const auto& [role, name] : seen)
            std::cerr << role.toStdString() << " \"" << name.toStdString() << "\"\n";
    }
}

}   // namespace
