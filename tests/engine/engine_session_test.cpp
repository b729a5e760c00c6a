/*
 * Takes whole engines through creation, use and shutdown on a state directory, covering its path
 * and folder modes, the session settings, the lock and leftover temporaries. Tests that just need
 * a running engine use the fixture's openEngine and closeEngine; those that look at a refusal, a
 * path or destruction call KLVTorrentEngine::create themselves. The settings tests write, close
 * the engine and open another on the same directory, in that order, because a directory admits one
 * engine at a time.
 */
#include "engine/atomic_file.h"
#include "engine/torrent_engine.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_test_fixture.h"
#include "tests/support/engine_waits.h"

#include <libtorrent/settings_pack.hpp>

#include <gtest/gtest.h>

#include <filesystem>

using namespace kelvor::test;

namespace {

constexpr const char* kStopped = "The torrent engine has stopped.";

} // namespace

using EngineSessionTest = EngineTest;

TEST_F(EngineSessionTest, storesAStandardizedAbsolutePathAndRefusesARelativeOne)
{
    // With x present, the unstandardized spelling would also resolve on disk, so it is the stored
    // string that shows the path was rewritten: "/x/../nested//state/" becomes "/nested/state".
    std::filesystem::create_directories(stateDirectory() + "/x");
    EngineError error;
    auto engine = KLVTorrentEngine::create(stateDirectory() + "/x/../nested//state/", &error);
    ASSERT_TRUE(engine) << error;
    EXPECT_EQ(engine->stateDirectory(), stateDirectory() + "/nested/state");
    engine->shutdown();

    // The process id keeps runs that share a working directory from meeting each other's folder,
    // which would upset the check below that nothing was created.
    const std::string relative = "kelvor-relative-state-" + std::to_string(::getpid());
    EXPECT_FALSE(KLVTorrentEngine::create(relative, &error));
    EXPECT_EQ(error.domain, kEngineDomain);
    EXPECT_EQ(error.code, EngineErrorCode::RelativeStateDirectory);
    EXPECT_EQ(error.description, "The session storage location must be an absolute path.");
    EXPECT_FALSE(fileExists(relative)); // nothing created
}

TEST_F(EngineSessionTest, startsInAnEmptyFolderWithPrivateFoldersAndNoMessage)
{
    // None of these three levels exists yet, so the engine has to create the parents as well as
    // its own folder and "torrents" inside it. The umask of 0 leaves the modes entirely to the
    // engine.
    const std::string nested = stateDirectory() + "/new/parent/state";
    const mode_t previous = ::umask(0);
    EngineError error;
    auto engine = KLVTorrentEngine::create(nested, &error);
    ::umask(previous);
    ASSERT_TRUE(engine) << error;
    for (const std::string& folder : {stateDirectory() + "/new", stateDirectory() + "/new/parent", nested,
                                      nested + "/torrents"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(fileMode(folder), 0700u);
    }
    const nlohmann::json snapshot = snapshotOf(*engine);
    EXPECT_EQ(snapshot["torrents"], nlohmann::json::array());
    EXPECT_EQ(snapshot["downloadRate"], 0);
    EXPECT_EQ(snapshot["uploadRate"], 0);
    EXPECT_EQ(snapshot["dhtNodes"], 0);
    EXPECT_EQ(snapshot["listening"], true);
    // A first start without saved settings is normal and reports nothing, unlike a start that
    // finds an unreadable session.dat.
    EXPECT_FALSE(snapshot.contains("error")) << snapshot.dump();
    engine->shutdown();
}

TEST_F(EngineSessionTest, runsOfflineOnLoopbackOnly)
{
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    const lt::settings_pack settings = engine->sessionForTesting()->get_settings();
    // Port 0 lets the system pick a free port, so engines running side by side do not compete for
    // one.
    EXPECT_EQ(settings.get_str(lt::settings_pack::listen_interfaces), "127.0.0.1:0");
    EXPECT_EQ(settings.get_str(lt::settings_pack::outgoing_interfaces), "127.0.0.1");
    for (const int name : {lt::settings_pack::enable_dht, lt::settings_pack::enable_lsd,
                           lt::settings_pack::enable_upnp, lt::settings_pack::enable_natpmp})
        EXPECT_FALSE(settings.get_bool(name)) << name;
    EXPECT_TRUE(settings.get_bool(lt::settings_pack::allow_multiple_connections_per_ip));
    EXPECT_EQ(settings.get_int(lt::settings_pack::connections_limit), 200);
}

TEST_F(EngineSessionTest, garbageSessionDataStartsWithDefaultsAndSaysSo)
{
    // The file has to be in place before the engine opens, since the settings are restored at
    // start. Bad content costs the saved settings but does not stop the engine from starting.
    writeFile(stateDirectory() + "/session.dat", "not a session");
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    const nlohmann::json snapshot = snapshotOf(*engine);
    EXPECT_EQ(snapshot.value("error", ""), "Session settings could not be restored. Default settings are in use.");
    // The next settings write replaces the bad file with one libtorrent reads.
    EngineError error;
    ASSERT_TRUE(engine->writeSessionSettings(&error)) << error;
    closeEngine(engine);
    engine = openEngine();
    ASSERT_TRUE(engine);
    EXPECT_FALSE(snapshotOf(*engine).contains("error"));
}

TEST_F(EngineSessionTest, rateLimitsOfOneRunAreInForceWhenTheNextStarts)
{
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    lt::settings_pack limits;
    limits.set_int(lt::settings_pack::download_rate_limit, 250'000);
    limits.set_int(lt::settings_pack::upload_rate_limit, 50'000);
    // The limits go straight to the libtorrent session, past the engine's own methods, so
    // writeSessionSettings has to take them from the live session for the next run to see them.
    engine->sessionForTesting()->apply_settings(limits);
    EngineError error;
    ASSERT_TRUE(engine->writeSessionSettings(&error)) << error;
    closeEngine(engine);

    engine = openEngine();
    ASSERT_TRUE(engine);
    const lt::settings_pack settings = engine->sessionForTesting()->get_settings();
    EXPECT_EQ(settings.get_int(lt::settings_pack::download_rate_limit), 250'000);
    // The snapshot must agree with libtorrent's settings, so the limits shown to the user are the
    // restored ones and not defaults.
    const nlohmann::json snapshot = snapshotOf(*engine);
    EXPECT_EQ(snapshot["downloadLimit"], 250'000);
    EXPECT_EQ(snapshot["uploadLimit"], 50'000);
}

TEST_F(EngineSessionTest, anOrderlySaveWithoutTransfersSucceedsAndWritesItsFiles)
{
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    EngineError error;
    ASSERT_TRUE(engine->saveSession(&error)) << error;
    // An empty library still gets a full manifest, with an empty list and a version, so a saved
    // library without transfers differs from one that was never saved.
    EXPECT_EQ(state().readManifest(), (nlohmann::json{{"torrents", nlohmann::json::array()}, {"version", 1}}));
    EXPECT_TRUE(fileExists(stateDirectory() + "/session.dat"));
}

TEST_F(EngineSessionTest, afterShutdownEveryOperationFailsWithCode3)
{
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    engine->shutdown();
    // Shutdown ends the libtorrent session but not the engine object, so the pointer stays good
    // for the calls below. Code that uses the session after this point would get null.
    EXPECT_EQ(engine->sessionForTesting(), nullptr);
    engine->shutdown(); // does nothing

    // Each call is reduced to a bool so that one loop can check them all; those returning an
    // optional count as failed when it is empty. The magnet link and the id carry a well-formed
    // hash of 40 hex digits, which leaves the closed engine as the reason for the refusal.
    const std::vector<std::pair<std::string, std::function<bool(EngineError*)>>> operations = {
        {"checkOpen", [&](EngineError* e) { return engine->checkOpen(e); }},
        {"snapshotJSON", [&](EngineError* e) { return engine->snapshotJSON(e).has_value(); }},
        {"saveSession", [&](EngineError* e) { return engine->saveSession(e); }},
        {"writeSessionSettings", [&](EngineError* e) { return engine->writeSessionSettings(e); }},
        {"addMagnet", [&](EngineError* e) {
             return engine->addMagnet("magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567",
                                      downloads(), true, e).has_value();
         }},
        {"setPaused", [&](EngineError* e) {
             return engine->setPaused(true, "0123456789abcdef0123456789abcdef01234567", e);
         }},
        {"setDownloadLimit", [&](EngineError* e) { return engine->setDownloadLimit(0, 0, e); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        // A new error for each operation, so that one which fails without filling it in cannot
        // pass on the text of the one before.
        EngineError error;
        EXPECT_FALSE(operation(&error));
        EXPECT_EQ(error.domain, kEngineDomain);
        EXPECT_EQ(error.code, EngineErrorCode::Closed);
        EXPECT_EQ(error.description, kStopped);
    }
}

TEST_F(EngineSessionTest, theLockRefusesASecondEngineUntilShutdown)
{
    KLVTorrentEngine* first = openEngine();
    ASSERT_TRUE(first);
    EngineError error;
    EXPECT_FALSE(KLVTorrentEngine::create(stateDirectory(), &error));
    EXPECT_EQ(error.domain, kEngineDomain);
    EXPECT_EQ(error.code, EngineErrorCode::SessionSetup);
    EXPECT_EQ(error.description, "Another Kelvor is already using this session storage.");
    // The refused engine touched nothing of the first one's library.
    EXPECT_TRUE(first->checkOpen());

    closeEngine(first);
    auto second = KLVTorrentEngine::create(stateDirectory(), &error);
    EXPECT_TRUE(second) << error;
    second.reset(); // destruction releases the lock as well
    // This engine is a temporary that is destroyed with the statement, which frees the lock once
    // more.
    EXPECT_TRUE(KLVTorrentEngine::create(stateDirectory(), &error)) << error;
}

// Deleting kelvor.lock under a running engine once let a second engine lock a fresh file of that
// name and open the same library; the directory's own lock still refuses it.
TEST_F(EngineSessionTest, aDeletedLockFileStillRefusesASecondEngine)
{
    KLVTorrentEngine* first = openEngine();
    ASSERT_TRUE(first);
    // The removal must succeed, which also shows that a running engine keeps a file of this name
    // in its state directory.
    ASSERT_TRUE(std::filesystem::remove(stateDirectory() + "/kelvor.lock"));
    EngineError error;
    EXPECT_FALSE(KLVTorrentEngine::create(stateDirectory(), &error));
    EXPECT_EQ(error.description, "Another Kelvor is already using this session storage.");
    EXPECT_TRUE(first->checkOpen());
    closeEngine(first);
    // The directory's lock ends with the first engine, and the missing lock file does not hinder
    // the next start.
    EXPECT_TRUE(KLVTorrentEngine::create(stateDirectory(), &error)) << error;
}

TEST_F(EngineSessionTest, destructionWithoutShutdownSavesNothing)
{
    EngineError error;
    auto engine = KLVTorrentEngine::create(stateDirectory(), &error);
    ASSERT_TRUE(engine) << error;
    // The destructor releases the lock but writes neither the manifest nor session.dat, so an
    // owner that wants them on disk has to call saveSession first.
    engine.reset();
    EXPECT_FALSE(fileExists(state().manifestPath()));
    EXPECT_FALSE(fileExists(stateDirectory() + "/session.dat"));
}

TEST_F(EngineSessionTest, startRemovesTemporariesLeftByAnInterruptedWrite)
{
    // A temporary is named after its target, then the marker, then a suffix. The two suffixes
    // differ in length, and the files lie in the state directory and in "torrents", so the cleanup
    // has to cover both folders and cannot count on a fixed suffix length.
    const std::string marker(kelvor::engine::kTemporaryMarker);
    const std::string strayManifest = stateDirectory() + "/transfers.json" + marker + "Ab12Cd";
    const std::string strayResume = stateDirectory() + "/torrents/" + std::string(40, 'a') + ".resume" + marker + "x";
    writeFile(strayManifest, "half a manifest");
    writeFile(strayResume, "half a resume file");
    ASSERT_TRUE(openEngine());
    EXPECT_FALSE(fileExists(strayManifest));
    EXPECT_FALSE(fileExists(strayResume));
}
