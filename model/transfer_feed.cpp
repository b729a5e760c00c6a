/*
 * Holds the feed's virtual destructor, which has no cleanup of its own.
 */
#include "model/transfer_feed.h"

TransferFeed::~TransferFeed() = default;
