#include "engine/transfer_figures.h"

#include <algorithm>

namespace kelvor::engine {
namespace {

const char* stateFor(const lt::torrent_status& status, bool paused)
{
    if (status.errc)
        return "error";
    if (paused)
        return "paused";
    if (!status.has_metadata)
        return "metadata";
    // A transfer in seed mode (one just made of the user's files) reads no data while its resume
    // state loads: it is a seed from the start, not a transfer being checked.
    if (status.state == lt::torrent_status::checking_resume_data && (status.flags & lt::torrent_flags::seed_mode))
        return "seeding";
    if (status.state == lt::torrent_status::checking_files ||
        status.state == lt::torrent_status::checking_resume_data)
        return "checking";
    if (status.is_seeding || status.is_finished)
        return "seeding";
    return "downloading";
}

} // namespace

TransferFigures transferFigures(const lt::torrent_status& status, bool paused)
{
    TransferFigures figures;
    figures.state = stateFor(status, paused);
    figures.downloadRate = paused ? 0 : status.download_payload_rate;
    figures.uploadRate = paused ? 0 : status.upload_payload_rate;
    const std::int64_t left = std::max<std::int64_t>(0, status.total_wanted - status.total_wanted_done);
    figures.etaSeconds = figures.downloadRate < 1 ? -1 : left / figures.downloadRate;
    figures.progress = std::clamp(status.progress_ppm / 1'000'000.0, 0.0, 1.0);
    figures.ratio = status.all_time_download < 1
                        ? 0.0
                        : double(status.all_time_upload) / double(status.all_time_download);
    return figures;
}

} // namespace kelvor::engine
