/*
 * Converts the three-level file priority to and from libtorrent's numbers, and a whole list of
 * those numbers to and from a string of digits. The text reader checks its input against the
 * wanted-file mask and gives either a complete list or nothing.
 */
#include "engine/file_priority.h"

namespace kelvor::engine {

lt::download_priority_t libtorrentPriority(FilePriority priority)
{
    switch (priority) {
    case FilePriority::low: return lt::low_priority;
    case FilePriority::normal: return lt::default_priority;
    case FilePriority::high: return lt::top_priority;
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return lt::default_priority;
}

FilePriority filePriorityOf(lt::download_priority_t priority)
{
    const int value = static_cast<int>(static_cast<std::uint8_t>(priority));
    // The cuts lie between 1, 4 and 7: 2 becomes low, 3 to 5 normal, 6 high. A 0 would also come
    // out as low, so skipped files have to be told apart beforehand.
    if (value <= 2)
        return FilePriority::low;
    if (value >= 6)
        return FilePriority::high;
    return FilePriority::normal;
}

const char* filePriorityName(FilePriority priority)
{
    switch (priority) {
    case FilePriority::low: return "low";
    case FilePriority::normal: return "normal";
    case FilePriority::high: return "high";
    }
    return "normal";
}

std::string filePrioritiesText(const std::vector<lt::download_priority_t>& priorities)
{
    std::string text;
    text.reserve(priorities.size());
    // One character per file works only because priorities stay within a single digit.
    for (const lt::download_priority_t priority : priorities)
        text += static_cast<char>('0' + static_cast<int>(static_cast<std::uint8_t>(priority)));
    return text;
}

std::optional<std::vector<lt::download_priority_t>> filePrioritiesFromText(const std::string& text,
                                                                           const std::string& mask)
{
    if (text.size() != mask.size())
        return std::nullopt;
    std::vector<lt::download_priority_t> priorities;
    priorities.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Only digits that libtorrentPriority can yield, plus 0, are accepted; 2, 3, 5 and 6
        // reject the whole text.
        if (c != '0' && c != '1' && c != '4' && c != '7')
            return std::nullopt;
        // Text "0147" passes with mask "0111" but not with "1111", where the first file is wanted
        // yet has priority 0.
        if ((c == '0') != (mask[at] == '0'))
            return std::nullopt;
        priorities.push_back(lt::download_priority_t(static_cast<std::uint8_t>(c - '0')));
    }
    return priorities;
}

} // namespace kelvor::engine
