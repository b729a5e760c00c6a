/*
 * Opens the About dialog through its menu entry in a real main window, compares the texts shown
 * with the versions known to the test, and closes it with Escape. Items are looked up by object
 * name, so renaming one in the interface breaks the lookup here. Opening and closing are waited
 * for with a time limit, since the dialog may need the event loop to run before its state changes.
 */
#include "kelvor_version.h"
#include "tests/ui/support/main_window_fixture.h"
#include "ui/engine_setup.h"

#include <QQuickItem>
#include <QTest>

#include <boost/version.hpp>
#include <libtorrent/version.hpp>

#include <gtest/gtest.h>

namespace {

// Help ▸ About Kelvor in the main window, on the real build's version and libraries.
class AboutDialogTest : public MainWindowFixture {
protected:
    // Searches all descendants of the window and gives nullptr when no object has the name, which
    // is why the test asserts on the dialog and menu item before using them.
    QObject* find(const char* name) const { return m_window->findChild<QObject*>(QLatin1String(name)); }
    QString text(const char* name) const { return find(name)->property("text").toString(); }
};

TEST_F(AboutDialogTest, showsTheVersionLicenceAndLibrariesAndClosesOnEscape)
{
    setUpKelvorEngine(m_engine);
    ASSERT_TRUE(showWindow());
    QObject* dialog = find("aboutDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->property("opened").toBool());

    QObject* item = find("aboutMenuItem");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("text").toString(), QStringLiteral("About Kelvor"));
    // Triggering the menu item's action runs what the entry does without having to open the menu
    // or aim a click.
    auto* action = item->property("action").value<QObject*>();
    ASSERT_NE(action, nullptr);
    QMetaObject::invokeMethod(action, "trigger");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 5000));

    // The two string literals are joined at compile time, so KELVOR_VERSION has to be a string
    // literal itself.
    EXPECT_EQ(text("aboutVersion"), QStringLiteral("Version " KELVOR_VERSION));
    EXPECT_TRUE(text("aboutLicense").contains(QStringLiteral("(GPL-3.0-or-later)"))) << text("aboutLicense").toStdString();
    // The versions of the libraries as loaded, one a line, libtorrent and Qt first.
    const QStringList libraries = text("aboutLibraries").split(QLatin1Char('\n'));
    // Fatal on purpose: the indexed reads that follow need these lines to exist.
    ASSERT_GE(libraries.size(), 3);
    EXPECT_EQ(libraries[0], QStringLiteral("libtorrent %1.%2.%3")
                                .arg(lt::version_major).arg(lt::version_minor).arg(lt::version_tiny));
    EXPECT_EQ(libraries[1], QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())));
    // BOOST_VERSION packs three numbers into one: 108300 gives 1, then 1083 % 1000 = 83, then 0,
    // so "Boost 1.83.0". Its position in the list is left open.
    EXPECT_TRUE(libraries.contains(QStringLiteral("Boost %1.%2.%3")
                                       .arg(BOOST_VERSION / 100000).arg(BOOST_VERSION / 100 % 1000).arg(BOOST_VERSION % 100)))
        << libraries.join(QLatin1Char(',')).toStdString();

    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    // Waits on visible rather than opened, because a popup stays visible until any closing
    // transition has finished.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 5000));
}

} // namespace
