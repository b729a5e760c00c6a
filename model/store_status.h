#pragma once

#include "model/speed_limits.h"

#include <QObject>
#include <QString>

// What the status bar shows of a library: whether its engine is up and listening, the status
// message, the restore's progress, the speed limits and the session's rates. The status bar's
// presenter reads this alone; a view test hands in a stand-in of these members.
class StoreStatus : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~StoreStatus() override;

    virtual bool isReady() const = 0;
    virtual bool listening() const = 0;
    virtual QString statusMessage() const = 0;
    // "Restoring 1,234 of 5,000…" while the start brings the library back, else empty.
    virtual QString restoringText() const = 0;
    virtual SpeedLimits limits() const = 0;
    virtual qint64 downloadRate() const = 0;
    virtual qint64 uploadRate() const = 0;

signals:
    // Any of the values changed.
    void statusChanged();
};

// The status of a store that has members of the same names and their change signals: it reads
// them, and tells of each change.
template <typename Store>
class StoreStatusOf final : public StoreStatus {
public:
    explicit StoreStatusOf(const Store& store)
        : StoreStatus(nullptr)
        , m_store(store)
    {
        for (const auto signal : {&Store::isReadyChanged, &Store::listeningChanged, &Store::statusMessageChanged,
                                  &Store::restoringChanged, &Store::limitsChanged, &Store::downloadRateChanged,
                                  &Store::uploadRateChanged})
            connect(&store, signal, this, &StoreStatus::statusChanged);
    }

    bool isReady() const override { return m_store.isReady(); }
    bool listening() const override { return m_store.listening(); }
    QString statusMessage() const override { return m_store.statusMessage(); }
    QString restoringText() const override { return m_store.restoringText(); }
    SpeedLimits limits() const override { return m_store.limits(); }
    qint64 downloadRate() const override { return m_store.downloadRate(); }
    qint64 uploadRate() const override { return m_store.uploadRate(); }

private:
    const Store& m_store;
};
