/*
 * Collects the words of a .ts file's source texts that none of its translations contain, then
 * looks for them in the visible texts of a Qt Quick item tree. Loading fills one set of lower-case
 * words and the checks only read it, so load has to succeed first; with an empty set no text is
 * reported. The file and the view go through the same word splitter, which is what makes the set
 * lookups match.
 */
#include "tests/ui/shots/untranslated_texts.h"

#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Words of two letters or more; placeholders (%1, %n) and symbols fall away.
QStringList wordsOf(const QString& text)
{
    // "Don't add %1" gives "don" and "add": the apostrophe ends a word and the lone "t" is too
    // short.
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured().toLower();
    return words;
}

void collect(QQuickItem* item, QStringList& texts)
{
    // A hidden or fully transparent item hides its children too, so the whole subtree is skipped.
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return;
    // An item without the property returns an invalid QVariant, which the type check below passes
    // over.
    for (const char* property : {"text", "placeholderText", "title"}) {
        const QVariant value = item->property(property);
        if (value.typeId() == QMetaType::QString && !value.toString().trimmed().isEmpty())
            texts << value.toString();
    }
    for (QQuickItem* child : item->childItems())
        collect(child, texts);
}

}   // namespace

bool UntranslatedTexts::load(const QString& tsFile, QString* problem)
{
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = tsFile + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QSet<QString> source;
    QSet<QString> translated;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            for (const QString& word : wordsOf(xml.readElementText()))
                source.insert(word);
        } else if (xml.name() == QLatin1String("translation") || xml.name() == QLatin1String("numerusform")) {
            // A plural translation holds its forms as child elements, and reading it without
            // IncludeChildElements would raise an XML error.
            for (const QString& word : wordsOf(xml.readElementText(QXmlStreamReader::IncludeChildElements)))
                translated.insert(word);
        }
    }
    if (xml.hasError()) {
        *problem = tsFile + QStringLiteral(": ") + xml.errorString();
        return false;
    }
    // Source "Torrent file" with the translation "Torrent-Datei" leaves only "file".
    m_englishWords = source - translated;
    // With no words to look for every view would pass, so an empty set counts as a failed load.
    return !m_englishWords.isEmpty();
}

QStringList UntranslatedTexts::englishWords(const QString& text) const
{
    QStringList found;
    for (const QString& word : wordsOf(text)) {
        if (m_englishWords.contains(word))
            found << word;
    }
    return found;
}

QStringList UntranslatedTexts::englishTexts(QQuickItem* root, const QSet<QString>& allowed) const
{
    QStringList texts;
    collect(root, texts);
    QStringList english;
    // Longest first, so that a name is taken out whole before a shorter one inside it.
    QStringList parts(allowed.begin(), allowed.end());
    std::sort(parts.begin(), parts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& text : texts) {
        if (english.contains(text))
            continue;
        // Addresses are the same in every language.
        static const QRegularExpression address(QStringLiteral("\\S+://\\S*"));
        // Works on a copy, so the text is reported as shown. The space left behind keeps the
        // neighbouring words from joining into a new one.
        QString rest = QString(text).replace(address, QStringLiteral(" "));
        for (const QString& part : parts) {
            if (!part.isEmpty())
                rest.replace(part, QStringLiteral(" "));
        }
        if (!englishWords(rest).isEmpty())
            english << text;
    }
    return english;
}
