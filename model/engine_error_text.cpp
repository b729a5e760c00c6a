/*
 * Turns English texts from the engine into the user's language by finding each in tables of known
 * texts. A failure is looked up by code and text, first among the fixed texts, then among the
 * patterns, whose captured parts go into the translated template. A text without a code goes
 * through the same tables on wording alone, and through two more of its own. A text that matches
 * nothing is returned unchanged, so an unknown one still reaches the user. The tables hold the
 * English source as the translation key, and translation happens on each call, so the current
 * language applies.
 */
#include "model/engine_error_text.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace {

namespace Code = EngineErrorCode;

// One of the engine's fixed texts, under the code it comes with.
struct FixedText {
    // Several rows may share a code, as the three for Destination do, so the code alone doesn't
    // pick a text.
    int code;
    // Serves twice: compared with the engine's text, and passed to translate as the key.
    const char* english;
};

// QT_TRANSLATE_NOOP leaves the English text as the key; engineErrorText looks it up.
constexpr const char* context = "EngineError";

// A row is found by comparing whole strings, so its text must equal the engine's to the last
// character, the curly apostrophe in “Couldn’t” included. When the two drift apart, the text is
// still shown, but in English. The context in each macro has to be the one translate is called
// with, or the translation isn't found.
constexpr std::array fixedTexts = {
    FixedText{Code::RelativeStateDirectory, QT_TRANSLATE_NOOP("EngineError", "The session storage location must be an absolute path.")},
    FixedText{Code::SessionSetup, QT_TRANSLATE_NOOP("EngineError", "Another Kelvor is already using this session storage.")},
    FixedText{Code::Closed, QT_TRANSLATE_NOOP("EngineError", "The torrent engine has stopped.")},
    FixedText{Code::Destination, QT_TRANSLATE_NOOP("EngineError", "Choose an absolute download folder.")},
    FixedText{Code::Destination, QT_TRANSLATE_NOOP("EngineError", "Kelvor cannot write to the selected download folder.")},
    FixedText{Code::Destination, QT_TRANSLATE_NOOP("EngineError", "The saved download folder is invalid.")},
    FixedText{Code::Duplicate, QT_TRANSLATE_NOOP("EngineError", "This torrent is already in your library.")},
    FixedText{Code::Magnet, QT_TRANSLATE_NOOP("EngineError", "Paste a valid magnet link beginning with magnet:?.")},
    FixedText{Code::Magnet, QT_TRANSLATE_NOOP("EngineError", "This magnet link does not contain a valid BitTorrent info hash.")},
    FixedText{Code::TorrentFile, QT_TRANSLATE_NOOP("EngineError", "The torrent file could not be read.")},
    FixedText{Code::TorrentFile, QT_TRANSLATE_NOOP("EngineError", "The torrent file is too large (maximum 64 MB).")},
    FixedText{Code::Unavailable, QT_TRANSLATE_NOOP("EngineError", "This transfer is no longer in your library.")},
    FixedText{Code::Unavailable, QT_TRANSLATE_NOOP("EngineError", "This transfer is unavailable. Remove it and add its torrent again.")},
    FixedText{Code::Unavailable, QT_TRANSLATE_NOOP("EngineError", "The download folder is missing. Connect its drive, then resume the transfer.")},
    FixedText{Code::Pause, QT_TRANSLATE_NOOP("EngineError", "The download folder is still missing. Connect its drive; the transfer continues once the folder is back.")},
    FixedText{Code::SpeedLimit, QT_TRANSLATE_NOOP("EngineError", "Speed limits must be between zero and 2,147,483,647 bytes per second.")},
    FixedText{Code::Save, QT_TRANSLATE_NOOP("EngineError", "Saving transfer progress timed out. Kelvor will check downloaded files when it next opens.")},
    FixedText{Code::Peer, QT_TRANSLATE_NOOP("EngineError", "Enter a numeric peer address and a port between 1 and 65535.")},
    FixedText{Code::FileSelection, QT_TRANSLATE_NOOP("EngineError", "Wait for the file list before choosing downloads.")},
    FixedText{Code::FileSelection, QT_TRANSLATE_NOOP("EngineError", "Select at least one file.")},
    FixedText{Code::FileSelection, QT_TRANSLATE_NOOP("EngineError", "The file list changed. Select the files again.")},
    FixedText{Code::FileSelection, QT_TRANSLATE_NOOP("EngineError", "All files are already downloaded.")},
    FixedText{Code::FileSelection, QT_TRANSLATE_NOOP("EngineError", "Couldn’t confirm the file selection. Try again.")},
    FixedText{Code::Creation, QT_TRANSLATE_NOOP("EngineError", "Choose a file or folder to share.")},
    FixedText{Code::Creation, QT_TRANSLATE_NOOP("EngineError", "The file or folder to share could not be found.")},
    FixedText{Code::Creation, QT_TRANSLATE_NOOP("EngineError", "Choose a piece size that is a power of two from 16 KiB to 32 MiB.")},
    FixedText{Code::Creation, QT_TRANSLATE_NOOP("EngineError", "There are no files to share in this folder.")},
    FixedText{Code::Creation, QT_TRANSLATE_NOOP("EngineError", "The files to share are all empty.")},
    FixedText{Code::CreationCancelled, QT_TRANSLATE_NOOP("EngineError", "Torrent creation was cancelled.")},
    FixedText{Code::Tracker, QT_TRANSLATE_NOOP("EngineError", "Enter a tracker address starting with http://, https:// or udp://.")},
    FixedText{Code::Tracker, QT_TRANSLATE_NOOP("EngineError", "This transfer already uses that tracker.")},
    FixedText{Code::Tracker, QT_TRANSLATE_NOOP("EngineError", "This transfer no longer uses that tracker.")},
    FixedText{Code::Tracker, QT_TRANSLATE_NOOP("EngineError", "This transfer has no trackers.")},
    FixedText{Code::Move, QT_TRANSLATE_NOOP("EngineError", "This transfer’s data is already being moved.")},
    FixedText{Code::Move, QT_TRANSLATE_NOOP("EngineError", "Choose a folder to move the data to.")},
    FixedText{Code::SeedingGoal, QT_TRANSLATE_NOOP("EngineError", "Enter a ratio above 0 or a seeding time of 0 minutes or more.")},
    FixedText{Code::Network, QT_TRANSLATE_NOOP("EngineError", "The listening port must be between 1 and 65535.")},
};

// One of the engine's texts with variable parts: its English pattern, whose groups become %1, %2
// of the translatable template.
struct VariableText {
    // Zero in reportedPatterns, whose texts come without a code; matched doesn't look at it.
    int code;
    // Anchored at both ends, so a longer text that merely contains the sentence isn't taken for
    // it. Needs one or two groups, the numbers matched can carry over.
    const char* pattern;
    const char* english;
};

// In the last row the lazy first group stops at the first colon followed by a space: from
// “Couldn’t move the data to /srv/a: Disk error: 5” it takes “/srv/a”, and the second group takes
// “Disk error: 5”. A greedy group would have taken “/srv/a: Disk error”. A dot doesn't match a
// newline, so a reason with one in its middle finds no row and stays English.
const std::array variableTexts = {
    VariableText{Code::TorrentFile, "^The torrent file could not be read: (.*)$",
                 QT_TRANSLATE_NOOP("EngineError", "The torrent file could not be read: %1")},
    VariableText{Code::Creation, "^The files could not be read: (.*)$",
                 QT_TRANSLATE_NOOP("EngineError", "The files could not be read: %1")},
    VariableText{Code::Creation, "^The new torrent could not be read back: (.*)$",
                 QT_TRANSLATE_NOOP("EngineError", "The new torrent could not be read back: %1")},
    VariableText{Code::Tracker, "^This transfer already uses (\\d+) trackers, the most Kelvor keeps\\.$",
                 QT_TRANSLATE_NOOP("EngineError", "This transfer already uses %1 trackers, the most Kelvor keeps.")},
    VariableText{Code::Move, "^Couldn’t move the data: “(.*)” is already in (.*)\\. The data stays in its folder\\.$",
                 QT_TRANSLATE_NOOP("EngineError", "Couldn’t move the data: “%1” is already in %2. The data stays in its folder.")},
    VariableText{Code::Move, "^Couldn’t move the data to (.*?): (.*)$",
                 QT_TRANSLATE_NOOP("EngineError", "Couldn’t move the data to %1: %2")},
};

// Texts the engine reports in its snapshot rather than as a failure: the session's warnings and a
// transfer's own error.
constexpr std::array reportedTexts = {
    QT_TRANSLATE_NOOP("EngineError", "Session settings could not be restored. Default settings are in use."),
    QT_TRANSLATE_NOOP("EngineError", "The saved transfer list could not be read. Its original copy has been preserved in session storage."),
    QT_TRANSLATE_NOOP("EngineError", "Kelvor could not keep a copy of transfers.json, so it left the file unchanged."),
    QT_TRANSLATE_NOOP("EngineError", "This transfer could not be restored."),
    QT_TRANSLATE_NOOP("EngineError", "The saved file selection is invalid."),
};

// engineErrorText doesn't search this table, so a failure that comes with a code needs its row in
// variableTexts instead.
const std::array reportedPatterns = {
    VariableText{0, "^Incoming connections are unavailable: (.*)$",
                 QT_TRANSLATE_NOOP("EngineError", "Incoming connections are unavailable: %1")},
    VariableText{0, "^Unable to save transfer progress: (.*)$",
                 QT_TRANSLATE_NOOP("EngineError", "Unable to save transfer progress: %1")},
    VariableText{0, "^Kelvor saved your changes, but the disk did not confirm them\\. They may be lost if the computer loses power: (.*)$",
                 QT_TRANSLATE_NOOP("EngineError", "Kelvor saved your changes, but the disk did not confirm them. They may be lost if the computer loses power: %1")},
};

// `text` translated when it matches `pattern`, its groups carried over at once (so that a folder
// named "%2" stays as it is).
std::optional<QString> matched(const VariableText& text, const QString& english)
{
    const QRegularExpression pattern(QString::fromUtf8(text.pattern));
    const QRegularExpressionMatch match = pattern.match(english);
    if (!match.hasMatch())
        return std::nullopt;
    // Translates the template with its placeholders still in it; the finished sentence would find
    // no entry.
    const QString translated = QCoreApplication::translate(context, text.english);
    return pattern.captureCount() == 1 ? translated.arg(match.captured(1))
                                       : translated.arg(match.captured(1), match.captured(2));
}

}   // namespace

QString engineErrorText(const EngineError& error)
{
    const QString english = QString::fromStdString(error.description);
    // Other domains number their errors on their own, so a code there could equal one of these by
    // chance; their text is passed on.
    if (error.domain != kEngineDomain)
        return english;
    for (const FixedText& text : fixedTexts) {
        if (text.code == error.code && english == QString::fromUtf8(text.english))
            return QCoreApplication::translate(context, text.english);
    }
    for (const VariableText& text : variableTexts) {
        // Skipping on the code first also spares compiling the pattern of a row that can't apply.
        if (text.code != error.code)
            continue;
        if (const std::optional<QString> translated = matched(text, english))
            return *translated;
    }
    return english;
}

QString engineReportText(const QString& english)
{
    // With no code to compare, the wording decides. The failure texts are searched too, so one
    // that also turns up in a snapshot is translated.
    for (const FixedText& text : fixedTexts) {
        if (english == QString::fromUtf8(text.english))
            return QCoreApplication::translate(context, text.english);
    }
    for (const char* text : reportedTexts) {
        if (english == QString::fromUtf8(text))
            return QCoreApplication::translate(context, text);
    }
    // Patterns come after both exact tables, so a text known word for word needs no regular
    // expression.
    for (const VariableText& text : variableTexts) {
        if (const std::optional<QString> translated = matched(text, english))
            return *translated;
    }
    for (const VariableText& text : reportedPatterns) {
        if (const std::optional<QString> translated = matched(text, english))
            return *translated;
    }
    return english;
}

QString engineNameText(const QString& name)
{
    // Kept as the plain literal because translate takes the source text as its key and is asked
    // again on each call.
    static const char* const retrieving = QT_TRANSLATE_NOOP("TransferName", "Retrieving torrent information…");
    static const QString english = QString::fromUtf8(retrieving);
    // The comparison covers the whole name, so a transfer whose own name happens to be this exact
    // text is translated as well.
    return name == english ? QCoreApplication::translate("TransferName", retrieving) : name;
}
