#include "model/feeds/feed_port.h"
