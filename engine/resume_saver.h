#pragma once

// Resume data, from the request to the file: libtorrent is asked for a transfer's resume data at
// most once at a time and with a bounded number of requests unanswered, its answers are written as
// <id>.resume files together, and what could not be produced or written is kept and said.

#include "engine/engine_error.h"

#include <libtorrent/torrent_handle.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kelvor::engine {

class ResumeSaver {
public:
    using Handles = std::map<std::string, lt::torrent_handle>;
    // `handles`: the session's live transfers, owned by the engine; `resumePath`: where a
    // transfer's resume file lives.
    ResumeSaver(const Handles& handles, std::function<std::string(const std::string&)> resumePath);

    // Asks for the transfer's resume data unless a request is already outstanding; past the limit
    // of unanswered requests it waits in the queue (two queued asks of one transfer merge).
    void request(const std::string& torrentID, const lt::torrent_handle& handle, lt::resume_data_flags_t flags);
    // Every live transfer: those whose resume file is known to be on disk only if libtorrent says
    // their resume data changed since, the others unconditionally. onlyChanged: only transfers
    // noted as changed since the last such call (and those whose resume file is not on disk).
    void requestAll(lt::resume_data_flags_t flags, bool onlyChanged = false);
    // Sends queued requests while fewer than the limit are unanswered.
    void sendQueued();
    // The transfer changed in a way a periodic save should look at.
    void noteChanged(const std::string& torrentID) { _changedSinceSave.insert(torrentID); }

    // libtorrent answered the transfer's request (with data or without).
    void answered(const std::string& torrentID) { _pending.erase(torrentID); }
    // libtorrent could not produce it: kept as the reason the orderly save reports.
    void noteSaveFailure(std::string text) { _saveError = std::move(text); }
    void forgetSaveFailure() { _saveError.reset(); }
    // Alerts were dropped, answers perhaps among them: what is unanswered is asked again.
    void askUnansweredAgain();

    // What writing a drain's answers came to.
    struct Written {
        std::optional<std::string> failure;   // some file could not be written: why
        std::optional<std::string> cleared;   // every file is written again: the failure that ended
        std::optional<EngineError> unsynced;  // written, but the folder sync failed
    };
    // Writes `fresh` (id → bytes) and what earlier writes failed to write, for the transfers
    // still in the library.
    Written write(std::map<std::string, std::string> fresh, const std::function<bool(const std::string&)>& inLibrary);

    // The transfer's resume file on disk holds its current data (read at start).
    void noteOnDisk(const std::string& torrentID) { _onDisk.insert(torrentID); }
    // The transfer left the library: nothing of it is asked, queued or written any more.
    void forget(const std::string& torrentID);
    // The session closed: no answer will come.
    void clearRequests();

    // Asked and unanswered, or waiting to be asked.
    bool waiting() const { return !_pending.empty() || !_queued.empty(); }
    // The same, and answered but not yet written.
    std::size_t outstanding() const { return _pending.size() + _queued.size() + _unwritten.size(); }
    // Why the orderly save did not keep every transfer's progress, if it did not.
    std::optional<std::string> failureText() const;
    const std::set<std::string>& pending() const { return _pending; }

private:
    const Handles& _handles;
    std::function<std::string(const std::string&)> _resumePath;
    std::set<std::string> _pending; // asked, no answer yet
    // Waiting to be asked (the alert queue holds only so many answers), with the flags to ask with.
    std::map<std::string, lt::resume_data_flags_t> _queued;
    // Answered, but the write failed: kept and written again at the next drain.
    std::map<std::string, std::string> _unwritten;
    // Ids whose current resume data is on disk (written in this run, or read at start).
    std::set<std::string> _onDisk;
    std::set<std::string> _changedSinceSave;
    std::optional<std::string> _saveError;  // libtorrent could not produce resume data
    std::optional<std::string> _writeError; // resume files not written, while some are not
};

} // namespace kelvor::engine
