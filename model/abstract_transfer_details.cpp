/*
 * Passes the parent to QObject and defines the defaulted destructor.
 */
#include "model/abstract_transfer_details.h"

AbstractTransferDetails::AbstractTransferDetails(QObject* parent)
    : QObject(parent)
{
}

AbstractTransferDetails::~AbstractTransferDetails() = default;
