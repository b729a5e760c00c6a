#pragma once

// The records read at start and not brought back into the session yet, and the order they come
// back in: the newest first, at equal times the lowest id, as the list shows them. A record an
// operation needs is taken out of turn; the order then skips it.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvor::engine {

class RestoreOrder {
public:
    void add(const std::string& torrentID) { _waiting.insert(torrentID); }
    // Puts what was added in restoring order, by each record's time of adding.
    void arrange(const std::function<double(const std::string&)>& addedAt);

    // The next record to restore in turn, none when every one is.
    std::optional<std::string> next();
    // Taken out of turn; false when it was not waiting.
    bool take(const std::string& torrentID) { return _waiting.erase(torrentID) > 0; }
    // Every record is restored: the order and the count start again.
    void finish();

    bool awaits(const std::string& torrentID) const { return !_waiting.empty() && _waiting.count(torrentID) > 0; }
    bool empty() const { return _waiting.empty(); }
    std::size_t left() const { return _waiting.size(); }
    std::size_t total() const { return _total; }
    const std::set<std::string>& waiting() const { return _waiting; }

private:
    std::vector<std::string> _order; // the next at the back
    std::set<std::string> _waiting;
    std::size_t _total = 0;
};

} // namespace kelvor::engine
