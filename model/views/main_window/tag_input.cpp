/*
 * Splits, completes and rewrites the comma-separated text of a tag field; the part after the last
 * comma counts as the one being typed.
 */
#include "model/views/main_window/tag_input.h"

QStringList parsedTags(const QString& text)
{
    QStringList tags;
    for (const QString& part : text.split(u',')) {
        const QString tag = part.trimmed();
        if (!tag.isEmpty() && !tags.contains(tag))
            tags.append(tag);
    }
    return tags;
}

QStringList tagCompletions(const QStringList& known, const QString& text)
{
    // Without a comma this is -1, so mid(0) takes the whole text as the part being typed and no
    // tag counts as typed yet.
    const qsizetype comma = text.lastIndexOf(u',');
    const QString typing = text.mid(comma + 1).trimmed();
    if (typing.isEmpty())
        return {};
    const QStringList typed = parsedTags(text.left(comma < 0 ? 0 : comma));
    QStringList out;
    for (const QString& tag : known) {
        if (tag.startsWith(typing, Qt::CaseInsensitive) && !typed.contains(tag) && tag != typing)
            out.append(tag);
    }
    return out;
}

QString completedTagText(const QString& text, const QString& tag)
{
    const qsizetype comma = text.lastIndexOf(u',');
    return (comma < 0 ? QString() : text.left(comma + 1) + u' ') + tag + QStringLiteral(", ");
}
