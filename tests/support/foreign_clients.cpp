/*
 * Runs real qBittorrent and Transmission daemons on loopback behind the one ForeignClient
 * interface. Each constructor picks free ports, writes a configuration below its root, starts the
 * process and returns only once the control interface answers. After that, add(), status() and
 * pause() are HTTP calls: form posts to qBittorrent's web API, JSON to Transmission's RPC.
 * Commands that are refused throw std::runtime_error, while status() reports an unusable answer as
 * a torrent that is not known, so it can be polled.
 */
#include "tests/support/foreign_clients.h"

#include "tests/support/loopback_http.h"
#include "tests/support/temporary_directory.h"

#include "engine/transfer_id.h"

#include <libtorrent/torrent_info.hpp>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace kelvor::test {
namespace {

using Clock = std::chrono::steady_clock;

// Percent-encodes all but letters, digits and - _ . ~ for a form body. A '|' is 0x7C, so its high
// half 7 and low half 12 pick the digits of "%7C". The bytes are read as unsigned char because a
// negative value would be invalid for isalnum and as an index.
std::string formEncode(const std::string& text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit indexes into the table. The shift
// binds tighter than the &, so n >> 18 & 63 takes the top six bits.
std::string base64(const std::string& bytes)
{
    static constexpr char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += table[n >> 18 & 63];
        out += table[n >> 12 & 63];
        out += table[n >> 6 & 63];
        out += table[n & 63];
    }
    // One byte is left over: it fills two characters and "==" pads the group. 0xFF gives the
    // indexes 63 and 48, so "/w==".
    if (i + 1 == bytes.size()) {
        const unsigned n = (unsigned char)bytes[i] << 16;
        out += table[n >> 18 & 63];
        out += table[n >> 12 & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        // Two bytes left over make 16 bits, which need three characters and one '='.
        const unsigned n = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += table[n >> 18 & 63];
        out += table[n >> 12 & 63];
        out += table[n >> 6 & 63];
        out += '=';
    }
    return out;
}

// Polls until the probe succeeds. A process that has already ended fails the wait at once rather
// than after 20 seconds, and the exception carries the log, which is where a missing program or a
// bad setting shows up.
template <typename Answering>
void waitUntilAnswering(ChildProcess& process, Answering answering, const std::string& what)
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!answering()) {
        if (!process.running() || Clock::now() >= deadline)
            throw std::runtime_error(what + " did not answer on 127.0.0.1; its log:\n" + process.log());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

class QBittorrent final : public ForeignClient {
public:
    // Each instance gets its own profile, home and ports, so it neither reads the user's own
    // settings nor collides with another instance's files.
    QBittorrent(const std::string& root, bool database)
        : m_root(root), m_database(database), m_peerPort(freeLoopbackPort()), m_webPort(freeLoopbackPort())
    {
        // Peer traffic and the web interface are bound to loopback, and DHT, local discovery and
        // peer exchange are off, so the client meets just the peers a test gives it.
        // LocalHostAuth=false is what lets call() work without logging in. The SQLite line is
        // written for the database variant alone; without it the client keeps its default storage.
        writeFile(m_root + "/profile/qBittorrent/config/qBittorrent.conf",
                  "[LegalNotice]\nAccepted=true\n\n"
                  "[BitTorrent]\n"
                  "Session\\Port=" + std::to_string(m_peerPort) + "\n"
                  "Session\\Interface=lo\nSession\\InterfaceName=lo\nSession\\InterfaceAddress=127.0.0.1\n"
                  "Session\\DHTEnabled=false\nSession\\LSDEnabled=false\nSession\\PeXEnabled=false\n"
                  "Session\\QueueingSystemEnabled=false\nSession\\DefaultSavePath=" + m_root + "/downloads\n" +
                  (m_database ? "Session\\ResumeDataStorageType=SQLite\n" : "") + "\n"
                  "[Network]\nPortForwardingEnabled=false\n\n"
                  "[Preferences]\nConnection\\ResolvePeerCountries=false\n"
                  "WebUI\\Address=127.0.0.1\nWebUI\\Port=" + std::to_string(m_webPort) + "\n"
                  "WebUI\\LocalHostAuth=false\nWebUI\\UseUPnP=false\nWebUI\\CSRFProtection=false\n"
                  "WebUI\\HostHeaderValidation=false\n");
        std::filesystem::create_directories(m_root + "/home");
        m_process = std::make_unique<ChildProcess>(
            std::vector<std::string>{"qbittorrent-nox", "--profile=" + m_root + "/profile"},
            std::map<std::string, std::string>{{"HOME", m_root + "/home"},
                                               {"XDG_CONFIG_HOME", m_root + "/home/.config"},
                                               {"XDG_DATA_HOME", m_root + "/home/.local/share"},
                                               {"XDG_CACHE_HOME", m_root + "/home/.cache"}},
            m_root + "/qbittorrent.log");
        // If this throws, m_process is already a complete member, so its destructor kills the
        // child although the constructor failed.
        waitUntilAnswering(*m_process, [this] { return call("/api/v2/app/version", "").status == 200; },
                           "qbittorrent-nox");
    }

    std::string name() const override { return "qBittorrent"; }

    // Uploads the torrent as multipart form data. With skipped files it takes three steps whose
    // order matters: add paused, set the priorities, resume.
    void add(const std::string& torrentPath, const std::string& folder, const std::vector<int>& skipped) override
    {
        const std::string boundary = "kelvortestboundary";
        std::string body;
        const auto field = [&](const std::string& name, const std::string& value) {
            body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
        };
        field("savepath", folder);
        field("paused", skipped.empty() ? "false" : "true");
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"torrents\"; filename=\"t.torrent\"\r\n"
                "Content-Type: application/x-bittorrent\r\n\r\n" + readFile(torrentPath) + "\r\n--" + boundary + "--\r\n";
        // The boundary in the header must equal the one used in the body, where each part starts
        // with two more dashes and the last line also ends with two.
        const HttpReply reply = httpPost(m_webPort, "/api/v2/torrents/add", "multipart/form-data; boundary=" + boundary, body);
        // A status of 200 is not enough: the body must also contain "Ok", as the add call can
        // report a failure in its text.
        if (reply.status != 200 || reply.body.find("Ok") == std::string::npos)
            throw std::runtime_error("qBittorrent refused the torrent: " + std::to_string(reply.status) + " " + reply.body + reply.failure);
        if (skipped.empty())
            return;
        // Added paused, so that no byte of a skipped file arrives before the choice.
        const std::string hash = hashOf(torrentPath);
        // The add call can return before the torrent is listed, and priorities can be set only on
        // a torrent the client knows.
        waitFor([&] { return status(hash).known; }, "the added torrent to be listed");
        std::string ids;
        // File indexes are joined with '|': skipped files 1 and 3 become "1|3", which formEncode
        // sends as "1%7C3". Priority 0 means that the file is not downloaded.
        for (const int index : skipped)
            ids += (ids.empty() ? "" : "|") + std::to_string(index);
        expectOk(call("/api/v2/torrents/filePrio", "hash=" + hash + "&id=" + formEncode(ids) + "&priority=0"));
        expectOk(call("/api/v2/torrents/resume", "hashes=" + hash));
    }

    Status status(const std::string& infoHash) override
    {
        Status status;
        const HttpReply reply = call("/api/v2/torrents/info", "hashes=" + infoHash);
        status.raw = reply.body;
        // A failed call or a body that is not JSON gives a discarded value here, not an exception,
        // so the result holds just the raw text.
        const auto list = nlohmann::json::parse(reply.body, nullptr, false);
        if (!list.is_array() || list.empty())
            return status;
        const auto& torrent = list[0];
        status.known = true;
        // A missing amount_left falls back to -1 and so never reads as complete. Progress must be
        // above 0 as well, so zero bytes left alone is not taken for a finished download.
        status.complete = torrent.value("amount_left", std::int64_t(-1)) == 0 && torrent.value("progress", 0.0) > 0;
        // rfind with position 0 is a prefix test: "pausedDL" and "pausedUP" both match, whether
        // the torrent was downloading or seeding.
        status.paused = torrent.value("state", std::string()).rfind("paused", 0) == 0;
        status.checking = torrent.value("state", std::string()).rfind("checking", 0) == 0;
        return status;
    }

    void pause(const std::string& infoHash) override { expectOk(call("/api/v2/torrents/pause", "hashes=" + infoHash)); }
    int peerPort() const override { return m_peerPort; }
    bool stop() override { return m_process->stop(); }
    std::string library() const override
    {
        // The place follows the storage chosen in the constructor: the SQLite variant keeps its
        // database directly in data, the other one keeps files per torrent in BT_backup.
        return m_root + (m_database ? "/profile/qBittorrent/data" : "/profile/qBittorrent/data/BT_backup");
    }
    std::string log() const override { return m_process->log(); }

private:
    HttpReply call(const std::string& target, const std::string& form)
    {
        return httpPost(m_webPort, target, "application/x-www-form-urlencoded", form);
    }

    static void expectOk(const HttpReply& reply)
    {
        if (reply.status != 200)
            throw std::runtime_error("qBittorrent answered " + std::to_string(reply.status) + " " + reply.body + reply.failure);
    }

    // The web API is asked by the v1 info hash, so it is read from the torrent file itself.
    // libtorrent throws when that file cannot be parsed.
    static std::string hashOf(const std::string& torrentPath)
    {
        const lt::torrent_info info(torrentPath);
        return kelvor::engine::hexOf(info.info_hashes().v1.data(), info.info_hashes().v1.size());
    }

    template <typename Condition>
    void waitFor(Condition condition, const std::string& what)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (Clock::now() >= deadline)
                throw std::runtime_error("qBittorrent: timed out waiting for " + what);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    std::string m_root;
    bool m_database;
    int m_peerPort;
    int m_webPort;
    std::unique_ptr<ChildProcess> m_process;
};

class Transmission final : public ForeignClient {
public:
    explicit Transmission(const std::string& root)
        : m_root(root), m_peerPort(freeLoopbackPort()), m_rpcPort(freeLoopbackPort())
    {
        const nlohmann::json settings = {
            {"bind-address-ipv4", "127.0.0.1"}, {"bind-address-ipv6", "::1"},
            {"dht-enabled", false}, {"lpd-enabled", false}, {"pex-enabled", false}, {"utp-enabled", false},
            {"port-forwarding-enabled", false}, {"peer-port", m_peerPort}, {"peer-port-random-on-start", false},
            {"rpc-enabled", true}, {"rpc-bind-address", "127.0.0.1"}, {"rpc-port", m_rpcPort},
            {"rpc-authentication-required", false}, {"rpc-whitelist-enabled", true}, {"rpc-whitelist", "127.0.0.1"},
            {"rpc-host-whitelist-enabled", false}, {"download-dir", m_root + "/downloads"},
            {"incomplete-dir-enabled", false}, {"blocklist-enabled", false}, {"watch-dir-enabled", false},
            {"download-queue-enabled", false}, {"seed-queue-enabled", false}, {"queue-stalled-enabled", false},
            {"start-added-torrents", true}, {"message-level", 2}};
        // Written before the start because the daemon reads its settings when it comes up.
        writeFile(configFolder() + "/settings.json", settings.dump(2));
        std::filesystem::create_directories(m_root + "/home");
        m_process = std::make_unique<ChildProcess>(
            std::vector<std::string>{"transmission-daemon", "--foreground", "--config-dir", configFolder()},
            std::map<std::string, std::string>{{"HOME", m_root + "/home"},
                                               {"XDG_CONFIG_HOME", m_root + "/home/.config"},
                                               {"TRANSMISSION_WEB_HOME", m_root + "/no-web"}},
            m_root + "/transmission.log");
        // rpc() gives null or a discarded value until the daemon serves requests, and neither is
        // an object. This first success also leaves a valid session id for later calls.
        waitUntilAnswering(*m_process, [this] { return rpc("session-get", nlohmann::json::object()).is_object(); },
                           "transmission-daemon");
    }

    std::string name() const override { return "Transmission"; }

    void add(const std::string& torrentPath, const std::string& folder, const std::vector<int>& skipped) override
    {
        // The unwanted files travel in the same request as the torrent, so unlike
        // QBittorrent::add() this needs no paused start. The torrent itself goes as base64 because
        // JSON cannot carry raw bytes.
        const auto answer = rpc("torrent-add", {{"metainfo", base64(readFile(torrentPath))},
                                                {"download-dir", folder},
                                                {"files-unwanted", skipped},
                                                {"paused", false}});
        if (!answer.is_object() || answer.value("result", "") != "success")
            throw std::runtime_error("Transmission refused the torrent: " + answer.dump());
    }

    Status status(const std::string& infoHash) override
    {
        Status status;
        const auto answer = rpc("torrent-get", {{"ids", {infoHash}},
                                                {"fields", {"hashString", "leftUntilDone", "percentDone", "status", "sizeWhenDone"}}});
        status.raw = answer.dump();
        if (!answer.is_object() || !answer["arguments"]["torrents"].is_array() || answer["arguments"]["torrents"].empty())
            return status;
        const auto& torrent = answer["arguments"]["torrents"][0];
        status.known = true;
        // The -1 default keeps a missing leftUntilDone from reading as complete. Status 2 means
        // the data is being verified, and what is left is not settled until that ends.
        status.complete = torrent.value("leftUntilDone", std::int64_t(-1)) == 0 && torrent.value("status", 0) != 2;
        // Status 0 is a stopped torrent, 1 one that waits for its check and 2 one being checked.
        // The default of -1 matches none of them.
        status.paused = torrent.value("status", -1) == 0;
        status.checking = torrent.value("status", -1) == 1 || torrent.value("status", -1) == 2;
        return status;
    }

    void pause(const std::string& infoHash) override
    {
        const auto answer = rpc("torrent-stop", {{"ids", {infoHash}}});
        if (!answer.is_object() || answer.value("result", "") != "success")
            throw std::runtime_error("Transmission did not stop the torrent: " + answer.dump());
    }

    int peerPort() const override { return m_peerPort; }
    bool stop() override { return m_process->stop(); }
    std::string library() const override { return configFolder(); }
    std::string log() const override { return m_process->log(); }

private:
    std::string configFolder() const { return m_root + "/config"; }

    // Sends one request and repeats it once when the daemon answers 409 with a new session id.
    // With m_session still "none", round 0 fetches the id and round 1 sends the same body with it.
    // A second 409 or another status gives null, and a 200 with a bad body gives a discarded
    // value, so callers test is_object() first.
    nlohmann::json rpc(const std::string& method, const nlohmann::json& arguments)
    {
        const std::string body = nlohmann::json{{"method", method}, {"arguments", arguments}}.dump();
        for (int round = 0; round < 2; ++round) {
            const HttpReply reply = httpPost(m_rpcPort, "/transmission/rpc", "application/json", body,
                                             {{"X-Transmission-Session-Id", m_session}});
            if (reply.status == 409) { // the first call learns the session id
                // The id is kept in m_session, so later calls normally succeed in round 0; if the
                // daemon changes it, the same path picks up the new one.
                m_session = reply.headers.count("x-transmission-session-id") ? reply.headers.at("x-transmission-session-id") : "";
                continue;
            }
            if (reply.status != 200)
                return nullptr;
            return nlohmann::json::parse(reply.body, nullptr, false);
        }
        return nullptr;
    }

    std::string m_root;
    int m_peerPort;
    int m_rpcPort;
    std::string m_session = "none";
    std::unique_ptr<ChildProcess> m_process;
};

} // namespace

// Blocks until the client answers and throws std::runtime_error if it does not. Destroying the
// returned object kills a client that is still running.
std::unique_ptr<ForeignClient> startQBittorrent(const std::string& root)
{
    return std::make_unique<QBittorrent>(root, false);
}

std::unique_ptr<ForeignClient> startQBittorrentDatabase(const std::string& root)
{
    return std::make_unique<QBittorrent>(root, true);
}

std::unique_ptr<ForeignClient> startTransmission(const std::string& root)
{
    return std::make_unique<Transmission>(root);
}

} // namespace kelvor::test
