#pragma once

#include <QString>
#include <QStringList>

// What moving a removed transfer's data to the trash did.
struct TrashOutcome {
    // Items the trash received (a whole top folder counts once).
    int moved = 0;
    // The first path that could not be moved, empty when all went; what is left stays in place.
    QString failedPath;
};

// Moves what a transfer keeps under `savePath` to the desktop's trash. `filePaths` are the
// transfer's files relative to `savePath`, as the torrent names them ("Album/cd1/01.flac"). A top
// folder holding nothing but the transfer's own files goes as one item; a folder that holds other
// files too keeps them, and only the transfer's files go, with the folders they leave empty.
// Nothing outside `savePath` is touched, and files that are not on disk are passed over.
TrashOutcome moveTransferDataToTrash(const QString& savePath, const QStringList& filePaths);
