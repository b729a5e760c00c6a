/*
 * Checks how libtorrent session settings are built for normal and offline runs. A string value
 * decides the mode, then sessionSetupFor takes that mode with the bytes of a saved session and
 * returns session parameters plus a restoreFailed flag. The tests read the returned settings pack
 * directly, so no session is started and no port is opened.
 */
#include "engine/session_settings.h"

#include <libtorrent/settings_pack.hpp>
#include <libtorrent/version.hpp>

#include <gtest/gtest.h>

using namespace kelvor::engine;

TEST(SessionSettingsTest, offlineModeIsExactlyTheValue1)
{
    // The near misses rule out trimming and number parsing: "01" and "1 " would both read as 1 if
    // parsed as integers. The null pointer is the unset value and must be accepted.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"1", true}, {"true", false}, {"01", false}, {"", false}, {"1 ", false}, {nullptr, false}};
    for (const auto& [value, offline] : cases) {
        SCOPED_TRACE(value ? value : "(unset)");
        EXPECT_EQ(offlineModeFrom(value), offline);
    }
}

TEST(SessionSettingsTest, appliesTheNormalOrOfflineTable)
{
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "normal");
        // Empty saved data counts as nothing to restore, not as a failed restore.
        const SessionSetup setup = sessionSetupFor(offline, {});
        const lt::settings_pack& s = setup.params.settings;
        EXPECT_FALSE(setup.restoreFailed);
        EXPECT_EQ(s.get_str(lt::settings_pack::user_agent), "Kelvor/0.1 libtorrent/" LIBTORRENT_VERSION);
        EXPECT_EQ(s.get_int(lt::settings_pack::alert_mask), 73 | 256);
        EXPECT_EQ(s.get_int(lt::settings_pack::stop_tracker_timeout), 2);
        EXPECT_EQ(s.get_int(lt::settings_pack::connections_limit), 200);
        // Port 0 lets the system pick a free port, so runs don't collide over a fixed one.
        EXPECT_EQ(s.get_str(lt::settings_pack::listen_interfaces), offline ? "127.0.0.1:0" : "0.0.0.0:0,[::]:0");
        EXPECT_EQ(s.get_str(lt::settings_pack::outgoing_interfaces), offline ? "127.0.0.1" : "");
        for (const int name : {lt::settings_pack::enable_dht, lt::settings_pack::enable_lsd,
                               lt::settings_pack::enable_upnp, lt::settings_pack::enable_natpmp})
            EXPECT_EQ(s.get_bool(name), !offline) << name;
        EXPECT_EQ(s.get_bool(lt::settings_pack::allow_multiple_connections_per_ip), offline);
    }
}

// session.dat keeps every setting of the run that wrote it. An offline run used to leave the
// outgoing interface on 127.0.0.1 and several connections per IP in it, so the next normal run
// silently reached no outside peer.
TEST(SessionSettingsTest, aNormalRunUndoesWhatAnOfflineSessionDatKept)
{
    lt::session_params offlineRun = sessionSetupFor(true, {}).params;
    // Nonzero rates, because 0 is what a fresh setup holds and would not prove that the saved
    // value came through.
    offlineRun.settings.set_int(lt::settings_pack::download_rate_limit, 123'000);
    offlineRun.settings.set_int(lt::settings_pack::upload_rate_limit, 45'000);
    const std::vector<char> saved = lt::write_session_params_buf(offlineRun, lt::save_state_flags_t::all());

    // The view only borrows the bytes, so the buffer must outlive this call.
    const SessionSetup normal = sessionSetupFor(false, std::string_view(saved.data(), saved.size()));
    const lt::settings_pack& s = normal.params.settings;
    EXPECT_FALSE(normal.restoreFailed);
    EXPECT_EQ(s.get_str(lt::settings_pack::outgoing_interfaces), "");
    EXPECT_FALSE(s.get_bool(lt::settings_pack::allow_multiple_connections_per_ip));
    EXPECT_EQ(s.get_str(lt::settings_pack::listen_interfaces), "0.0.0.0:0,[::]:0");
    EXPECT_TRUE(s.get_bool(lt::settings_pack::enable_dht));
    // Settings outside the tables keep their saved values.
    EXPECT_EQ(s.get_int(lt::settings_pack::download_rate_limit), 123'000);
    EXPECT_EQ(s.get_int(lt::settings_pack::upload_rate_limit), 45'000);
}

TEST(SessionSettingsTest, garbageSessionDataFallsBackToDefaults)
{
    const SessionSetup setup = sessionSetupFor(true, "this is not bencoded data");
    // The failure is reported through the flag, yet the setup is still filled in: default limits
    // with the offline table on top.
    EXPECT_TRUE(setup.restoreFailed);
    EXPECT_EQ(setup.params.settings.get_int(lt::settings_pack::download_rate_limit), 0);
    EXPECT_EQ(setup.params.settings.get_str(lt::settings_pack::listen_interfaces), "127.0.0.1:0");
}
