// Each transfer's own speed limits, beside the session's: the record's "downloadLimit" and
// "uploadLimit" in bytes per second (absent: none). The session's limits still cap the total.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/json_writer.h"
#include "engine/transfer_operation.h"

using namespace kelvor::engine;

namespace {

// The largest 32-bit int, because libtorrent's limit setters take an int.
constexpr std::int64_t kMaximumLimit = 2'147'483'647;

} // namespace

// Anything unusable counts as no limit: a missing key, a fraction, a negative number or one beyond
// the maximum. A stored 3000000000 gives 0 instead of wrapping round in the cast.
int KLVTorrentEngine::transferLimitOf(const nlohmann::json& record, const char* key)
{
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer())
        return 0;
    const std::int64_t value = found->get<std::int64_t>();
    return value > 0 && value <= kMaximumLimit ? static_cast<int>(value) : 0;
}

// The range is checked before the transfer is looked up, so bad values change nothing. An
// exception in the body comes back as a SpeedLimit error through onTransfer.
bool KLVTorrentEngine::setTransferLimits(std::int64_t download, std::int64_t upload, const std::string& torrentID,
                                         EngineError* error)
{
    if (download < 0 || download > kMaximumLimit || upload < 0 || upload > kMaximumLimit) {
        return fail(error, engineError(EngineErrorCode::SpeedLimit,
                                       "Speed limits must be between zero and 2,147,483,647 bytes per second."));
    }
    const auto setLimits = [&](const lt::torrent_handle& handle, nlohmann::json& record) {
        const nlohmann::json remembered = record;
        for (const auto& [key, value] : {std::pair{"downloadLimit", download}, std::pair{"uploadLimit", upload}}) {
            if (value > 0)
                record[key] = value;
            else
                record.erase(key);
        }
        // Saving comes before the session is changed, so on failure only the record has to be put
        // back.
        if (!writeManifest(error)) {
            record = remembered;
            return false;
        }
        // libtorrent reads 0 as no limit.
        handle.set_download_limit(static_cast<int>(download));
        handle.set_upload_limit(static_cast<int>(upload));
        // Asked for after both setters, because libtorrent's resume data carries the transfer's
        // limits too.
        _resume.request(torrentID, handle, lt::torrent_handle::save_info_dict);
        return true;
    };
    return onTransfer(torrentID, EngineErrorCode::SpeedLimit, error, setLimits);
}

// Writes only limits above 0, so an absent key means none, as it does in the record.
void KLVTorrentEngine::writeTransferLimits(JsonWriter& writer, const nlohmann::json& record)
{
    if (const int download = transferLimitOf(record, "downloadLimit"); download > 0)
        writer.integerField("downloadLimit", download);
    if (const int upload = transferLimitOf(record, "uploadLimit"); upload > 0)
        writer.integerField("uploadLimit", upload);
}
