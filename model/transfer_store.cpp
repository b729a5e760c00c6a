/*
 * Passes the parent on to the feed; the operations are left to subclasses.
 */
#include "model/transfer_store.h"

TransferStore::TransferStore(QObject* parent)
    : TransferFeed(parent)
{
}

TransferStore::~TransferStore() = default;
