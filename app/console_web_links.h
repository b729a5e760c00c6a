#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The console's sources with each http or https link replaced by the path of the torrent file it
// names, fetched into a private cache folder (bounded in size and time; the add then checks the
// file as any other). None, with `error` set, when a link could not be fetched.
std::optional<QStringList> withWebLinksFetched(const QStringList& sources, QString* error);
