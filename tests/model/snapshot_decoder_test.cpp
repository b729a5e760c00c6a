/*
 * Feeds JSON text to the two decoders, one for a full snapshot and one for a list of changes, and
 * checks values, defaults and refusals. Documents are built from well-formed field lists: with()
 * changes one key, object() writes the list as text, and the layers nest from file to transfer to
 * document. A case then differs from a good document in the part it names. Broken required parts
 * fail the whole document, while several optional parts fall back to a default.
 */
#include "model/snapshot_decoder.h"

#include "model_printers.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A JSON object as (key, raw JSON value) pairs, so that a case can replace, remove or add one key
// with any text at all, including numbers no JSON library would write.
using Fields = std::vector<std::pair<std::string, std::string>>;

// Raw values go in as they are, so a text needs its own quotes and a broken value stays broken.
// Keys are not escaped either.
std::string object(const Fields& fields)
{
    std::string text = "{";
    for (const auto& [key, raw] : fields) {
        // Text longer than the opening brace means that a field was written before, so a comma is
        // due.
        if (text.size() > 1)
            text += ',';
        text += '"' + key + "\":" + raw;
    }
    return text + '}';
}

// Works on its own copy, so the shared base lists stay as they are and calls can be nested. A
// value replaces the key in place or adds it at the end; without a value the key is removed, and
// removing a missing key changes nothing.
Fields with(Fields fields, const std::string& key, std::optional<std::string> raw)
{
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->first == key) {
            if (raw)
                it->second = *raw;
            else
                fields.erase(it);
            // Leaves the loop right after the change, as erase() has invalidated the iterator.
            return fields;
        }
    }
    if (raw)
        fields.emplace_back(key, *raw);
    return fields;
}

// The file has index 3 although it stands first in its list, and a size that does not fit in 32
// bits. The test for bad documents removes these keys one by one and expects a refusal each time,
// so an optional key does not belong here.
const Fields fileFields = {
    {"index", "3"}, {"name", R"("Album/01 Intro.flac")"}, {"size", "5000000000"}, {"completed", "1024"}, {"wanted", "false"},
};

// Lists the keys a transfer must have, plus "error", which may be missing. An optional key added
// here would break the test for bad documents, which removes all the others in turn and expects a
// failure.
Fields torrentFields(const std::string& files = "[" + object(fileFields) + "]")
{
    return {
        {"id", R"("0123456789abcdef0123456789abcdef01234567")"},
        {"name", R"("Album")"},
        {"state", R"("seeding")"},
        {"totalBytes", "5000000000"},
        {"completedBytes", "4999999999"},
        {"progress", "0.75"},
        {"downloadRate", "10"},
        {"uploadRate", "350000"},
        {"uploadPeers", "2"},
        {"peers", "5"},
        {"seeds", "1"},
        {"uploadedBytes", "7"},
        {"downloadedBytes", "8"},
        {"ratio", "0.875"},
        {"etaSeconds", "-1"},
        {"savePath", R"("/home/user/Downloads")"},
        {"addedAt", "1767225600.25"},
        {"files", files},
        {"error", "null"},
    };
}

// The two limits may be missing; the test for bad documents skips them by name when it removes
// keys.
Fields topFields(const std::string& torrents)
{
    return {
        {"torrents", torrents},
        {"downloadRate", "10"},
        {"uploadRate", "350000"},
        {"listening", "true"},
        {"dhtNodes", "42"},
        {"downloadLimit", "0"},
        {"uploadLimit", "0"},
    };
}

// A document of two transfers: the first always well formed, the second given.
std::string documentWith(const Fields& second)
{
    // The bad transfer comes second, so that a decoder which kept the good first one and returned
    // a partial result would be caught.
    return object(topFields("[" + object(torrentFields()) + "," + object(second) + "]"));
}

// Likewise puts a good file ahead of the given one, inside the second transfer.
std::string documentWithFile(const Fields& file)
{
    return documentWith(torrentFields("[" + object(fileFields) + "," + object(file) + "]"));
}

} // namespace

TEST(SnapshotDecoderTest, decodesEveryFieldOfAWellFormedDocument)
{
    // The base lists have no error text at the top, so one is added here to cover that field too.
    const std::string json = object(with(topFields("[" + object(torrentFields()) + "]"), "error", R"("Disk full")"));
    QString error;
    const std::optional<EngineSnapshot> snapshot = decodeEngineSnapshot(json, &error);
    ASSERT_TRUE(snapshot) << error.toStdString();

    // Written out by hand and not taken from the field lists. Neighbouring values differ, such as
    // 7 bytes uploaded and 8 downloaded, so two swapped keys would show.
    EngineSnapshot expected;
    expected.downloadRate = 10;
    expected.uploadRate = 350000;
    expected.listening = true;
    expected.dhtNodes = 42;
    expected.error = QStringLiteral("Disk full");
    TorrentSnapshot torrent;
    torrent.id = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    torrent.name = QStringLiteral("Album");
    torrent.state = TorrentState::seeding;
    torrent.totalBytes = 5'000'000'000;
    torrent.completedBytes = 4'999'999'999;
    torrent.progress = 0.75;
    torrent.downloadRate = 10;
    torrent.uploadRate = 350000;
    torrent.uploadPeers = 2;
    torrent.peers = 5;
    torrent.seeds = 1;
    torrent.uploadedBytes = 7;
    torrent.downloadedBytes = 8;
    torrent.ratio = 0.875;
    torrent.etaSeconds = -1;
    torrent.savePath = QStringLiteral("/home/user/Downloads");
    torrent.addedAt = 1767225600.25;
    // Index 3 has to come from the key, as the file's position in the list is 0.
    torrent.files = {TorrentFile{3, QStringLiteral("Album/01 Intro.flac"), 5'000'000'000, 1024, false}};
    expected.torrents = {torrent};
    EXPECT_TRUE(*snapshot == expected);
    EXPECT_EQ(snapshot->torrents.value(0).files.value(0).name, QStringLiteral("Album/01 Intro.flac"));
}

TEST(SnapshotDecoderTest, acceptsTheFormsTheRulesAllow)
{
    // For the two errors, nullopt means that no error is set, while an empty QString is an error
    // text that was sent but is empty.
    struct Case {
        const char* what;
        std::string json;
        std::optional<QString> topError;
        std::optional<QString> torrentError;
        bool moving = false;
    };
    const std::string plain = object(torrentFields());
    // A missing key and null both mean no error, but "" arrives as an empty text. Unknown keys are
    // passed over at all three levels, whatever they hold, and the order of keys does not matter.
    // In the escaped text the backslash sequences are JSON's, as raw string literals leave them
    // alone.
    const std::vector<Case> cases = {
        {"error keys missing", object(topFields("[" + object(with(torrentFields(), "error", std::nullopt)) + "]")),
         std::nullopt, std::nullopt},
        {"error keys null", object(with(topFields("[" + plain + "]"), "error", "null")), std::nullopt, std::nullopt},
        {"error texts", object(with(topFields("[" + object(with(torrentFields(), "error", R"("Tracker “x” failed")")) + "]"), "error", R"("")")),
         QString(), QStringLiteral("Tracker “x” failed")},
        {"escaped texts", object(with(topFields("[" + object(with(torrentFields(), "error", R"("a\"b\\c\u00e9\n")")) + "]"), "error", "null")),
         std::nullopt, QStringLiteral("a\"b\\cé\n")},
        {"unknown keys of every object", object(with(topFields("[" + object(with(torrentFields("[" + object(with(fileFields, "priority", R"({"x":[1,2]})")) + "]"), "peersList", "[]")) + "]"), "version", "2")),
         std::nullopt, std::nullopt},
        {"keys in another order", R"({"dhtNodes":42,"listening":true,"uploadRate":350000,"downloadRate":10,"torrents":[)" + plain + "]}",
         std::nullopt, std::nullopt},
        {"a transfer whose data is moving", object(topFields("[" + object(with(with(with(torrentFields(), "moving", "true"), "moveProgress", "0.5"), "heldForSpace", "false")) + "]")),
         std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        const std::optional<EngineSnapshot> snapshot = decodeEngineSnapshot(c.json, &error);
        ASSERT_TRUE(snapshot) << error.toStdString();
        EXPECT_EQ(snapshot->error, c.topError);
        ASSERT_EQ(snapshot->torrents.size(), 1);
        EXPECT_EQ(snapshot->torrents[0].error, c.torrentError);
        EXPECT_EQ(snapshot->torrents[0].moving, c.moving);
        // Without a value in the document the progress is -1, which keeps "not moving" apart from
        // a move that has reached 0.
        EXPECT_EQ(snapshot->torrents[0].moveProgress, c.moving ? 0.5 : -1);
        // One row sends false and the others leave the key out; both must read as false.
        EXPECT_FALSE(snapshot->torrents[0].heldForSpace);
        EXPECT_EQ(snapshot->torrents[0].files.size(), 1);
    }
}

TEST(SnapshotDecoderTest, takesWholeNumbersForIntegersAndAnyNumberForDoubles)
{
    struct Case {
        const char* key;
        std::string raw;
        double expected;
    };
    // A placeholder writes progress and ratio as 0; integers may come as 3.0 or 1e3.
    const std::vector<Case> cases = {
        {"progress", "0", 0},
        {"ratio", "2", 2},
        {"addedAt", "1767225600", 1767225600},
        {"addedAt", "1.5e3", 1500},
        {"totalBytes", "3.0", 3},
        {"totalBytes", "1e3", 1000},
        {"totalBytes", "9223372036854775807", 9223372036854775807.0},
        {"totalBytes", "-9223372036854775808", -9223372036854775808.0},
        {"etaSeconds", "-1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.raw);
        QString error;
        const auto snapshot = decodeEngineSnapshot(object(topFields("[" + object(with(torrentFields(), c.key, c.raw)) + "]")), &error);
        ASSERT_TRUE(snapshot) << error.toStdString();
        const TorrentSnapshot& t = snapshot->torrents.at(0);
        const std::string key = c.key;
        // Keys not named here fall through to totalBytes, so a row with a new key needs its own
        // branch.
        const double actual = key == "progress" ? t.progress
            : key == "ratio"                     ? t.ratio
            : key == "addedAt"                   ? t.addedAt
            : key == "etaSeconds"                ? double(t.etaSeconds)
                                                 : double(t.totalBytes);
        EXPECT_EQ(actual, c.expected);
    }
    // Repeats the limits as qint64, because the comparison as double above could not tell the
    // largest value from its neighbours.
    const auto extremes = decodeEngineSnapshot(object(topFields("[" + object(with(with(torrentFields(), "totalBytes", "9223372036854775807"), "completedBytes", "-9223372036854775808")) + "]")));
    ASSERT_TRUE(extremes);
    EXPECT_EQ(extremes->torrents[0].totalBytes, std::numeric_limits<qint64>::max());
    EXPECT_EQ(extremes->torrents[0].completedBytes, std::numeric_limits<qint64>::min());
}

TEST(SnapshotDecoderTest, decodesEveryStateFromItsRawValue)
{
    const std::vector<std::pair<const char*, TorrentState>> states = {
        {"downloading", TorrentState::downloading}, {"seeding", TorrentState::seeding},
        {"paused", TorrentState::paused}, {"checking", TorrentState::checking},
        {"metadata", TorrentState::metadata}, {"queued", TorrentState::queued}, {"error", TorrentState::error},
    };
    for (const auto& [raw, state] : states) {
        SCOPED_TRACE(raw);
        // The state goes in as a raw JSON value, so the quotes have to be added around it.
        const auto snapshot = decodeEngineSnapshot(object(topFields("[" + object(with(torrentFields(), "state", '"' + std::string(raw) + '"')) + "]")));
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->torrents.at(0).state, state);
        // Checks the way back as well: each state must give the same word it was read from.
        EXPECT_EQ(torrentStateRawValue(state), QString::fromLatin1(raw));
    }
}

TEST(SnapshotDecoderTest, failsTheWholeDocumentForAnyBadPart)
{
    struct Case {
        std::string what;
        std::string json;
    };
    // The number cases lie just outside what a field can hold: 9223372036854775808 is one above
    // the largest qint64, and 2147483648 one above the largest int of a file's index. A lone \xe9
    // byte is not valid UTF-8. An unknown key is passed over, but its value must still be valid
    // JSON. State words must match exactly, so "Seeding" is refused.
    std::vector<Case> cases = {
        {"empty text", ""},
        {"not JSON", "snapshot"},
        {"cut short", documentWith(torrentFields()).substr(0, 200)},
        {"an array at the top", "[" + object(topFields("[]")) + "]"},
        {"text after the object", object(topFields("[]")) + " {}"},
        {"a name that is not UTF-8", documentWith(with(torrentFields(), "name", "\"Caf\xe9\""))},
        {"a bad value under an unknown key", object(with(topFields("[]"), "extra", "[1,}"))},
        {"torrents null", object(with(topFields("[]"), "torrents", "null"))},
        {"torrents an object", object(with(topFields("[]"), "torrents", "{}"))},
        {"a transfer that is not an object", object(topFields("[" + object(torrentFields()) + ",7]"))},
        {"a file that is not an object", documentWith(torrentFields("[\"a\"]"))},
        {"listening as a number", object(with(topFields("[]"), "listening", "1"))},
        {"dhtNodes as text", object(with(topFields("[]"), "dhtNodes", R"("42")"))},
        {"top error as a number", object(with(topFields("[]"), "error", "5"))},
        {"top error as an object", object(with(topFields("[]"), "error", R"({"message":"x"})"))},
        {"transfer error as a boolean", documentWith(with(torrentFields(), "error", "false"))},
        {"moving as a number", documentWith(with(torrentFields(), "moving", "1"))},
        {"heldForSpace as text", documentWith(with(torrentFields(), "heldForSpace", R"("yes")"))},
        {"state stalled", documentWith(with(torrentFields(), "state", R"("stalled")"))},
        {"state in capitals", documentWith(with(torrentFields(), "state", R"("Seeding")"))},
        {"state as a number", documentWith(with(torrentFields(), "state", "1"))},
        {"id as a number", documentWith(with(torrentFields(), "id", "12"))},
        {"progress as text", documentWith(with(torrentFields(), "progress", R"("0.5")"))},
        {"addedAt null", documentWith(with(torrentFields(), "addedAt", "null"))},
        {"files as an object", documentWith(with(torrentFields(), "files", "{}"))},
        {"a fractional integer", documentWith(with(torrentFields(), "peers", "1.5"))},
        {"an integer above 64 bits", documentWith(with(torrentFields(), "totalBytes", "9223372036854775808"))},
        {"an integer below 64 bits", documentWith(with(torrentFields(), "completedBytes", "-9223372036854775809"))},
        {"an exponent above 64 bits", documentWith(with(torrentFields(), "uploadedBytes", "1e19"))},
        {"a top-level integer above 64 bits", object(with(topFields("[]"), "downloadRate", "18446744073709551615"))},
        {"a file index above int", documentWithFile(with(fileFields, "index", "2147483648"))},
        {"a file size as text", documentWithFile(with(fileFields, "size", R"("1")"))},
        {"wanted as text", documentWithFile(with(fileFields, "wanted", R"("true")"))},
    };
    // Removes the required keys one at a time, so a required key added to the base list is covered
    // without a new row.
    for (const auto& [key, raw] : topFields("[]")) {
        if (key != "downloadLimit" && key != "uploadLimit")
            cases.push_back({"top level without " + key, object(with(topFields("[]"), key, std::nullopt))});
    }
    // "error" is the one key of this list that a transfer may leave out.
    for (const auto& [key, raw] : torrentFields()) {
        if (key != "error")
            cases.push_back({"second transfer without " + key, documentWith(with(torrentFields(), key, std::nullopt))});
    }
    // No exception here: all the keys of a file are required.
    for (const auto& [key, raw] : fileFields)
        cases.push_back({"second file without " + key, documentWithFile(with(fileFields, key, std::nullopt))});

    // Guards the table: if the unchanged document failed too, the cases built on it would pass
    // without showing anything about their own defect.
    ASSERT_TRUE(decodeEngineSnapshot(documentWith(torrentFields()))) << "the base document must decode";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(decodeEngineSnapshot(c.json, &error)) << c.json;
        // A refusal has to come with a message, since the empty result alone does not say what was
        // wrong.
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(SnapshotDecoderTest, readsTheOptionalSeedingAndLimitFields)
{
    // goal is what the transfer should reach and met the goal it has reached; the two are read
    // separately. The limits default to 0, so rows without them expect 0.
    struct Case {
        const char* name;
        Fields extra;
        qint64 seconds;
        std::optional<SeedingGoal> goal;
        std::optional<SeedingGoal> met;
        qint64 downloadLimit = 0;
        qint64 uploadLimit = 0;
    };
    // The members are kind, ratio and minutes. The second goal is a day, 24 times 60 minutes.
    const SeedingGoal ratio2{SeedingGoal::Kind::ratio, 2.0, 0};
    const SeedingGoal day{SeedingGoal::Kind::time, 0, 1440};
    // "never" gives a goal, the default SeedingGoal, while a missing key gives none. An unknown
    // kind, a negative ratio or a value that is no object also gives none, and the document still
    // decodes, unlike with a wrong type in a required key.
    const std::vector<Case> cases = {
        {"absent (an older engine)", {}, 0, std::nullopt, std::nullopt},
        {"all three", {{"seedingSeconds", "95"}, {"seedGoal", R"({"kind":"ratio","ratio":2})"},
                       {"seedGoalMet", R"({"kind":"time","minutes":1440})"}}, 95, ratio2, day},
        {"never", {{"seedGoal", R"({"kind":"never"})"}}, 0, SeedingGoal{}, std::nullopt},
        {"goals this version does not know", {{"seedGoal", R"({"kind":"upload","bytes":5})"},
                                              {"seedGoalMet", R"({"kind":"ratio","ratio":-1})"}}, 0, std::nullopt, std::nullopt},
        {"a goal that is no object", {{"seedGoal", "2"}}, 0, std::nullopt, std::nullopt},
        {"own limits", {{"downloadLimit", "1000000"}, {"uploadLimit", "64000"}}, 0, std::nullopt, std::nullopt, 1'000'000, 64'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fields fields = torrentFields();
        // None of these keys is in the base list, so with() appends them.
        for (const auto& [key, raw] : c.extra)
            fields = with(fields, key, raw);
        QString error;
        const std::optional<EngineSnapshot> snapshot = decodeEngineSnapshot(object(topFields("[" + object(fields) + "]")), &error);
        ASSERT_TRUE(snapshot) << error.toStdString();
        ASSERT_EQ(snapshot->torrents.size(), 1);
        EXPECT_EQ(snapshot->torrents[0].seedingSeconds, c.seconds);
        EXPECT_EQ(snapshot->torrents[0].seedGoal, c.goal);
        EXPECT_EQ(snapshot->torrents[0].seedGoalMet, c.met);
        EXPECT_EQ(snapshot->torrents[0].downloadLimit, c.downloadLimit);
        EXPECT_EQ(snapshot->torrents[0].uploadLimit, c.uploadLimit);
    }
}

namespace {

// A changes document has the top-level keys of a snapshot plus these two. They are appended
// without a look for duplicates, so topFields must not gain either key; tests change "complete"
// afterwards through with().
Fields changesFields(const std::string& torrents, const std::string& removed = "[]")
{
    Fields fields = topFields(torrents);
    fields.emplace_back("removed", removed);
    fields.emplace_back("complete", "false");
    return fields;
}

} // namespace

TEST(SnapshotDecoderTest, decodesAChangesDocumentWithAndWithoutFileLists)
{
    // A transfer may come without its file list here, which a full snapshot refuses.
    const Fields withoutFiles = with(torrentFields(), "files", std::nullopt);
    // "complete" is turned to true, as changesFields writes false and a decoder that ignored the
    // key could otherwise go unnoticed.
    const std::string json = object(with(
        changesFields("[" + object(torrentFields()) + "," + object(with(withoutFiles, "id", R"("b")")) + "]",
                      R"(["gone","also gone"])"),
        "complete", "true"));
    QString error;
    const std::optional<EngineChanges> changes = decodeEngineChanges(json, &error);
    ASSERT_TRUE(changes) << error.toStdString();
    EXPECT_TRUE(changes->complete);
    ASSERT_EQ(changes->changed.size(), 2);
    const std::optional<EngineSnapshot> full = decodeEngineSnapshot(documentWith(torrentFields()));
    ASSERT_TRUE(full);
    // The same transfer object decodes to the same value in either document.
    EXPECT_EQ(changes->changed[0].torrent, full->torrents[0]);
    // hasFiles separates a list that was not sent from one that is empty. The second transfer's
    // files are empty, and without the flag a caller could take that for a torrent with no files
    // and wipe the list it holds.
    EXPECT_TRUE(changes->changed[0].hasFiles);
    EXPECT_EQ(changes->changed[1].torrent.id, "b");
    EXPECT_FALSE(changes->changed[1].hasFiles);
    EXPECT_TRUE(changes->changed[1].torrent.files.isEmpty());
    // The parentheses are needed: the preprocessor would otherwise split the macro's argument at
    // the comma inside the braces.
    EXPECT_EQ(changes->removed, (QList<QString>{"gone", "also gone"}));
    EXPECT_EQ(changes->downloadRate, 10);
    EXPECT_EQ(changes->uploadRate, 350000);
    EXPECT_TRUE(changes->listening);
    EXPECT_EQ(changes->dhtNodes, 42);

    struct Case {
        std::string what;
        std::string json;
    };
    // A full snapshot lacks "removed" and "complete", so it does not pass as a list of changes.
    // "files" may be missing but not null, and the id is required even when the file list is left
    // out, as it says which transfer changed.
    std::vector<Case> bad = {
        {"a full snapshot", documentWith(torrentFields())},
        {"removed as text", object(changesFields("[]", R"("gone")"))},
        {"a removed id as a number", object(changesFields("[]", "[1]"))},
        {"complete as a number", object(with(changesFields("[]"), "complete", "1"))},
        {"files null", object(changesFields("[" + object(with(torrentFields(), "files", "null")) + "]"))},
        {"a transfer without its id", object(changesFields("[" + object(with(withoutFiles, "id", std::nullopt)) + "]"))},
    };
    // Leaves out one key at a time from a document that is otherwise well formed.
    for (const char* key : {"torrents", "removed", "complete", "listening"})
        bad.push_back({std::string("without ") + key, object(with(changesFields("[]"), key, std::nullopt))});
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        QString failure;
        EXPECT_FALSE(decodeEngineChanges(c.json, &failure)) << c.json;
        EXPECT_FALSE(failure.isEmpty());
    }
}

TEST(SnapshotDecoderTest, readsAFilesPriorityAndEachTransfersTrackerHosts)
{
    // An unknown word or a value of another type reads as normal and leaves the document valid.
    // This differs from a transfer's state, where an unknown word fails everything.
    const struct {
        const char* raw;
        TorrentFilePriority priority;
    } cases[] = {
        {R"("high")", TorrentFilePriority::high},
        {R"("low")", TorrentFilePriority::low},
        {R"("normal")", TorrentFilePriority::normal},
        {R"("urgent")", TorrentFilePriority::normal}, // a later version's word
        {"7", TorrentFilePriority::normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        // The priority belongs to the file and the tracker hosts to the transfer, so the two are
        // added at different levels.
        Fields torrent = torrentFields("[" + object(with(fileFields, "priority", c.raw)) + "]");
        torrent = with(torrent, "trackerHosts", R"(["127.0.0.1","tracker.example.org"])");
        QString error;
        const auto snapshot = decodeEngineSnapshot(object(topFields("[" + object(torrent) + "]")), &error);
        ASSERT_TRUE(snapshot) << error.toStdString();
        EXPECT_EQ(snapshot->torrents.at(0).files.at(0).priority, c.priority);
        EXPECT_EQ(snapshot->torrents.at(0).trackerHosts, (QList<QString>{"127.0.0.1", "tracker.example.org"}));
    }
}

TEST(SnapshotDecoderTest, readsWhatATorrentSaysOfItselfAndPassesOverWhatItCannotRead)
{
    struct Case {
        const char* what;
        std::optional<std::string> about;
        std::optional<TorrentAbout> read;
    };
    // A value of the wrong type costs just that key: the second row still gives a TorrentAbout,
    // with its defaults. If "about" itself is no object there is none at all, the same result as a
    // missing key. In neither case does the document fail.
    const std::vector<Case> cases = {
        {"every key", R"({"pieceSize":32768,"comment":"Line\n\"one\"","creator":"maker","createdAt":1700000000,"private":true})",
         TorrentAbout{32768, QStringLiteral("Line\n\"one\""), QStringLiteral("maker"), 1700000000, true}},
        {"keys of another kind or missing", R"({"pieceSize":"big","private":1,"later":[1]})", TorrentAbout{}},
        {"not an object", R"("about")", std::nullopt},
        {"none (no metadata yet)", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Fields fields = torrentFields();
        if (c.about)
            fields.emplace_back("about", *c.about);
        QString error;
        const std::optional<EngineSnapshot> snapshot = decodeEngineSnapshot(documentWith(fields), &error);
        ASSERT_TRUE(snapshot) << c.what << ": " << error.toStdString();
        // The changed transfer is the second one, as documentWith puts a plain one first. value()
        // gives a default transfer if the list is too short, where operator[] would read past the
        // end.
        EXPECT_TRUE(snapshot->torrents.value(1).about == c.read) << c.what;
    }
}
