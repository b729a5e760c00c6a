#include "model/torrent_snapshot.h"
