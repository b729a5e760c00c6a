#pragma once

#include "model/store/transfer_map.h"

// The old name of transferMap, still called by the file selection model.
struct TransferListModel {
    static QVariantMap toMap(const TorrentSnapshot& torrent) { return transferMap(torrent); }
};
