#pragma once

#include <QString>
#include <QStringList>

// The tag field: names separated by commas, e.g. "linux, iso".

// The names typed, trimmed, each once, in the order typed; empty parts dropped.
QStringList parsedTags(const QString& text);
// Known tags that begin with the part being typed (after the last comma), letter case ignored,
// leaving out those already typed; none while that part is empty.
QStringList tagCompletions(const QStringList& known, const QString& text);
// The text with its last part replaced by `tag`, ready for the next one ("linux, is" → "linux, iso, ").
QString completedTagText(const QString& text, const QString& tag);
