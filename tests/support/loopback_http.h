#pragma once

// A minimal HTTP/1.1 client for the web and RPC interfaces of other clients run in tests. It only
// ever connects to 127.0.0.1 and gives up at a deadline.

#include <chrono>
#include <map>
#include <string>

namespace kelvor::test {

struct HttpReply {
    int status = 0; // 0 when no answer came
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
    std::string failure; // why there is no answer
};

HttpReply httpPost(int port, const std::string& target, const std::string& contentType,
                   const std::string& body, const std::map<std::string, std::string>& headers = {},
                   std::chrono::milliseconds deadline = std::chrono::seconds(5));

// A free TCP port on 127.0.0.1 (bound and released; a race with other programs is unlikely).
int freeLoopbackPort();

} // namespace kelvor::test
