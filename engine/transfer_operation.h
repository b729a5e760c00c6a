#pragma once

// The frame of every operation on one live transfer: the transfer looked up by id, the body run
// with it, and an exception turned into the operation's error, so that none leaves the engine.

#include "engine/engine_internal.h"
#include "engine/torrent_engine.h"

#include <exception>
#include <type_traits>

namespace kelvor::engine {

// What a body returns: bool, or an optional value.
template <typename Body>
using OperationResult =
    typename std::conditional_t<std::is_invocable_v<Body&, const lt::torrent_handle&>,
                                std::invoke_result<Body&, const lt::torrent_handle&>,
                                std::invoke_result<Body&, const lt::torrent_handle&, nlohmann::json&>>::type;

} // namespace kelvor::engine

template <typename Body>
auto KLVTorrentEngine::onTransfer(const std::string& torrentID, int failureCode, EngineError* error, Body&& body)
{
    using namespace kelvor::engine;
    using Result = OperationResult<Body>;
    try {
        const lt::torrent_handle handle = handleForID(torrentID, error);
        if (!handle.is_valid())
            return Result{};
        if constexpr (std::is_invocable_v<Body&, const lt::torrent_handle&>) {
            return body(handle);
        } else {
            const auto found = _book.records().find(torrentID);
            if (found == _book.records().end()) {
                fail(error, engineError(EngineErrorCode::Unavailable, kNotInLibraryText));
                return Result{};
            }
            return body(handle, found->second);
        }
    } catch (const std::exception& e) {
        fail(error, engineError(failureCode, exceptionText(e)));
        return Result{};
    }
}
