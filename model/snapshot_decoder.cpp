#include "model/snapshot_decoder.h"

#include "model/engine_error_text.h"

#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace dom = simdjson::dom;

namespace {

// simdjson's DOM parser rather than its on-demand API: the distribution's library picks the fastest
// kernel for the CPU at run time, while on-demand code is compiled into this file for the baseline
// x86-64 target only (its portable fallback kernel). The DOM parse also validates the whole text,
// values of unknown keys and anything after the top-level object included. The walk below then goes
// from the parsed tape straight into the model's structs, one pass per object, in document order
// (key order carries no meaning), with a bit per required key recording what was seen.
class Decoder {
public:
    explicit Decoder(QString* error) : m_error(error) {}

    std::optional<EngineSnapshot> decode(std::string_view json);
    std::optional<EngineChanges> decodeChanges(std::string_view json);

private:
    // `where` names the key (or object) being read; texts are built only once something failed.
    bool fail(std::string_view where, const QString& what)
    {
        if (m_error && m_error->isEmpty())
            *m_error = QString::fromUtf8(where.data(), qsizetype(where.size())) + QStringLiteral(": ") + what;
        return false;
    }
    bool fail(std::string_view where, simdjson::error_code code)
    {
        return fail(where, QString::fromUtf8(simdjson::error_message(code)));
    }

    bool readInt64(dom::element value, qint64& out, std::string_view where);
    bool readInt(dom::element value, int& out, std::string_view where);
    bool readDouble(dom::element value, double& out, std::string_view where);
    bool readBool(dom::element value, bool& out, std::string_view where);
    bool readString(dom::element value, QString& out, std::string_view where);
    bool readOptionalString(dom::element value, std::optional<QString>& out, std::string_view where);
    bool readState(dom::element value, TorrentState& out, std::string_view where);

    // Reads an object whose keys are `names` (the first `required` of them required), handing each
    // known key's index and value to readField; further keys are skipped. With `error`, an "error"
    // key (null or a text) is read into it and is not required. Keys whose bit is in `optional` may
    // be missing as well; `seenOut`, when given, receives the keys read.
    template <std::size_t N, typename ReadField>
    bool readObject(dom::element value, std::string_view where, const std::string_view (&names)[N],
                    std::optional<QString>* error, ReadField readField, std::size_t required = N,
                    std::uint64_t optional = 0, std::uint64_t* seenOut = nullptr);
    // A seeding goal object; anything else (a goal this version does not know) leaves none.
    void readSeedingGoal(dom::element value, std::optional<SeedingGoal>& out);
    // How far restoring got; anything malformed leaves none (the count is only shown).
    static void readRestoreProgress(dom::element value, std::optional<RestoreProgress>& out);
    // Reads an array into `out`, one element with readItem(element, item) each.
    template <typename Item, typename ReadItem>
    bool readArray(dom::element value, std::string_view where, QList<Item>& out, ReadItem readItem);

    bool readFile(dom::element value, TorrentFile& out);
    // What the torrent says of itself; keys missing or of another kind are left at their defaults.
    static void readAbout(dom::element value, std::optional<TorrentAbout>& out);
    // With `hasFiles`, "files" may be missing and *hasFiles tells whether it was there.
    bool readTorrent(dom::element value, TorrentSnapshot& out, bool* hasFiles = nullptr);
    bool readTop(dom::element value, EngineSnapshot& out);
    bool readChangesTop(dom::element value, EngineChanges& out);
    // The padded copy of `json` parsed; false (with the failure noted) when it is not JSON.
    bool parse(std::string_view json, dom::element& root);

    // Names the first key of `names` whose bit is missing from `seen`.
    template <std::size_t N>
    bool requireAll(std::uint64_t seen, const std::string_view (&names)[N], std::string_view where,
                    std::size_t required = N)
    {
        for (std::size_t i = 0; i < required; ++i) {
            if (!(seen & (std::uint64_t{1} << i))) {
                return fail(where, QStringLiteral("missing key \"%1\"")
                                       .arg(QLatin1StringView(names[i].data(), qsizetype(names[i].size()))));
            }
        }
        return true;
    }

    QString* m_error;
};

template <std::size_t N>
int keyIndex(std::string_view key, const std::string_view (&names)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == key)
            return int(i);
    }
    return -1;
}

bool Decoder::readInt64(dom::element value, qint64& out, std::string_view where)
{
    switch (value.type()) {
    case dom::element_type::INT64:
        out = value.get_int64().value_unsafe();
        return true;
    case dom::element_type::UINT64:
        return fail(where, QStringLiteral("integer out of range"));
    case dom::element_type::DOUBLE: {
        // A whole number written with a fraction or an exponent (3.0, 1e3) is still an integer.
        // 2^63 is the first value that no longer fits.
        const double d = value.get_double().value_unsafe();
        constexpr double limit = 9223372036854775808.0;
        if (!std::isfinite(d) || d != std::floor(d) || d < -limit || d >= limit)
            return fail(where, QStringLiteral("not an integer that fits 64 bits"));
        out = qint64(d);
        return true;
    }
    default:
        return fail(where, QStringLiteral("not a number"));
    }
}

bool Decoder::readInt(dom::element value, int& out, std::string_view where)
{
    qint64 wide = 0;
    if (!readInt64(value, wide, where))
        return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return fail(where, QStringLiteral("integer out of range"));
    out = int(wide);
    return true;
}

bool Decoder::readDouble(dom::element value, double& out, std::string_view where)
{
    if (const auto code = value.get_double().get(out))   // integers convert
        return fail(where, code);
    return true;
}

bool Decoder::readBool(dom::element value, bool& out, std::string_view where)
{
    if (const auto code = value.get_bool().get(out))
        return fail(where, code);
    return true;
}

bool Decoder::readString(dom::element value, QString& out, std::string_view where)
{
    std::string_view text;
    if (const auto code = value.get_string().get(text))
        return fail(where, code);
    out = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return true;
}

bool Decoder::readOptionalString(dom::element value, std::optional<QString>& out, std::string_view where)
{
    if (value.is_null()) {
        out.reset();
        return true;
    }
    QString text;
    if (!readString(value, text, where))
        return false;
    out = std::move(text);
    return true;
}

bool Decoder::readState(dom::element value, TorrentState& out, std::string_view where)
{
    std::string_view text;
    if (const auto code = value.get_string().get(text))
        return fail(where, code);
    const std::optional<TorrentState> state = torrentStateFromRawValue(text);
    if (!state) {
        return fail(where, QStringLiteral("unknown state \"%1\"")
                               .arg(QString::fromUtf8(text.data(), qsizetype(text.size()))));
    }
    out = *state;
    return true;
}

template <std::size_t N, typename ReadField>
bool Decoder::readObject(dom::element value, std::string_view where, const std::string_view (&names)[N],
                         std::optional<QString>* error, ReadField readField, std::size_t required,
                         std::uint64_t optional, std::uint64_t* seenOut)
{
    static_assert(N <= 64, "one bit of `seen` per required key");
    dom::object object;
    if (const auto code = value.get_object().get(object))
        return fail(where, code);
    // Optional keys count as seen from the start.
    std::uint64_t seen = 0;
    for (std::size_t index = required; index < N; ++index)
        seen |= std::uint64_t{1} << index;
    for (const dom::key_value_pair field : object) {
        if (error && field.key == "error") {
            if (!readOptionalString(field.value, *error, field.key))
                return false;
            continue;
        }
        const int index = keyIndex(field.key, names);
        if (index < 0)
            continue;   // a key the type does not name
        if (!readField(index, field.value, field.key))
            return false;
        seen |= std::uint64_t{1} << index;
    }
    if (seenOut)
        *seenOut = seen;
    return requireAll(seen | optional, names, where, required);
}

void Decoder::readSeedingGoal(dom::element value, std::optional<SeedingGoal>& out)
{
    out.reset();
    std::string_view kind;
    if (value["kind"].get_string().get(kind))
        return;
    SeedingGoal goal;
    if (kind == "never") {
        goal.kind = SeedingGoal::Kind::never;
    } else if (kind == "ratio") {
        goal.kind = SeedingGoal::Kind::ratio;
        if (value["ratio"].get_double().get(goal.ratio))
            return;
    } else if (kind == "time") {
        goal.kind = SeedingGoal::Kind::time;
        if (value["minutes"].get_int64().get(goal.minutes))
            return;
    } else {
        return;
    }
    if (goal.isValid())
        out = goal;
}

void Decoder::readRestoreProgress(dom::element value, std::optional<RestoreProgress>& out)
{
    out.reset();
    std::int64_t restored = 0;
    std::int64_t total = 0;
    if (value["restored"].get_int64().get(restored) || value["total"].get_int64().get(total))
        return;
    const RestoreProgress progress{restored, total};
    if (progress.restored >= 0 && progress.total > 0 && progress.restored <= progress.total)
        out = progress;
}

template <typename Item, typename ReadItem>
bool Decoder::readArray(dom::element value, std::string_view where, QList<Item>& out, ReadItem readItem)
{
    dom::array array;
    if (const auto code = value.get_array().get(array))
        return fail(where, code);
    out.clear();
    out.reserve(qsizetype(array.size()));
    for (const dom::element element : array) {
        Item item;
        if (!readItem(element, item))
            return false;
        out.append(std::move(item));
    }
    return true;
}

constexpr std::string_view fileKeys[] = {"index", "name", "size", "completed", "wanted",
                                         // Optional: written only when it is not normal.
                                         "priority"};

bool Decoder::readFile(dom::element value, TorrentFile& out)
{
    return readObject(value, "file", fileKeys, nullptr, [&](int index, dom::element field, std::string_view key) {
        switch (index) {
        case 0: return readInt(field, out.index, key);
        case 1: return readString(field, out.name, key);
        case 2: return readInt64(field, out.size, key);
        case 3: return readInt64(field, out.completed, key);
        case 4: return readBool(field, out.wanted, key);
        case 5: {
            // A word or form this version does not know reads as normal.
            std::string_view word;
            if (field.get_string().get(word))
                word = {};
            out.priority = word == "high" ? TorrentFilePriority::high
                         : word == "low"  ? TorrentFilePriority::low
                                          : TorrentFilePriority::normal;
            return true;
        }
        }
        return false;   // not reached: keyIndex gives only indices of fileKeys
    }, 5);
}

void Decoder::readAbout(dom::element value, std::optional<TorrentAbout>& out)
{
    out.reset();
    if (!value.is_object())
        return;
    TorrentAbout about;
    std::string_view text;
    if (!value["comment"].get_string().get(text))
        about.comment = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (!value["creator"].get_string().get(text))
        about.creator = QString::fromUtf8(text.data(), qsizetype(text.size()));
    std::int64_t number = 0;
    if (!value["pieceSize"].get_int64().get(number))
        about.pieceSize = number;
    if (!value["createdAt"].get_int64().get(number))
        about.createdAt = number;
    bool isPrivate = false;
    if (!value["private"].get_bool().get(isPrivate))
        about.isPrivate = isPrivate;
    out = std::move(about);
}

constexpr std::string_view torrentKeys[] = {
    "id", "name", "state", "totalBytes", "completedBytes", "progress", "downloadRate", "uploadRate",
    "uploadPeers", "peers", "seeds", "uploadedBytes", "downloadedBytes", "ratio", "etaSeconds",
    "savePath", "addedAt", "files",
    // Optional from here on: written only when they hold.
    "moving", "heldForSpace", "moveProgress",
    "seedingSeconds", "seedGoal", "seedGoalMet", "downloadLimit", "uploadLimit", "queuePlace",
    "finishedAt", "category", "tags", "trackerHosts",
    "heldForFiles", "waitingForData", "about",
};
constexpr std::size_t kRequiredTorrentKeys = 18;

constexpr std::uint64_t kFilesBit = std::uint64_t{1} << 17;   // "files" in torrentKeys

bool Decoder::readTorrent(dom::element value, TorrentSnapshot& out, bool* hasFiles)
{
    const auto readFileItem = [this](dom::element element, TorrentFile& file) { return readFile(element, file); };
    const auto readTag = [this](dom::element element, QString& tag) { return readString(element, tag, "tags"); };
    const auto readHost = [this](dom::element element, QString& host) { return readString(element, host, "trackerHosts"); };
    std::uint64_t seen = 0;

    const bool read = readObject(value, "transfer", torrentKeys, &out.error, [&](int index, dom::element field, std::string_view key) {
        switch (index) {
        case 0: return readString(field, out.id, key);
        case 1: return readString(field, out.name, key);
        case 2: return readState(field, out.state, key);
        case 3: return readInt64(field, out.totalBytes, key);
        case 4: return readInt64(field, out.completedBytes, key);
        case 5: return readDouble(field, out.progress, key);
        case 6: return readInt64(field, out.downloadRate, key);
        case 7: return readInt64(field, out.uploadRate, key);
        case 8: return readInt64(field, out.uploadPeers, key);
        case 9: return readInt64(field, out.peers, key);
        case 10: return readInt64(field, out.seeds, key);
        case 11: return readInt64(field, out.uploadedBytes, key);
        case 12: return readInt64(field, out.downloadedBytes, key);
        case 13: return readDouble(field, out.ratio, key);
        case 14: return readInt64(field, out.etaSeconds, key);
        case 15: return readString(field, out.savePath, key);
        case 16: return readDouble(field, out.addedAt, key);
        case 17: return readArray(field, key, out.files, readFileItem);
        case 18: return readBool(field, out.moving, key);
        case 19: return readBool(field, out.heldForSpace, key);
        case 20: return readDouble(field, out.moveProgress, key);
        case 21: return readInt64(field, out.seedingSeconds, key);
        case 22: readSeedingGoal(field, out.seedGoal); return true;
        case 23: readSeedingGoal(field, out.seedGoalMet); return true;
        case 24: return readInt64(field, out.downloadLimit, key);
        case 25: return readInt64(field, out.uploadLimit, key);
        case 26: return readInt64(field, out.queuePlace, key);
        case 27: return readInt64(field, out.finishedAt, key);
        case 28: return readString(field, out.category, key);
        case 29: return readArray(field, key, out.tags, readTag);
        case 30: return readArray(field, key, out.trackerHosts, readHost);
        case 31: return readBool(field, out.heldForFiles, key);
        case 32: return readBool(field, out.waitingForData, key);
        case 33: readAbout(field, out.about); return true;
        }
        return false;   // not reached
    }, kRequiredTorrentKeys, hasFiles ? kFilesBit : 0, &seen);
    if (hasFiles)
        *hasFiles = seen & kFilesBit;
    out.name = engineNameText(out.name);
    return read;
}

// The last key is optional: only a library still restoring has it.
// The keys from "restoring" on are optional.
constexpr std::string_view topKeys[] = {"torrents", "downloadRate", "uploadRate", "listening", "dhtNodes",
                                        "restoring", "listenPort", "listenFailure", "interfaceGone"};

bool Decoder::readTop(dom::element value, EngineSnapshot& out)
{
    const auto readTorrentItem = [this](dom::element element, TorrentSnapshot& torrent) {
        return readTorrent(element, torrent);
    };
    return readObject(value, "snapshot", topKeys, &out.error, [&](int index, dom::element field, std::string_view key) {
        switch (index) {
        case 0: return readArray(field, "torrents", out.torrents, readTorrentItem);
        case 1: return readInt64(field, out.downloadRate, key);
        case 2: return readInt64(field, out.uploadRate, key);
        case 3: return readBool(field, out.listening, key);
        case 4: return readInt64(field, out.dhtNodes, key);
        case 5: readRestoreProgress(field, out.restoring); return true;
        case 6: return readInt64(field, out.network.listenPort, key);
        case 7: return readOptionalString(field, out.network.listenFailure, key);
        case 8: return readOptionalString(field, out.network.interfaceGone, key);
        }
        return false;   // not reached
    }, 5);
}

// The padded copy of the text and the parser a decoding thread keeps between polls.
struct ParseSpace {
    std::vector<char> buffer;
    dom::parser parser;
};

ParseSpace& parseSpace()
{
    thread_local ParseSpace space;
    return space;
}

// A poll's changes are a few kilobytes; the first list of a large library can be megabytes, and the
// parser's tape is several times the text. Kept after such a text, that space would stay with the
// process for good (over 100 MB for 1,000 transfers of 100 files), so it goes once the values are read.
constexpr std::size_t kKeptParseText = 1 << 20;

void releaseLargeParseSpace()
{
    ParseSpace& space = parseSpace();
    if (space.buffer.capacity() > kKeptParseText)
        space = ParseSpace{};
}

bool Decoder::parse(std::string_view json, dom::element& root)
{
    // simdjson reads up to SIMDJSON_PADDING bytes past the end. Copying into a padded buffer that
    // this thread keeps is cheaper than the fresh allocation the parser would make on every poll.
    std::vector<char>& buffer = parseSpace().buffer;
    dom::parser& parser = parseSpace().parser;
    buffer.resize(json.size() + simdjson::SIMDJSON_PADDING);
    std::copy(json.begin(), json.end(), buffer.begin());
    std::fill(buffer.begin() + std::ptrdiff_t(json.size()), buffer.end(), '\0');

    if (const auto code = parser.parse(buffer.data(), json.size(), false).get(root))
        return fail("snapshot", code);
    return true;
}

std::optional<EngineSnapshot> Decoder::decode(std::string_view json)
{
    dom::element root;
    const bool read = parse(json, root);
    EngineSnapshot snapshot;
    const bool valid = read && readTop(root, snapshot);
    releaseLargeParseSpace();
    if (!valid)
        return std::nullopt;
    return snapshot;
}

constexpr std::string_view changesKeys[] = {"torrents", "removed", "downloadRate", "uploadRate", "listening",
                                            "dhtNodes", "complete", "restoring", "listenPort", "listenFailure",
                                            "interfaceGone"};

bool Decoder::readChangesTop(dom::element value, EngineChanges& out)
{
    const auto readChange = [this](dom::element element, TransferChange& change) {
        return readTorrent(element, change.torrent, &change.hasFiles);
    };
    const auto readID = [this](dom::element element, QString& id) { return readString(element, id, "removed"); };
    return readObject(value, "changes", changesKeys, &out.error, [&](int index, dom::element field, std::string_view key) {
        switch (index) {
        case 0: return readArray(field, "torrents", out.changed, readChange);
        case 1: return readArray(field, "removed", out.removed, readID);
        case 2: return readInt64(field, out.downloadRate, key);
        case 3: return readInt64(field, out.uploadRate, key);
        case 4: return readBool(field, out.listening, key);
        case 5: return readInt64(field, out.dhtNodes, key);
        case 6: return readBool(field, out.complete, key);
        case 7: readRestoreProgress(field, out.restoring); return true;
        case 8: return readInt64(field, out.network.listenPort, key);
        case 9: return readOptionalString(field, out.network.listenFailure, key);
        case 10: return readOptionalString(field, out.network.interfaceGone, key);
        }
        return false;   // not reached
    }, 7);
}

std::optional<EngineChanges> Decoder::decodeChanges(std::string_view json)
{
    dom::element root;
    const bool read = parse(json, root);
    EngineChanges changes;
    const bool valid = read && readChangesTop(root, changes);
    releaseLargeParseSpace();
    if (!valid)
        return std::nullopt;
    return changes;
}

} // namespace

std::optional<EngineSnapshot> decodeEngineSnapshot(std::string_view json, QString* error)
{
    if (error)
        error->clear();
    return Decoder(error).decode(json);
}

std::optional<EngineChanges> decodeEngineChanges(std::string_view json, QString* error)
{
    if (error)
        error->clear();
    return Decoder(error).decodeChanges(json);
}
