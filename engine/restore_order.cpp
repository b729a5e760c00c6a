/*
 * Sorts the waiting ids once into a list that is popped from the back, while the waiting set
 * decides what still counts: an id already gone from the set is skipped when its turn comes.
 */
#include "engine/restore_order.h"

#include <algorithm>
#include <utility>

namespace kelvor::engine {

void RestoreOrder::arrange(const std::function<double(const std::string&)>& addedAt)
{
    if (_waiting.empty())
        return;
    std::vector<std::pair<double, const std::string*>> order;
    order.reserve(_waiting.size());
    for (const std::string& id : _waiting)
        order.emplace_back(addedAt(id), &id);
    // Taken from the back: the newest first, at equal times the lowest id.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        // Ids a and b added at 5 and c at 9 sort as b, a, c, so they come out c, a, b.
        return a.first != b.first ? a.first < b.first : *a.second > *b.second;
    });
    _order.clear();
    _order.reserve(order.size());
    for (const auto& entry : order)
        _order.push_back(*entry.second);
    _total = _order.size();
}

std::optional<std::string> RestoreOrder::next()
{
    while (!_order.empty()) {
        std::string id = std::move(_order.back());
        _order.pop_back();
        if (_waiting.erase(id) > 0)
            return id;
        // restored out of turn
    }
    return std::nullopt;
}

void RestoreOrder::finish()
{
    _order.clear();
    _total = 0;
}

} // namespace kelvor::engine
