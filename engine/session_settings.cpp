#include "engine/session_settings.h"

#include <libtorrent/alert.hpp>
#include <libtorrent/settings_pack.hpp>
#include <libtorrent/version.hpp>

#include <boost/asio/ip/address.hpp>

#include <cstdlib>
#include <cstring>
#include <exception>

namespace kelvor::engine {

bool offlineModeFrom(const char* environmentValue)
{
    return environmentValue && std::strcmp(environmentValue, "1") == 0;
}

bool offlineModeFromEnvironment()
{
    return offlineModeFrom(std::getenv("KELVOR_ENGINE_OFFLINE"));
}

SessionSetup sessionSetupFor(bool offline, std::string_view sessionData)
{
    SessionSetup setup;
    if (!sessionData.empty()) {
        try {
            setup.params = lt::read_session_params(
                lt::span<const char>(sessionData.data(), static_cast<std::ptrdiff_t>(sessionData.size())),
                lt::save_state_flags_t::all());
        } catch (const std::exception&) {
            setup.params = lt::session_params();
            setup.restoreFailed = true;
        }
    }

    lt::settings_pack& settings = setup.params.settings;
    settings.set_str(lt::settings_pack::user_agent, "Kelvor/0.1 libtorrent/" LIBTORRENT_VERSION);
    settings.set_str(lt::settings_pack::listen_interfaces, "0.0.0.0:0,[::]:0");
    settings.set_str(lt::settings_pack::outgoing_interfaces, "");
    settings.set_int(lt::settings_pack::alert_mask,
                     static_cast<int>(static_cast<std::uint32_t>(lt::alert_category::error |
                                                                 lt::alert_category::storage |
                                                                 lt::alert_category::status)));
    settings.set_int(lt::settings_pack::stop_tracker_timeout, 2);
    settings.set_int(lt::settings_pack::connections_limit, 200);
    settings.set_bool(lt::settings_pack::enable_dht, true);
    settings.set_bool(lt::settings_pack::enable_lsd, true);
    settings.set_bool(lt::settings_pack::enable_upnp, true);
    settings.set_bool(lt::settings_pack::enable_natpmp, true);
    settings.set_bool(lt::settings_pack::allow_multiple_connections_per_ip, false);

    if (offline) {
        settings.set_str(lt::settings_pack::listen_interfaces, "127.0.0.1:0");
        settings.set_str(lt::settings_pack::outgoing_interfaces, "127.0.0.1");
        settings.set_bool(lt::settings_pack::enable_dht, false);
        settings.set_bool(lt::settings_pack::enable_lsd, false);
        settings.set_bool(lt::settings_pack::enable_upnp, false);
        settings.set_bool(lt::settings_pack::enable_natpmp, false);
        settings.set_bool(lt::settings_pack::allow_multiple_connections_per_ip, true);
    }
    return setup;
}

lt::ip_filter globalPeerClassFilter()
{
    lt::ip_filter filter;
    filter.add_rule(boost::asio::ip::make_address("0.0.0.0"),
                    boost::asio::ip::make_address("255.255.255.255"), 1);
    filter.add_rule(boost::asio::ip::make_address("::"),
                    boost::asio::ip::make_address("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"), 1);
    return filter;
}

} // namespace kelvor::engine
