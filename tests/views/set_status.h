/*
 * Every getter reads straight from a public field, so writing one announces nothing by itself. A
 * test can therefore change several values under one signal, or send the signal with nothing
 * changed. Untouched, it is an engine neither ready nor listening.
 */
#pragma once

// A store status whose values a view test sets, then announces with statusChanged().

#include "model/store_status.h"

class SetStatus : public StoreStatus {
public:
    bool isReady() const override { return ready; }
    bool listening() const override { return listens; }
    QString statusMessage() const override { return message; }
    QString restoringText() const override { return restoring; }
    SpeedLimits limits() const override { return speedLimits; }
    qint64 downloadRate() const override { return download; }
    qint64 uploadRate() const override { return upload; }

    bool ready = false;
    bool listens = false;
    QString message;
    QString restoring;
    SpeedLimits speedLimits;
    qint64 download = 0;
    qint64 upload = 0;
};
