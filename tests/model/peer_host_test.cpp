/*
 * Takes the host out of an endpoint, without the brackets around IPv6; with no port or nothing
 * inside the brackets, the host is empty.
 */
#include "model/transfer_detail_rows.h"

#include <gtest/gtest.h>

TEST(PeerHost, theAddressOfAPeersEndpoint)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"1.2.3.4:6881", "1.2.3.4"},
        {"[::1]:51413", "::1"},
        {"[2001:db8::7]:1", "2001:db8::7"},
        {"1.2.3.4", ""},
        {"::1", ""},
        {"[]:1", ""},
        {"", ""},
    };
    for (const auto& [endpoint, host] : cases)
        EXPECT_EQ(peerHostOf(endpoint), host) << endpoint.toStdString();
}
