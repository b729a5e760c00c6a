/*
 * Turns a transfer's category and tags into one list of labels, and a client's list back into
 * both. rpcLabelChange() checks and splits the list without touching the engine. applyRpcLabels()
 * then compares the outcome with the transfer's present category and tags and asks the engine only
 * for the difference.
 */
#include "server/rpc_labels.h"

#include "engine/torrent_engine.h"
#include "model/engine_error_text.h"

#include <QJsonArray>

namespace {

// Beyond these a request is refused rather than trimmed: a silent cut would lose what was asked.
constexpr qsizetype kMaximumLabels = 256;
constexpr qsizetype kMaximumLabelLength = 256;

bool hasControlCharacters(const QString& text)
{
    // Format characters count as well, such as zero-width ones and direction marks, which could
    // make two different labels look the same.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

} // namespace

QStringList rpcLabels(const TorrentSnapshot& torrent)
{
    QStringList labels;
    if (!torrent.category.isEmpty())
        labels << torrent.category;
    for (const QString& tag : torrent.tags) {
        if (!labels.contains(tag))
            labels << tag;
    }
    return labels;
}

// With categories Films and Music, the labels HD, Music, Films, HD give category Music and tags
// HD, Films: the first match takes the category, a later category name is a plain tag, and a
// repeated tag is dropped. One bad entry refuses the whole list.
std::variant<RpcLabelChange, QString> rpcLabelChange(const QJsonValue& value, const QStringList& categories)
{
    if (!value.isArray())
        return QStringLiteral("labels must be a list of names.");
    const QJsonArray list = value.toArray();
    if (list.size() > kMaximumLabels)
        return QStringLiteral("A transfer can have at most %1 labels.").arg(kMaximumLabels);
    RpcLabelChange change;
    bool categoryChosen = false;
    for (const QJsonValue& entry : list) {
        const QString label = entry.toString().trimmed();
        if (!entry.isString() || label.isEmpty() || label.size() > kMaximumLabelLength || hasControlCharacters(label))
            return QStringLiteral("A label must be a name of 1 to %1 printable characters.").arg(kMaximumLabelLength);
        if (!categoryChosen && categories.contains(label)) {
            change.category = label;
            categoryChosen = true;
        } else if (!change.tags.contains(label)) {
            change.tags << label;
        }
    }
    return change;
}

QString applyRpcLabels(KLVTorrentEngine& engine, const std::string& hash, const RpcLabelChange& change,
                       const QString& currentCategory, const QStringList& currentTags)
{
    // With tags a, b now and b, c wanted, c is added and a is removed.
    std::vector<std::string> adding;
    std::vector<std::string> removing;
    for (const QString& tag : change.tags) {
        if (!currentTags.contains(tag))
            adding.push_back(tag.toStdString());
    }
    for (const QString& tag : currentTags) {
        if (!change.tags.contains(tag))
            removing.push_back(tag.toStdString());
    }
    const std::vector<std::string> ids{hash};
    // An empty result from the engine counts as failure. The first failure skips the steps after
    // it, while those already done stay done.
    EngineError error;
    // Each call is a manifest write: only what changes is asked for.
    const bool done = (change.category == currentCategory || engine.setCategory(change.category.toStdString(), ids, &error).empty())
        && (adding.empty() || engine.addTags(adding, ids, &error).empty())
        && (removing.empty() || engine.removeTags(removing, ids, &error).empty());
    if (done)
        return {};
    return error.description.empty() ? QStringLiteral("The transfer is no longer in the library.") : engineErrorText(error);
}
