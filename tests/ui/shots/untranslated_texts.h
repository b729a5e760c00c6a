#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class QQuickItem;

// Finds English left in a translated view. The English words are those of Kelvor's source texts
// that no translation uses (so "Torrent" or "Tracker", the same in both, never count); a visible
// text holding one of them was missed by the translation.
class UntranslatedTexts {
public:
    // Reads the source texts and translations of `tsFile`; false when it does not read.
    bool load(const QString& tsFile, QString* problem);

    // The visible texts under `root` (text, placeholder text, titles) that hold an English word
    // once the parts in `allowed` (the stand-in's own data: names, messages) are taken out.
    QStringList englishTexts(QQuickItem* root, const QSet<QString>& allowed) const;

    // The English words of `text`, in order.
    QStringList englishWords(const QString& text) const;

private:
    QSet<QString> m_englishWords;   // lower case
};
