// The speed limits end to end: the real application offscreen with the real store and engine
// (offline, in a temporary state directory and settings file). A limit set in the status bar's
// popup reaches the engine's session and is in force again after the application restarts.
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "model/store/torrent_store.h"
#include "tests/ui/support/app_fixture.h"
#include "app/kelvor_app.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

// The engine's own rate limits, as its snapshot document reports them.
struct EngineLimits {
    qint64 download = -1;
    qint64 upload = -1;
    friend bool operator==(const EngineLimits&, const EngineLimits&) = default;
};

std::string describe(const EngineLimits& limits)
{
    return "engine limits " + std::to_string(limits.download) + " down, " + std::to_string(limits.upload) + " up";
}

class SpeedLimitsAppTest : public AppTest {
protected:
    QQuickItem* editorPart(KelvorApp& app, const QString& editor, const QString& name)
    {
        QQuickItem* found = item(app, editor);
        return found ? found->findChild<QQuickItem*>(name) : nullptr;
    }

    void click(KelvorApp& app, QQuickItem* target)
    {
        ASSERT_TRUE(target);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(app.mainWindow(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    QString text(KelvorApp& app, const QString& name)
    {
        QQuickItem* found = item(app, name);
        return found ? found->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }

    // Asks the running engine itself, on its own thread, in turn with the store's work.
    EngineLimits engineLimits(TorrentStore& store)
    {
        const auto result = finish(store.workerForTesting().perform<std::string>([](KLVTorrentEngine& engine) {
            EngineError error;
            const std::optional<std::string> json = engine.snapshotJSON(&error);
            return json ? WorkResult<std::string>::success(*json)
                        : WorkResult<std::string>::failure(QString::fromStdString(error.description));
        }));
        if (!result || !result->ok())
            return {};
        const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(*result->value)).object();
        return {document.value("downloadLimit").toInteger(-1), document.value("uploadLimit").toInteger(-1)};
    }

    testing::AssertionResult engineReaches(TorrentStore& store, EngineLimits expected)
    {
        EngineLimits seen;
        return eventually([&] { return (seen = engineLimits(store)) == expected; },
                          [&] { return describe(seen) + "; " + kelvor::test::describe(store); });
    }

    // Shows the window and waits until the engine runs and the window takes keys.
    testing::AssertionResult showReady(KelvorApp& app)
    {
        app.showMainWindow();
        if (!app.mainWindow())
            return testing::AssertionFailure() << "no main window";
        if (!eventually([&] { return app.store().isReady() && text(app, "engineWord") != "Starting"; },
                        [&] { return "indicator reads " + text(app, "engineWord").toStdString() + "; "
                                  + kelvor::test::describe(app.store()); }))
            return testing::AssertionFailure() << "never ready";
        if (!QTest::qWaitForWindowActive(app.mainWindow(), 5000))
            return testing::AssertionFailure() << "the window never became active";
        return testing::AssertionSuccess();
    }
};

}   // namespace

TEST_F(SpeedLimitsAppTest, aLimitSetInThePopupReachesTheEngineAndOutlivesARestart)
{
    {
        KelvorApp app(settings(), &services);
        collectFailures(app);
        ASSERT_TRUE(showReady(app));
        EXPECT_EQ(text(app, "limitSummary"), "Speed limits");
        ASSERT_TRUE(engineReaches(app.store(), {0, 0}));

        click(app, item(app, "limitsButton"));
        ASSERT_TRUE(eventually([&] { return item(app, "speedLimitsView") && item(app, "speedLimitsView")->isVisible(); },
                               [] { return std::string("the popup never opened"); }));

        // The download limit on (5 MB/s, the initial value), then 1,5 typed into its field.
        click(app, editorPart(app, "downloadEditor", "limitSwitch"));
        ASSERT_TRUE(engineReaches(app.store(), {5'000'000, 0}));
        click(app, editorPart(app, "downloadEditor", "limitField"));
        QTest::keyClick(app.mainWindow(), Qt::Key_A, Qt::ControlModifier);
        for (const char key : {'1', ',', '5'})
            QTest::keyClick(app.mainWindow(), key);
        ASSERT_TRUE(engineReaches(app.store(), {1'500'000, 0}));
        EXPECT_EQ(text(app, "limitSummary"), QString::fromUtf8("↓ 1.5 MB/s · ↑ Unlimited"));

        // Return is Done.
        QTest::keyClick(app.mainWindow(), Qt::Key_Return);
        ASSERT_TRUE(eventually([&] { return !item(app, "speedLimitsView"); }, [] { return std::string("the popup stayed open"); }));
        EXPECT_FALSE(app.mainWindow()->findChild<QObject*>("contentView")->property("showLimits").toBool());
        ASSERT_TRUE(finish(app.store().stop()));
    }
    {
        // A new run reads its preferences from the file again.
        const std::unique_ptr<QSettings> reread = settingsOnDisk();
        KelvorApp app(*reread, &services);
        collectFailures(app);
        ASSERT_TRUE(showReady(app));
        EXPECT_EQ(text(app, "limitSummary"), QString::fromUtf8("↓ 1.5 MB/s · ↑ Unlimited"));
        EXPECT_TRUE(app.store().limits().download.enabled);
        EXPECT_EQ(app.store().limits().download.bytesPerSecond(), 1'500'000);
        ASSERT_TRUE(engineReaches(app.store(), {1'500'000, 0}));

        // The editor opens on the limit in force.
        click(app, item(app, "limitsButton"));
        ASSERT_TRUE(eventually([&] { return editorPart(app, "downloadEditor", "limitField") != nullptr; },
                               [] { return std::string("the popup never opened"); }));
        EXPECT_EQ(editorPart(app, "downloadEditor", "limitField")->property("text").toString(), "1.5");
        ASSERT_TRUE(finish(app.store().stop()));
    }
    EXPECT_EQ(m_failures, QStringList());
}
