#pragma once

// An HTTP tracker on 127.0.0.1 for tests, on a thread of its own. It answers each announce as its
// current mode says: with an empty peer list and the seed and peer counts it was given, with a
// failure reason, or not at all (the connection is held open without a reply, as a tracker that
// has gone silent does). Its address ends in /announce, which libtorrent requires of trackers on
// the local machine.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvor::test {

class LoopbackTracker {
public:
    enum class Mode { Answer, Fail, Silent };

    // Listens at once; throws std::runtime_error when it cannot.
    LoopbackTracker();
    ~LoopbackTracker();
    LoopbackTracker(const LoopbackTracker&) = delete;
    LoopbackTracker& operator=(const LoopbackTracker&) = delete;

    std::string url() const;
    void answer(int seeds, int peers);
    // Answers with one peer, 127.0.0.1 at port, so that a transfer finds a seed by announcing.
    void answerWithPeer(int port);
    // The event of each announce so far ("started", "stopped", "completed", or "" for a plain one).
    std::vector<std::string> events() const;
    void failWith(const std::string& reason);
    void goSilent();
    // Announces received so far (a silent tracker counts them too).
    int announces() const { return m_announces.load(); }

private:
    void serve();
    std::string reply();

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_announces{0};
    mutable std::mutex m_mutex;
    Mode m_mode = Mode::Answer;
    int m_seeds = 0;
    int m_peers = 0;
    int m_peerPort = 0;
    std::vector<std::string> m_events;
    std::string m_reason;
    std::vector<int> m_held; // connections of a silent tracker, closed when it stops
    std::thread m_thread;
};

} // namespace kelvor::test
