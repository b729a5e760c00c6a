#pragma once

// Bounded waits on a RemoteSession, polling the event loop.

#include "model/remote/remote_session.h"
#include "tests/server/served_console.h"

#include <functional>
#include <memory>
#include <optional>

namespace kelvor::test {

// The answer of one operation, or a failure saying none came by the deadline.
inline RemoteResult awaitResult(const std::function<void(RemoteSession::Done)>& operation, int timeoutMs = 30000)
{
    auto result = std::make_shared<std::optional<RemoteResult>>();
    operation([result](const RemoteResult& answer) { *result = answer; });
    if (!waitUntil([&] { return result->has_value(); }, timeoutMs))
        return RemoteResult::failure(QStringLiteral("no answer by the deadline"));
    return **result;
}

inline bool waitForState(RemoteSession& session, RemoteSession::State state, int timeoutMs = 30000)
{
    return waitUntil([&] { return session.state() == state; }, timeoutMs);
}

// Whether the transfer is listed and `condition` holds for it, by the deadline.
inline bool waitForTransfer(RemoteSession& session, const QString& hash,
                            const std::function<bool(const TorrentSnapshot&)>& condition, int timeoutMs = 30000)
{
    return waitUntil(
        [&] {
            const TorrentSnapshot* torrent = session.torrent(hash);
            return torrent && condition(*torrent);
        },
        timeoutMs);
}

} // namespace kelvor::test
