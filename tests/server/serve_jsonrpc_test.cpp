// The JSON-RPC 2.0 form beside the older one on the same endpoint: snake_case names both ways,
// ids echoed, error objects with the standard's codes, notifications and batches. No installed
// client speaks this form yet, so the requests are written here.

#include "tests/server/served_console.h"
#include "tests/support/torrent_maker.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

// Drives one served console per test over HTTP with hand-written JSON-RPC requests and checks the
// status, the ids and the shape of each answer. Requests are built as bytes by call(), posted by
// answerTo(), which expects status 200 and returns the parsed object, and printed by text() when a
// check fails. Where status 204 or a batch's array is expected, the tests post to the console
// directly. The second test's steps depend on each other: its transfer is stopped by a
// notification, then started again from within a batch.
QByteArray call(const char* method, const QJsonObject& params, const QJsonValue& id)
{
    QJsonObject request{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
    // Only Undefined leaves the id out and so makes the request a notification. A Null value is
    // not Undefined and would be sent as "id":null.
    if (!id.isUndefined())
        request.insert("id", id);
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

QJsonObject answerTo(ServedConsole& console, const QByteArray& body)
{
    // Errors of this form also come with status 200, so the refused requests below go through here
    // too. A body that is not a JSON object yields an empty object, on which the callers' own
    // checks then fail.
    const ServedConsole::Posted posted = console.post(body);
    EXPECT_EQ(posted.status, 200) << posted.body.toStdString();
    return QJsonDocument::fromJson(posted.body).object();
}

std::string text(const QJsonValue& value)
{
    // A QJsonDocument holds an object or an array but no bare value, so the value is wrapped in an
    // array: null prints as [null].
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

TEST(ServeJsonRpcTest, answersInSnakeCaseWithTheRequestsId)
{
    ServedConsole console;
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;

    const QJsonObject session = answerTo(
        console, call("session_get", {{"fields", QJsonArray{"rpc_version", "rpc_version_semver", "session_id"}}},
                      "first"));
    EXPECT_EQ(session.value("jsonrpc").toString(), "2.0");
    EXPECT_EQ(session.value("id").toString(), "first");
    const QJsonObject values = session.value("result").toObject();
    EXPECT_EQ(values.value("rpc_version").toInt(), 18) << text(session);
    EXPECT_EQ(values.value("rpc_version_semver").toString(), "6.0.0");
    EXPECT_EQ(values.value("session_id").toString().toStdString(), console.sessionID());
    // Three fields were asked for and three must come back, so nothing unasked is added.
    EXPECT_EQ(values.size(), 3) << text(session);

    // Two files of 10,000 and 5,000 bytes. The add below marks file 1, the second, as unwanted.
    const MadeTorrent made =
        makeTorrent(console.root().toStdString() + "/snake", {TorrentVersion::V1, "snake", {10'000, 5'000}});
    const QJsonObject added = answerTo(
        console,
        call("torrent_add",
             {{"metainfo", QString::fromLatin1(QByteArray(made.bytes.data(), qsizetype(made.bytes.size())).toBase64())},
              {"download_dir", QString::fromStdString(made.savePath)},
              {"paused", true},
              {"files_unwanted", QJsonArray{1}}},
             7));
    EXPECT_EQ(added.value("id").toInt(), 7);
    const QString hash = added.value("result").toObject().value("torrent_added").toObject().value("hash_string").toString();
    // Fatal, because the requests that follow name the torrent by this hash.
    ASSERT_EQ(hash.toStdString(), made.id) << text(added);

    const QJsonObject got = answerTo(
        console, call("torrent_get",
                      {{"ids", QJsonArray{hash}},
                       {"fields", QJsonArray{"hash_string", "download_dir", "file_stats", "size_when_done", "is_private"}}},
                      8));
    const QJsonObject torrent = got.value("result").toObject().value("torrents").toArray().at(0).toObject();
    EXPECT_EQ(torrent.value("hash_string").toString(), hash) << text(got);
    EXPECT_EQ(torrent.value("download_dir").toString().toStdString(), made.savePath);
    // Only the wanted file counts: 10,000, not the 15,000 of both files.
    EXPECT_EQ(torrent.value("size_when_done").toDouble(), 10'000);
    // The default of true makes a missing "wanted" fail here instead of passing as false.
    EXPECT_FALSE(torrent.value("file_stats").toArray().at(1).toObject().value("wanted").toBool(true)) << text(got);
    EXPECT_TRUE(torrent.value("file_stats").toArray().at(0).toObject().contains("bytes_completed"));

    const QJsonObject table = answerTo(
        console, call("torrent_get", {{"ids", "recently_active"}, {"fields", QJsonArray{"id", "percent_done"}}, {"format", "table"}},
                      9));
    // In the table form the first row holds the field names, spelled as they were asked for, and
    // the torrents' values follow in later rows.
    EXPECT_EQ(table.value("result").toObject().value("torrents").toArray().at(0).toArray(),
              (QJsonArray{"id", "percent_done"}))
        << text(table);
    // The removed list must be there for recently_active even though this test has removed
    // nothing.
    EXPECT_TRUE(table.value("result").toObject().value("removed").isArray()) << text(table);

    // The older form goes on answering in its own names beside it.
    EXPECT_EQ(console.rpc("torrent-get", {{"fields", QJsonArray{"hashString"}}})
                  .value("arguments")
                  .toObject()
                  .value("torrents")
                  .toArray()
                  .at(0)
                  .toObject()
                  .value("hashString")
                  .toString(),
              hash);
}

TEST(ServeJsonRpcTest, errorObjectsNotificationsAndBatches)
{
    ServedConsole console;
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;

    // The body is raw bytes because several cases are requests that call() cannot build, such as
    // JSON that breaks off or a request without a method.
    struct Case {
        const char* what;
        QByteArray body;
        int code;
        QJsonValue id;
    };
    // The expected id is the request's own wherever a usable one can be read. It is null where the
    // JSON does not parse, the id is an object, or the batch is empty.
    const QList<Case> cases = {
        {"broken JSON", "{\"jsonrpc\":\"2.0\",\"method\":", -32700, QJsonValue()},
        {"wrong version", "{\"jsonrpc\":\"1.0\",\"method\":\"session_get\",\"id\":1}", -32600, 1},
        {"no method", "{\"jsonrpc\":\"2.0\",\"id\":2}", -32600, 2},
        {"an object as id", "{\"jsonrpc\":\"2.0\",\"method\":\"session_get\",\"id\":{}}", -32600, QJsonValue()},
        {"unknown method", call("torrent_fly", {}, 3), -32601, 3},
        {"parameters by position", "{\"jsonrpc\":\"2.0\",\"method\":\"torrent_get\",\"params\":[1],\"id\":4}", -32602, 4},
        {"an id that does not exist", call("torrent_stop", {{"ids", QJsonArray{999}}}, 5), -32602, 5},
        {"an empty batch", "[]", -32600, QJsonValue()},
    };
    for (const Case& c : cases) {
        const QJsonObject answer = answerTo(console, c.body);
        // toInt() gives 0 when there is no error object, which matches none of the expected codes.
        EXPECT_EQ(answer.value("error").toObject().value("code").toInt(), c.code) << c.what << " " << text(answer);
        EXPECT_FALSE(answer.value("error").toObject().value("message").toString().isEmpty()) << c.what;
        // A missing key reads as Undefined, which does not equal Null, so the cases with
        // QJsonValue() demand an id that is present and null.
        EXPECT_EQ(answer.value("id"), c.id) << c.what << " " << text(answer);
        EXPECT_FALSE(answer.contains("result")) << c.what;
    }

    const MadeTorrent made = makeTorrent(console.root().toStdString() + "/batch", {TorrentVersion::V1, "batch", {10'000}});
    const QString hash = QString::fromStdString(made.id);
    const QByteArray add = call(
        "torrent_add",
        {{"metainfo", QString::fromLatin1(QByteArray(made.bytes.data(), qsizetype(made.bytes.size())).toBase64())},
         {"download_dir", QString::fromStdString(made.savePath)}},
        1);
    ASSERT_FALSE(answerTo(console, add).value("result").toObject().value("torrent_added").isUndefined());

    // A notification is carried out and answered with nothing.
    const ServedConsole::Posted quiet = console.post(call("torrent_stop", {{"ids", QJsonArray{hash}}}, QJsonValue::Undefined));
    EXPECT_EQ(quiet.status, 204);
    EXPECT_TRUE(quiet.body.isEmpty());
    // Asks through the older form for the status number. The default of -1 keeps a missing torrent
    // or field apart from 0, which is a stopped transfer.
    const auto status = [&] {
        return console.rpc("torrent-get", {{"ids", QJsonArray{hash}}, {"fields", QJsonArray{"status"}}})
            .value("arguments")
            .toObject()
            .value("torrents")
            .toArray()
            .at(0)
            .toObject()
            .value("status")
            .toInt(-1);
    };
    // Read once without waiting: the stop must already show in the request that follows the
    // notification.
    EXPECT_EQ(status(), 0);

    // A batch: answers in the requests' order, the notification's left out.
    const QByteArray batch = '[' + call("torrent_start", {{"ids", QJsonArray{hash}}}, QJsonValue::Undefined) + ','
        + call("session_stats", {}, "stats") + ",{\"jsonrpc\":\"2.0\",\"id\":\"bad\"}," + call("torrent_get", {{"ids", QJsonArray{hash}}, {"fields", QJsonArray{"name"}}}, 4) + ']';
    // Four requests go in: a start without an id, "stats", "bad", which has no method, and 4.
    // Three answers must come out, because the start gets none.
    const ServedConsole::Posted posted = console.post(batch);
    ASSERT_EQ(posted.status, 200);
    const QJsonArray answers = QJsonDocument::fromJson(posted.body).array();
    ASSERT_EQ(answers.size(), 3) << posted.body.toStdString();
    EXPECT_EQ(answers.at(0).toObject().value("id").toString(), "stats");
    EXPECT_TRUE(answers.at(0).toObject().value("result").toObject().contains("torrent_count")) << posted.body.toStdString();
    // The faulty request gets its error in its own place, and the one after it is still answered.
    EXPECT_EQ(answers.at(1).toObject().value("error").toObject().value("code").toInt(), -32600);
    EXPECT_EQ(answers.at(2).toObject().value("result").toObject().value("torrents").toArray().at(0).toObject().value("name").toString(), "batch");
    // Polled, because the transfer need not have left status 0 by the time the batch is answered.
    EXPECT_TRUE(waitUntil([&] { return status() != 0; })) << "the batch's notification did not start it";

    // Only notifications: nothing to answer.
    const ServedConsole::Posted none = console.post('[' + call("torrent_stop", {{"ids", QJsonArray{hash}}}, QJsonValue::Undefined) + ']');
    // A batch that leaves no answers gets 204 like a single notification, not 200 with an empty
    // array.
    EXPECT_EQ(none.status, 204);
}
