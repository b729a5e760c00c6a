#include "model/transfer_store.h"

TransferStore::TransferStore(QObject* parent)
    : QObject(parent)
{
}

TransferStore::~TransferStore() = default;
