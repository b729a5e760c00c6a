// The network settings as preferences: refused values change nothing and say why, accepted ones
// reach the running engine at once and are kept for the next start, and the proxy password never
// reaches the preferences file; a proxy that does not answer is said in the status bar.
#include "model/store/network_preferences.h"
#include "tests/store/store_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/socks_proxy.h"

#include <QFile>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kelvor::test;

namespace {

// A loopback port nothing listens on now.
int freePort()
{
    // The socket only borrows a port number from the kernel; it never listens or connects.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // sin_port stays 0 from the empty braces, and binding to port 0 makes the kernel choose an
    // unused one. getsockname then overwrites address with the port that was chosen.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    // The kernel stores the port in network byte order; ntohs gives the plain number that the
    // setting and the status sentence use.
    return ntohs(address.sin_port);
}

} // namespace

TEST(NetworkPreferencesValues, refusedValuesSayWhy)
{
    struct Case {
        const char* key;
        QVariant value;
        const char* problem;
    };
    // 0 and 65536 lie just outside the range on either side. The text "6881x" must be refused as a
    // whole, not read as 6881 up to the first letter.
    const Case cases[] = {
        {"port", 0, "Enter a port between 1 and 65535."},
        {"port", 65536, "Enter a port between 1 and 65535."},
        {"port", QStringLiteral("6881x"), "Enter a port between 1 and 65535."},
        {"globalPeers", -3, "Enter a number between 1 and 65535."},
        {"encryption", QStringLiteral("sometimes"), "Choose one of the offered settings."},
        {"interface", QStringLiteral("tun0,eth0"), "Enter a name without spaces or commas."},
        {"proxyHost", QStringLiteral("proxy\nhost"), "Enter a name without spaces or commas."},
        {"dht", QStringLiteral("maybe"), "Choose on or off."},
        {"noSuchSetting", 1, "Kelvor has no network setting named “noSuchSetting”."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QString problem;
        EXPECT_FALSE(NetworkPreferences::checked(QString::fromLatin1(c.key), c.value, &problem));
        // Some sentences hold curly quotes, so they are read as UTF-8; the keys above are plain
        // ASCII, for which Latin-1 is enough.
        EXPECT_EQ(problem, QString::fromUtf8(c.problem));
    }
    QString problem;
    // Spaces around a name are trimmed before it is judged, so "  tun0 " is accepted as "tun0".
    EXPECT_EQ(NetworkPreferences::checked("interface", QStringLiteral("  tun0 "), &problem), QVariant("tun0"));
    // The text "false" turns into the boolean false, which is an accepted result and must stay
    // distinct from a refusal.
    EXPECT_EQ(NetworkPreferences::checked("dht", QStringLiteral("false"), &problem), QVariant(false));
}

TEST(NetworkPreferencesValues, theDefaultsAreTheEnginesOwn)
{
    // A default changed on one side only, in the preferences or in the engine's settings, makes
    // this comparison fail.
    EXPECT_EQ(NetworkPreferences::settingsFrom(NetworkPreferences::defaults(), {}), kelvor::engine::NetworkSettings{});
}

TEST_F(StoreTest, networkChangesReachTheEngineAtOnceAndAreKeptButNotThePassword)
{
    // Chosen once for both stores below: the second one must listen on the same port without being
    // told it again.
    const int port = freePort();
    {
        // This store lives only inside the block, so it is gone before the file is read and before
        // the second store is made.
        auto store = makeStore();
        NetworkPreferences* network = store->network();
        ASSERT_TRUE(startStore(*store));
        const QVariantMap before = network->values();
        EXPECT_FALSE(network->setValue("port", 0));
        EXPECT_EQ(network->problem(), "Enter a port between 1 and 65535.");
        // The whole map is compared, so a refused port may not disturb any other setting either.
        EXPECT_EQ(network->values(), before);

        ASSERT_TRUE(network->setValue("randomPort", false));
        ASSERT_TRUE(network->setValue("port", port));
        // An accepted value also clears the sentence left by the refused port 0.
        EXPECT_TRUE(network->problem().isEmpty());
        const QString listening = QStringLiteral("Listening on port %1").arg(port);
        // setValue returns without waiting for the socket, so the state is polled. The second
        // lambda supplies the text to show if the wait runs out.
        ASSERT_TRUE(eventually([&] { return store->networkState() == listening; },
                               [&] { return store->networkState().toStdString(); }));
        ASSERT_TRUE(network->setValue("proxyUser", "ada"));
        // The password has a setter of its own and does not pass through setValue like the user
        // name does.
        network->setProxyPassword("hunter2 secret");
        EXPECT_TRUE(network->hasProxyPassword());
        ASSERT_TRUE(finish(store->stop()));
    }
    EXPECT_EQ(settingsOnDisk()->value("network/port").toInt(), port);
    EXPECT_EQ(settingsOnDisk()->value("network/proxyUser").toString(), "ada");
    // The raw bytes are searched instead of a key, so the password would be found under whatever
    // name it was written. Its first word alone is looked for, which still matches if the space
    // were stored in an escaped form.
    QFile file(settingsOnDisk()->fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("hunter2"));
    {
        auto store = makeStore();
        // The kept values are there as soon as the store is made, before it starts.
        EXPECT_EQ(store->network()->values().value("port").toInt(), port);
        EXPECT_FALSE(store->network()->hasProxyPassword());
        ASSERT_TRUE(startStore(*store));
        // No setting is changed in this block, so the port can only have come from the preferences
        // file.
        const QString listening = QStringLiteral("Listening on port %1").arg(port);
        ASSERT_TRUE(eventually([&] { return store->networkState() == listening; },
                               [&] { return store->networkState().toStdString(); }));
        ASSERT_TRUE(finish(store->stop()));
    }
}

TEST_F(StoreTest, anIpFilterFileIsReadOffTheMainThreadAndItsCountsAreShown)
{
    const QString path = home() + "/level1.p2p";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Range one:1.2.3.0-1.2.3.255\nnot a rule\n10.0.0.0/8\n2001:db8::/32\n");
    file.close();

    auto store = makeStore();
    NetworkPreferences* network = store->network();
    EXPECT_TRUE(network->ipFilterState().isEmpty());
    ASSERT_TRUE(startStore(*store));
    ASSERT_TRUE(network->setValue("ipFilterPath", path));
    // The flag must already be up when setValue returns, since the counts arrive later through the
    // event loop.
    EXPECT_TRUE(network->ipFilterLoading());
    const QString read = "3 address ranges banned from “level1.p2p”. Lines not understood: 1 (the first is line 2).";
    ASSERT_TRUE(eventually([&] { return network->ipFilterState() == read; },
                           [&] { return network->ipFilterState().toStdString(); }));
    EXPECT_FALSE(network->ipFilterLoading());

    // A path that leads nowhere is still an accepted value; the failure shows up later in the
    // filter's state, which names the file without its folder.
    ASSERT_TRUE(network->setValue("ipFilterPath", home() + "/missing.dat"));
    ASSERT_TRUE(eventually(
        [&] { return network->ipFilterState() == "“missing.dat” cannot be used: the file could not be opened."; },
        [&] { return network->ipFilterState().toStdString(); }));
    // Clearing the path needs no reading, so the state is expected to be empty at once, without a
    // wait.
    ASSERT_TRUE(network->setValue("ipFilterPath", ""));
    EXPECT_TRUE(network->ipFilterState().isEmpty());
    ASSERT_TRUE(finish(store->stop()));
}

TEST_F(StoreTest, aProxyThatCannotBeReachedIsSaidInTheStatusBar)
{
    if (!programAvailable(SocksProxy::program))
        GTEST_SKIP() << "microsocks is not installed (scripts/bootstrap installs it)";
    auto proxy = std::make_unique<SocksProxy>(home().toStdString(), "kelvor", "pw");
    auto store = makeStore();
    NetworkPreferences* network = store->network();
    ASSERT_TRUE(startStore(*store));
    for (const auto& [key, value] : std::vector<std::pair<QString, QVariant>>{{"proxyKind", "socks5"},
                                                                           {"proxyHost", "127.0.0.1"},
                                                                           {"proxyPort", proxy->port()},
                                                                           {"proxyOnly", true}})
        ASSERT_TRUE(network->setValue(key, value)) << key.toStdString();

    // Gone: said within a few seconds, with the system's reason.
    const QString gone = QStringLiteral("The proxy 127.0.0.1:%1 cannot be reached (Connection refused); nothing goes around it.")
                             .arg(proxy->port());
    proxy->stop();
    ASSERT_TRUE(eventually([&] { return store->networkState() == gone; },
                           [&] { return store->networkState().toStdString(); }, 20'000));

    // One that answers: the sentence goes (with nothing let in around the proxy, no listening
    // port is said either).
    proxy = std::make_unique<SocksProxy>(home().toStdString(), "kelvor", "pw");
    // The new proxy may listen on another port, so the setting has to follow it; the kind, host
    // and proxyOnly set above still hold.
    ASSERT_TRUE(network->setValue("proxyPort", proxy->port()));
    ASSERT_TRUE(eventually([&] { return !store->networkState().contains("proxy"); },
                           [&] { return store->networkState().toStdString(); }));
    // A failure worded without "proxy" would get past the wait above, so "cannot" is looked for as
    // well.
    EXPECT_FALSE(store->networkState().contains("cannot"));
    ASSERT_TRUE(finish(store->stop()));
}
