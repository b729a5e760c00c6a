/*
 * Defines the status interface's destructor outside the header, compiled once here.
 */
#include "model/store_status.h"

StoreStatus::~StoreStatus() = default;
