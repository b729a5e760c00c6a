// Inside one transfer: its peers, trackers and pieces for the detail shelf, the tracker list's
// edits, and download in order. Asked for one transfer at a time, so nothing here runs for the
// whole library.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/json_writer.h"
#include "engine/manifest.h"
#include "engine/tracker_hosts.h"
#include "engine/tracker_limit.h"
#include "engine/transfer_operation.h"

#include <libtorrent/announce_entry.hpp>
#include <libtorrent/magnet_uri.hpp>
#include <libtorrent/peer_info.hpp>
#include <libtorrent/torrent_info.hpp>
#include <libtorrent/torrent_status.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>

using namespace kelvor::engine;

namespace {

// An IPv6 address contains colons itself, so brackets keep the port apart, as in [::1]:80.
std::string addressText(const lt::tcp::endpoint& endpoint)
{
    const std::string host = endpoint.address().to_string();
    const std::string port = std::to_string(endpoint.port());
    return endpoint.address().is_v6() ? "[" + host + "]:" + port : host + ":" + port;
}

// Web and HTTP seeds are told by connection_type alone; for everything else the utp_socket flag
// decides.
std::string connectionKind(const lt::peer_info& peer)
{
    switch (peer.connection_type) {
    case lt::peer_info::web_seed:
        return "web seed";
    case lt::peer_info::http_seed:
        return "HTTP seed";
    default:
        return (peer.flags & lt::peer_info::utp_socket) ? "µTP" : "TCP";
    }
}

// The first word gives the direction and is there for each peer; the others appear only when their
// flag is set, so their positions vary. libtorrent names the flags from our side: choked means
// that we choke the peer, remote_choked that the peer chokes us.
void writeFlagWords(JsonWriter& json, const lt::peer_info& peer)
{
    json.key("flags");
    json.beginArray();
    json.string((peer.flags & lt::peer_info::local_connection) ? "outgoing" : "incoming");
    if (peer.flags & (lt::peer_info::rc4_encrypted | lt::peer_info::plaintext_encrypted))
        json.string("encrypted");
    if (peer.flags & lt::peer_info::seed)
        json.string("seed");
    if (peer.flags & lt::peer_info::interesting)
        json.string("has pieces we want");
    if (peer.flags & lt::peer_info::remote_choked)
        json.string("choking us");
    if (peer.flags & lt::peer_info::remote_interested)
        json.string("wants our pieces");
    if (peer.flags & lt::peer_info::choked)
        json.string("choked by us");
    if (peer.flags & lt::peer_info::snubbed)
        json.string("snubbed");
    if (peer.flags & lt::peer_info::on_parole)
        json.string("on parole");
    json.endArray();
}

void writePeers(JsonWriter& json, const lt::torrent_handle& handle)
{
    std::vector<lt::peer_info> peers;
    handle.get_peer_info(peers);
    json.key("peers");
    json.beginArray();
    for (const lt::peer_info& peer : peers) {
        if (peer.flags & lt::peer_info::connecting)
            continue; // no peer yet, only an attempt
        json.beginObject();
        json.textField("address", addressText(peer.ip));
        // The client name comes from the other side and can hold any bytes, so it is repaired
        // before it enters the JSON.
        json.textField("client", repairUTF8(peer.client));
        json.textField("kind", connectionKind(peer));
        writeFlagWords(json, peer);
        // Both rates count payload only, without protocol overhead; progress runs from 0 to 1.
        json.integerField("downloadRate", peer.payload_down_speed);
        json.integerField("uploadRate", peer.payload_up_speed);
        json.numberField("progress", static_cast<double>(peer.progress));
        json.endObject();
    }
    json.endArray();
}

// One tracker's state over its endpoints (one per listening interface and protocol version): the
// most telling one wins, an announce in flight first, then an answer, then an error.
struct TrackerState {
    std::string status = "not contacted";
    std::string message;
    // -1 means unknown, here and in the two fields below, and writeTrackers passes it on
    // unchanged.
    int seeds = -1;
    int peers = -1;
    std::int64_t nextAnnounceIn = -1;
};

// Walks each info hash of each endpoint (a hybrid torrent has a v1 and a v2 hash) and only
// collects flags on the way. They are ranked after the loops, so the status does not depend on the
// order of the endpoints.
TrackerState trackerState(const lt::announce_entry& tracker, bool torrentPaused)
{
    TrackerState state;
    bool updating = false, working = false, failed = false;
    const auto now = lt::clock_type::now();
    for (const lt::announce_endpoint& endpoint : tracker.endpoints) {
        for (const lt::announce_infohash& hash : endpoint.info_hashes) {
            if (hash.updating)
                updating = true;
            // Failures are tested before start_sent: a hash that was announced earlier but fails
            // now counts as failed and adds no seeds or peers.
            if (hash.fails > 0) {
                failed = true;
                // The first text found is kept, and the tracker's own words are preferred to the
                // text of the error code.
                if (state.message.empty())
                    state.message = !hash.message.empty() ? hash.message : hash.last_error.message();
            } else if (hash.start_sent) {
                working = true;
                // The largest count is taken, not the sum, because the endpoints ask the same
                // tracker about the same torrent and a sum would count peers twice. An unknown
                // count of -1 never replaces a known one.
                state.seeds = std::max(state.seeds, hash.scrape_complete);
                state.peers = std::max(state.peers, hash.scrape_incomplete);
            }
            // Times already past are ignored, and a paused torrent gets none. The soonest wins: 90
            // and 30 seconds give 30. Less than a full second is cut to 0, which is a real value,
            // so the test for "not set yet" is below zero.
            if (!torrentPaused && hash.next_announce > now) {
                const std::int64_t seconds =
                    std::chrono::duration_cast<std::chrono::seconds>(hash.next_announce - now).count();
                if (state.nextAnnounceIn < 0 || seconds < state.nextAnnounceIn)
                    state.nextAnnounceIn = seconds;
            }
        }
    }
    if (updating)
        state.status = "updating";
    else if (working)
        state.status = "working";
    else if (failed)
        state.status = "error";
    // One endpoint may have left an error text while another works or is updating; the text goes
    // out only with the status it explains.
    if (state.status != "error")
        state.message.clear();
    return state;
}

void writeTrackers(JsonWriter& json, const lt::torrent_handle& handle, bool paused)
{
    json.key("trackers");
    json.beginArray();
    for (const lt::announce_entry& tracker : handle.trackers()) {
        const TrackerState state = trackerState(tracker, paused);
        json.beginObject();
        json.textField("url", repairUTF8(tracker.url));
        json.integerField("tier", tracker.tier);
        json.textField("status", state.status);
        json.textField("message", repairUTF8(state.message));
        json.integerField("seeds", state.seeds);
        json.integerField("peers", state.peers);
        json.integerField("nextAnnounceIn", state.nextAnnounceIn);
        json.endObject();
    }
    json.endArray();
}

// Eight pieces a byte, the first piece in the highest bit, as hexadecimal text.
std::string bitfieldText(const lt::typed_bitfield<lt::piece_index_t>& pieces)
{
    static constexpr char digits[] = "0123456789abcdef";
    const int count = pieces.size();
    std::string text;
    // Two digits for each byte begun: 10 pieces round up to 2 bytes, so 4 characters.
    text.reserve(static_cast<std::size_t>((count + 7) / 8) * 2);
    for (int byteStart = 0; byteStart < count; byteStart += 8) {
        unsigned value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const int index = byteStart + bit;
            // Bits past the last piece stay 0. With 10 pieces of which only the first and the last
            // are there, the bytes are 0x80 and 0x40 and the text is 8040.
            if (index < count && pieces.get_bit(lt::piece_index_t(index)))
                value |= 0x80u >> bit;
        }
        text += digits[value >> 4];
        text += digits[value & 0xF];
    }
    return text;
}

// Until the metadata has arrived there is no torrent_info, yet the object keeps all its keys:
// count 0, an empty "have" and no files. The status must have been queried with query_pieces, as
// transferDetailsJSON does, or its bitfield is empty.
void writePieces(JsonWriter& json, const lt::torrent_handle& handle, const lt::torrent_status& status)
{
    json.key("pieces");
    json.beginObject();
    const std::shared_ptr<const lt::torrent_info> info = handle.torrent_file();
    json.integerField("count", info ? info->num_pieces() : 0);
    json.textField("have", info ? bitfieldText(status.pieces) : "");
    // The first and last piece of every file (pad files and empty ones as -1), so that a view can
    // emphasise one file's pieces.
    json.key("files");
    json.beginArray();
    if (info) {
        const lt::file_storage& files = info->files();
        // Each file gets a pair, even one without pieces of its own, so a pair's position in the
        // array is the file's index.
        for (const lt::file_index_t index : files.file_range()) {
            json.beginArray();
            const std::int64_t size = files.file_size(index);
            if (files.pad_file_at(index) || size == 0) {
                json.integer(-1);
                json.integer(-1);
            } else {
                json.integer(static_cast<int>(files.map_file(index, 0, 0).piece));
                // The last byte lies at size - 1; asking for size would land one piece too far
                // when the file ends on a piece boundary. With 16 KiB pieces, a 32 KiB file
                // starting at piece 0 gives 0 and 1, not 0 and 2.
                json.integer(static_cast<int>(files.map_file(index, size - 1, 0).piece));
            }
            json.endArray();
        }
    }
    json.endArray();
    json.endObject();
}

// Wants one of three schemes in upper or lower case, at least one character after it, and no space
// or control character anywhere. The host itself is not examined.
bool trackerURLAccepted(std::string_view url)
{
    const auto startsWith = [&](std::string_view prefix) {
        // The length test comes first because std::equal reads as many characters of url as the
        // prefix has. Only the url's letters are lowered, so a prefix must be given in lower case.
        return url.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), url.begin(),
                                                        [](char a, char b) {
                                                            return std::tolower(static_cast<unsigned char>(a)) == b;
                                                        });
    };
    if (!startsWith("http://") && !startsWith("https://") && !startsWith("udp://"))
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast and be
        // refused along with the control characters.
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
    });
}

} // namespace

// The id and downloadInOrder are written whatever kinds holds; the larger parts only when asked
// for. One status snapshot serves the order, the paused flag and the pieces.
std::optional<std::string> KLVTorrentEngine::transferDetailsJSON(const std::string& torrentID, DetailKinds kinds,
                                                                 EngineError* error)
{
    const auto details = [&](const lt::torrent_handle& handle) -> std::optional<std::string> {
        // The piece bitfield is queried only when it will be written, which spares libtorrent from
        // filling it for the other kinds.
        const lt::torrent_status status =
            handle.status((kinds & DetailKind::Pieces) ? lt::torrent_handle::query_pieces : lt::status_flags_t{});
        std::string out;
        JsonWriter json(out);
        json.beginObject();
        json.textField("id", torrentID);
        json.booleanField("downloadInOrder", bool(status.flags & lt::torrent_flags::sequential_download));
        if (kinds & DetailKind::Peers) {
            writePeers(json, handle);
            // This count is a member of the engine and is not looked up by torrentID, unlike the
            // peers above it.
            json.integerField("blockedPeers", _blockedPeers);
        }
        if (kinds & DetailKind::Trackers)
            writeTrackers(json, handle, bool(status.flags & lt::torrent_flags::paused));
        if (kinds & DetailKind::Pieces)
            writePieces(json, handle, status);
        json.endObject();
        return out;
    };
    return onTransfer(torrentID, EngineErrorCode::Details, error, details);
}

// Each refusal comes before the handle is changed. After the add, the stored hosts are rebuilt,
// the new tracker is announced to and fresh resume data is requested.
bool KLVTorrentEngine::addTracker(const std::string& url, const std::string& torrentID, EngineError* error)
{
    return onTransfer(torrentID, EngineErrorCode::Tracker, error, [&](const lt::torrent_handle& handle) {
        if (!trackerURLAccepted(url)) {
            return fail(error, engineError(EngineErrorCode::Tracker,
                                           "Enter a tracker address starting with http://, https:// or udp://."));
        }
        const std::vector<lt::announce_entry> trackers = handle.trackers();
        int tier = 0;
        for (std::size_t i = 0; i < trackers.size(); ++i) {
            if (trackers[i].url == url)
                return fail(error, engineError(EngineErrorCode::Tracker, "This transfer already uses that tracker."));
            // Ends one above the highest tier in use, so the new tracker forms the last tier:
            // tiers 0, 0 and 3 give 4, and an empty list gives 0.
            tier = std::max(tier, trackers[i].tier + 1);
        }
        if (trackers.size() >= kTrackerLimit) {
            return fail(error, engineError(EngineErrorCode::Tracker,
                                           "This transfer already uses " + std::to_string(kTrackerLimit) +
                                               " trackers, the most Kelvor keeps."));
        }
        lt::announce_entry entry(url);
        // A tier is one byte. Without the bound, a highest tier of 255 would lead to 256, which
        // the cast turns into 0, the first tier.
        entry.tier = static_cast<std::uint8_t>(std::min(tier, 255));
        handle.add_tracker(entry);
        // libtorrent keeps its list sorted by tier, so the new tracker's place is looked up.
        const std::vector<lt::announce_entry> now = handle.trackers();
        _trackerHosts[torrentID] = trackerHostsOf(now);
        touchTransfer(torrentID); // its hosts show in the next changes
        // force_reannounce takes a position in the list, so only the new tracker is contacted, at
        // once and regardless of its minimum interval.
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].url == url)
                handle.force_reannounce(0, static_cast<int>(i), lt::torrent_handle::ignore_min_interval);
        }
        // libtorrent's resume data carries the tracker list, so a changed list calls for new data;
        // save_info_dict puts the metadata in as well.
        _resume.request(torrentID, handle, lt::torrent_handle::save_info_dict);
        return true;
    });
}

// Builds the list without the url and hands it over whole, so the trackers that stay keep their
// order and tiers. The url must match character for character, and removing the last tracker is
// allowed.
bool KLVTorrentEngine::removeTracker(const std::string& url, const std::string& torrentID, EngineError* error)
{
    return onTransfer(torrentID, EngineErrorCode::Tracker, error, [&](const lt::torrent_handle& handle) {
        std::vector<lt::announce_entry> trackers = handle.trackers();
        const auto kept = std::remove_if(trackers.begin(), trackers.end(),
                                         [&](const lt::announce_entry& tracker) { return tracker.url == url; });
        // remove_if moves the entries to keep to the front and returns where they end; the end of
        // the list means that nothing matched.
        if (kept == trackers.end())
            return fail(error, engineError(EngineErrorCode::Tracker, "This transfer no longer uses that tracker."));
        trackers.erase(kept, trackers.end());
        handle.replace_trackers(trackers);
        _trackerHosts[torrentID] = trackerHostsOf(trackers);
        touchTransfer(torrentID);
        _resume.request(torrentID, handle, lt::torrent_handle::save_info_dict);
        return true;
    });
}

bool KLVTorrentEngine::announceNow(const std::string& torrentID, EngineError* error)
{
    return onTransfer(torrentID, EngineErrorCode::Tracker, error, [&](const lt::torrent_handle& handle) {
        if (handle.trackers().empty())
            return fail(error, engineError(EngineErrorCode::Tracker, "This transfer has no trackers."));
        // -1 stands for all trackers, where addTracker gives a single position.
        handle.force_reannounce(0, -1, lt::torrent_handle::ignore_min_interval);
        return true;
    });
}

// Made from the live handle at each call, so it reflects the trackers the transfer has at that
// moment.
std::optional<std::string> KLVTorrentEngine::magnetLink(const std::string& torrentID, EngineError* error)
{
    return onTransfer(torrentID, EngineErrorCode::Details, error,
                      [](const lt::torrent_handle& handle) -> std::optional<std::string> {
                          return lt::make_magnet_uri(handle);
                      });
}

// The choice goes into the manifest before libtorrent hears of it, so a failed write leaves the
// running transfer as it was.
bool KLVTorrentEngine::setDownloadInOrder(bool inOrder, const std::string& torrentID, EngineError* error)
{
    const auto setOrder = [&](const lt::torrent_handle& handle, nlohmann::json& record) {
        // The whole record is kept, not just the old value, because "sequential" may not have been
        // in it; putting the copy back then removes the key again.
        const nlohmann::json remembered = record;
        record["sequential"] = inOrder;
        if (!writeManifest(error)) {
            record = remembered;
            return false;
        }
        if (inOrder) {
            handle.set_flags(lt::torrent_flags::sequential_download);
            // Has to follow the change to the record, since it reads "sequential" there and
            // returns early when that is not set.
            putFileEdgesFirst(torrentID);
        } else {
            // Clearing the flag does not lower the pieces that putFileEdgesFirst raised. Setting
            // the files' own priorities once more makes libtorrent work out the piece priorities
            // afresh.
            handle.unset_flags(lt::torrent_flags::sequential_download);
            // Piece priorities follow the files' again.
            if (handle.torrent_file())
                handle.prioritize_files(handle.get_file_priorities());
        }
        _resume.request(torrentID, handle, lt::torrent_handle::save_info_dict);
        return true;
    };
    return onTransfer(torrentID, EngineErrorCode::DownloadOrder, error, setOrder);
}

// Raises the first and last piece of each wanted file to top priority, in addition to the
// sequential flag. It returns quietly unless the record asks for order, the handle is valid and
// the metadata is there, so callers need not check these first.
void KLVTorrentEngine::putFileEdgesFirst(const std::string& torrentID)
{
    try {
        const auto record = _book.records().find(torrentID);
        const auto live = _handles.find(torrentID);
        if (record == _book.records().end() || live == _handles.end() || !live->second.is_valid())
            return;
        const auto sequential = record->second.find("sequential");
        if (sequential == record->second.end() || !truthy(*sequential))
            return;
        const lt::torrent_handle& handle = live->second;
        const std::shared_ptr<const lt::torrent_info> info = handle.torrent_file();
        if (!info)
            return;
        const lt::file_storage& files = info->files();
        const std::vector<lt::download_priority_t> priorities = handle.get_file_priorities();
        std::vector<std::pair<lt::piece_index_t, lt::download_priority_t>> edges;
        for (const lt::file_index_t index : files.file_range()) {
            const auto at = static_cast<std::size_t>(static_cast<int>(index));
            const std::int64_t size = files.file_size(index);
            // The index is held against the size of the priority list before it is used, so a list
            // shorter than the file list is not read past its end; files without a priority are
            // passed over.
            if (files.pad_file_at(index) || size == 0 || at >= priorities.size() ||
                priorities[at] == lt::dont_download)
                continue;
            // A file that fits in one piece adds that piece twice, which does no harm because both
            // entries carry the same priority.
            edges.emplace_back(files.map_file(index, 0, 0).piece, lt::top_priority);
            edges.emplace_back(files.map_file(index, size - 1, 0).piece, lt::top_priority);
        }
        // This form of the call changes only the pieces listed; the others keep the priority they
        // have.
        if (!edges.empty())
            handle.prioritize_pieces(edges);
    } catch (const std::exception&) {
        // In order still holds; only the files' edges come in their turn.
    }
}
