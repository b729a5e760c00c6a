// The protocol's labels over the library's category and tags, both ways: set by torrent-set and
// torrent-add, read back by torrent-get, and seen by the library as its own category and tags.

#include "tests/server/served_console.h"
#include "tests/support/torrent_maker.h"

#include "engine/torrent_engine.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

QJsonArray labelsOf(ServedConsole& console, const QString& hash)
{
    return console.rpc("torrent-get", {{"ids", QJsonArray{hash}}, {"fields", QJsonArray{"labels"}}})
        .value("arguments")
        .toObject()
        .value("torrents")
        .toArray()
        .at(0)
        .toObject()
        .value("labels")
        .toArray();
}

std::string text(const QJsonValue& value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

QString base64Of(const MadeTorrent& made)
{
    return QString::fromLatin1(QByteArray(made.bytes.data(), qsizetype(made.bytes.size())).toBase64());
}

} // namespace

TEST(ServeLabelsTest, labelsAreTheCategoryAndTagsBothWays)
{
    ServedConsole console;
    // The library's categories come from the window's Preferences; here the engine files one
    // before the console starts on the same state.
    {
        ASSERT_TRUE(QDir().mkpath(console.stateDirectory()));
        EngineError error;
        auto engine = KLVTorrentEngine::create(console.stateDirectory().toStdString(), &error);
        ASSERT_TRUE(engine) << error.description;
        ASSERT_TRUE(engine->setCategories({{"Films", (console.root() + "/films").toStdString()}}, &error))
            << error.description;
        ASSERT_TRUE(engine->shutdown(&error)) << error.description;
    }
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;

    const MadeTorrent made = makeTorrent(console.root().toStdString() + "/one", {TorrentVersion::V1, "one", {10'000}});
    const QJsonObject added = console.rpc("torrent-add", {{"metainfo", base64Of(made)},
                                                          {"download-dir", QString::fromStdString(made.savePath)},
                                                          {"paused", true},
                                                          {"labels", QJsonArray{"Films", "hd", "hd"}}});
    const QString hash =
        added.value("arguments").toObject().value("torrent-added").toObject().value("hashString").toString();
    ASSERT_EQ(hash.toStdString(), made.id) << text(added);
    // The category first, then the tags, each once.
    EXPECT_EQ(labelsOf(console, hash), (QJsonArray{"Films", "hd"}));

    struct Case {
        const char* what;
        QJsonArray sent;
        QJsonArray read;
    };
    const QList<Case> cases = {
        {"a tag added, one kept", {"Films", "hd", "2024"}, {"Films", "2024", "hd"}},
        {"out of its category", {"2024"}, {"2024"}},
        {"back into it, tags gone", {" Films "}, {"Films"}},
        {"nothing at all", {}, {}},
    };
    for (const Case& c : cases) {
        const QJsonObject answer = console.rpc("torrent-set", {{"ids", QJsonArray{hash}}, {"labels", c.sent}});
        EXPECT_EQ(answer.value("result").toString(), "success") << c.what << " " << text(answer);
        EXPECT_EQ(labelsOf(console, hash), c.read) << c.what << " " << text(labelsOf(console, hash));
    }

    // Bad labels change nothing and say why.
    console.rpc("torrent-set", {{"ids", QJsonArray{hash}}, {"labels", QJsonArray{"Films", "kept"}}});
    for (const QJsonValue& bad : {QJsonValue("Films"), QJsonValue(QJsonArray{""}), QJsonValue(QJsonArray{1}),
                                  QJsonValue(QJsonArray{"a\nb"})}) {
        const QJsonObject answer = console.rpc("torrent-set", {{"ids", QJsonArray{hash}}, {"labels", bad}});
        EXPECT_NE(answer.value("result").toString(), "success") << text(bad);
        EXPECT_FALSE(answer.value("result").toString().isEmpty());
    }
    EXPECT_EQ(labelsOf(console, hash), (QJsonArray{"Films", "kept"}));

    // The library holds them as its own: after a restart they are read from its records.
    ASSERT_EQ(console.terminate(), 0);
    ASSERT_TRUE(console.start(&failure)) << failure;
    EXPECT_TRUE(waitUntil([&] { return labelsOf(console, hash) == QJsonArray{"Films", "kept"}; }))
        << text(labelsOf(console, hash));
}
