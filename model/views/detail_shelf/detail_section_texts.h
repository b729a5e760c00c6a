#pragma once

// The words the shelf's peer and tracker sections show for the engine's values.

#include <QString>

// "Working", "Updating", "Not contacted", "Error: <message>" (or "Error" without one); an unknown
// status is shown as it came.
QString trackerStatusText(const QString& status, const QString& message);

// "—" when no announce is due, "Now" when it is due, else "In 5 min".
QString nextAnnounceText(qint64 seconds);

// A tracker's seed or peer count: "—" when it did not say.
QString trackerCountText(int count);

// A peer's share of the torrent, rounded down so that a peer short of one piece is not "100%".
QString peerProgressText(double progress);
