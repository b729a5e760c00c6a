/*
 * Checks that the same calls give the exact English texts by default and the German ones once the
 * German translation is installed. Tables pair each call, error or report with both wordings; the
 * plain test reads the English column and the fixture's test the German one. The tables are built
 * once and shared, so they hold functions and raw errors rather than finished texts. Rows where
 * both columns agree pin what must stay untranslated.
 */
#include "engine/engine_error.h"
#include "model/engine_error_text.h"
#include "model/formatting.h"
#include "model/status_bar_texts.h"
#include "model/torrent_snapshot.h"
#include "model/transfer_presenter.h"

#include "model_printers.h"

#include <QCoreApplication>
#include <QTranslator>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The German translation on top of the English plural forms the test program runs with, for
// one test: as on a German desktop.
class GermanTranslationTest : public ::testing::Test {
protected:
    // Needs the application object to exist already. Qt asks the translator installed last first,
    // so German wins over the English plural forms, which stay installed beneath it.
    void SetUp() override
    {
        // Looks for names made of "kelvor", "_" and the language, such as kelvor_de, among the
        // resources built into the program. A failure here skips the test body, so a missing
        // translation is not reported as many wrong texts.
        ASSERT_TRUE(m_german.load(QLocale(QLocale::German), QStringLiteral("kelvor"), QStringLiteral("_"),
                                  QStringLiteral(":/org/kelvor/Kelvor/i18n")));
        QCoreApplication::installTranslator(&m_german);
    }
    // Takes German out again, so the English test passes whichever of the two runs first.
    void TearDown() override { QCoreApplication::removeTranslator(&m_german); }

private:
    QTranslator m_german;
};

// Sets the engine's own domain, without which engineErrorText() passes the text on as it is.
EngineError engineFailure(int code, const char* text)
{
    return EngineError{kEngineDomain, code, text};
}

TorrentSnapshot seedingTo(qint64 peers)
{
    TorrentSnapshot torrent;
    torrent.state = TorrentState::seeding;
    torrent.uploadPeers = peers;
    torrent.uploadRate = 10;
    return torrent;
}

// An estimate of -1 means none is known, which makes detailText() name the peers, the plural
// wanted here. The rate of 999 stays below the step to KB/s.
TorrentSnapshot downloadingWith(qint64 peers)
{
    TorrentSnapshot torrent;
    torrent.state = TorrentState::downloading;
    torrent.peers = peers;
    torrent.etaSeconds = -1;
    torrent.downloadRate = 999;
    return torrent;
}

struct TextCase {
    const char* what;
    // Called inside each test, not when the table is built. A finished QString would keep the
    // language of whichever test filled the static table first, and the other test would fail.
    std::function<QString()> text;
    QString english;
    QString german;
};

// English keeps its texts exactly, "1 peers" and "1 days" included; German gets its own forms.
const QList<TextCase>& pluralCases()
{
    // The locale argument shapes numbers and the translator chooses words: byteText() gets a
    // German locale in both tests and still says "1 byte" in the English one. Days are counted in
    // units of 86'400 seconds, so 3 * 86'400 gives 3.
    static const QList<TextCase> cases = {
        {"one transfer", [] { return transferCountText(1); }, "1 transfer", "1 Übertragung"},
        {"two transfers", [] { return transferCountText(2); }, "2 transfers", "2 Übertragungen"},
        {"one day left", [] { return etaText(86'400); }, "1 days", "1 Tag"},
        {"three days left", [] { return etaText(3 * 86'400); }, "3 days", "3 Tage"},
        {"one byte", [] { return byteText(1, QLocale(QLocale::German)); }, "1 byte", "1 Byte"},
        {"uploading to one peer", [] { return statusText(seedingTo(1)); }, "Seeding · Uploading to 1 peer",
         "Verteilen · Upload an 1 Gegenstelle"},
        {"uploading to two peers", [] { return statusText(seedingTo(2)); }, "Seeding · Uploading to 2 peers",
         "Verteilen · Upload an 2 Gegenstellen"},
        {"one peer connected", [] { return detailText(downloadingWith(1), QLocale(QLocale::English)); },
         "999 B/s · 1 peers", "999 B/s · 1 Gegenstelle"},
    };
    return cases;
}

struct ErrorCase {
    const char* what;
    EngineError error;
    QString english;
    QString german;
};

// The engine's failures by code, with their variable parts carried over; texts the engine only
// passes on (another domain's, or one it does not own) stay as they are.
const QList<ErrorCase>& errorCases()
{
    // Code and text must both match: the duplicate message under the Pause code is not translated,
    // and Move has two wordings told apart by their text. The folder "/media/%2" looks like a
    // placeholder on purpose. Filled in by one arg() call after another, its %2 would be replaced
    // by the reason, so the parts have to go in together. Reasons such as "Permission denied" stay
    // in their own language inside the German sentence.
    static const QList<ErrorCase> cases = {
        {"a fixed text", engineFailure(EngineErrorCode::Duplicate, "This torrent is already in your library."),
         "This torrent is already in your library.", "Dieser Torrent ist bereits in Ihrer Sammlung."},
        {"the same text under another code",
         engineFailure(EngineErrorCode::Pause, "This torrent is already in your library."),
         "This torrent is already in your library.", "This torrent is already in your library."},
        {"a reason after the text",
         engineFailure(EngineErrorCode::TorrentFile, "The torrent file could not be read: unexpected end of file"),
         "The torrent file could not be read: unexpected end of file",
         "Die Torrent-Datei konnte nicht gelesen werden: unexpected end of file"},
        {"a folder and a reason", engineFailure(EngineErrorCode::Move, "Couldn’t move the data to /media/%2: Permission denied"),
         "Couldn’t move the data to /media/%2: Permission denied",
         "Die Daten konnten nicht nach /media/%2 verschoben werden: Permission denied"},
        {"a name and a folder",
         engineFailure(EngineErrorCode::Move, "Couldn’t move the data: “Film” is already in /srv. The data stays in its folder."),
         "Couldn’t move the data: “Film” is already in /srv. The data stays in its folder.",
         "Die Daten konnten nicht verschoben werden: „Film“ ist bereits in /srv. Die Daten bleiben in ihrem Ordner."},
        {"libtorrent's own reason", engineFailure(EngineErrorCode::AddRefused, "invalid torrent"), "invalid torrent",
         "invalid torrent"},
        {"a file system's error", EngineError{"generic", 13, "Permission denied"}, "Permission denied", "Permission denied"},
    };
    return cases;
}

}   // namespace

// What the engine reports in its snapshot, without a code: a transfer's own error, the session's
// warnings.
const QList<std::pair<QString, QString>>& reportCases()
{
    // With no code to go by, these are recognised by their text alone. The second row keeps its
    // reason after the colon, and the last is not known and comes back unchanged.
    static const QList<std::pair<QString, QString>> cases = {
        {"The download folder is missing. Connect its drive, then resume the transfer.",
         "Der Download-Ordner fehlt. Schließen Sie sein Laufwerk an und setzen Sie die Übertragung dann fort."},
        {"Incoming connections are unavailable: Address already in use",
         "Eingehende Verbindungen sind nicht verfügbar: Address already in use"},
        {"No space left on device", "No space left on device"},
    };
    return cases;
}

// A plain TEST without the fixture, so no German translator is installed while it runs.
TEST(TranslationsTest, englishKeepsItsTextsAndPluralForms)
{
    for (const TextCase& c : pluralCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.text(), c.english);
    }
    for (const ErrorCase& c : errorCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engineErrorText(c.error), c.english);
    }
    // The English column is both input and expected result: without a translation a report passes
    // through unaltered.
    for (const auto& [english, german] : reportCases())
        EXPECT_EQ(engineReportText(english), english);
    EXPECT_EQ(engineNameText(QStringLiteral("Retrieving torrent information…")), "Retrieving torrent information…");
}

TEST_F(GermanTranslationTest, pluralFormsAndEngineFailuresReadInGerman)
{
    for (const TextCase& c : pluralCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.text(), c.german);
    }
    for (const ErrorCase& c : errorCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engineErrorText(c.error), c.german);
    }
    for (const auto& [english, german] : reportCases())
        EXPECT_EQ(engineReportText(english), german);
    // The engine's name for a magnet link that came without one, and names of the transfers' own.
    EXPECT_EQ(engineNameText(QStringLiteral("Retrieving torrent information…")), "Torrent-Informationen werden abgerufen …");
    // Only the exact text counts. Without its final ellipsis it is taken for a transfer's own
    // name, which must not be translated.
    EXPECT_EQ(engineNameText(QStringLiteral("Retrieving torrent information")), "Retrieving torrent information");
    EXPECT_EQ(engineNameText(QStringLiteral("Film")), "Film");
}
