/*
 * Cuts tracker addresses down to host names that can be compared and grouped. The overloads for
 * announce entries and for add parameters only gather addresses. Both end in the one that takes
 * strings, which runs each address through trackerHostOf, drops those without a host and returns
 * the rest sorted and unique.
 */
#include "engine/tracker_hosts.h"

#include <libtorrent/torrent_info.hpp>

#include <algorithm>
#include <cctype>

namespace kelvor::engine {

std::string trackerHostOf(std::string_view url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return {};
    std::string_view rest = url.substr(scheme + 3);
    // Path, query and fragment go before the search for '@', or one in the path would pass for the
    // end of the credentials: from a/x@y the host must be a, not y.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos)
        rest = rest.substr(at + 1); // credentials are no part of the host
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return {};
        host = rest.substr(1, close - 1);
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    std::string out(host);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::vector<std::string> trackerHostsOf(const std::vector<std::string>& urls)
{
    std::vector<std::string> hosts;
    for (const std::string& url : urls) {
        if (std::string host = trackerHostOf(url); !host.empty())
            hosts.push_back(std::move(host));
    }
    // std::unique drops only equal neighbours, so the sort has to come first.
    std::sort(hosts.begin(), hosts.end());
    hosts.erase(std::unique(hosts.begin(), hosts.end()), hosts.end());
    return hosts;
}

std::vector<std::string> trackerHostsOf(const std::vector<lt::announce_entry>& trackers)
{
    std::vector<std::string> urls;
    for (const lt::announce_entry& tracker : trackers)
        urls.push_back(tracker.url);
    return trackerHostsOf(urls);
}

std::vector<std::string> trackerHostsOf(const lt::add_torrent_params& params)
{
    std::vector<std::string> urls = params.trackers;
    if (params.ti) {
        for (const lt::announce_entry& tracker : params.ti->trackers())
            urls.push_back(tracker.url);
    }
    return trackerHostsOf(urls);
}

} // namespace kelvor::engine
