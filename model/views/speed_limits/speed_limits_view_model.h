#pragma once

#include "model/views/speed_limits/speed_limit_editor_model.h"
#include "model/speed_limits.h"
#include "model/store_status.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

// The speed limits editor as a whole: a draft of the store's limits edited by two
// SpeedLimitEditorModels. Every valid edit asks for the whole draft to be applied at once
// (commitRequested, for the store's setLimits); there is no confirm step. The view sets `limits`
// from the store; a change made elsewhere replaces the draft while the editor is open.
class SpeedLimitsViewModel : public QObject {
    Q_OBJECT

    Q_PROPERTY(SpeedLimitEditorModel* download READ download CONSTANT)
    Q_PROPERTY(SpeedLimitEditorModel* upload READ upload CONSTANT)
    // The store's status: its limits and whether it is ready become the inputs below, the limits
    // only when they change (a poll that moved the rates leaves the draft alone).
    Q_PROPERTY(StoreStatus* status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(QVariantMap limits READ limitsForViews WRITE setLimitsFromViews NOTIFY draftChanged)
    Q_PROPERTY(bool isReady READ isReady WRITE setReady NOTIFY readyChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY readyChanged)
    Q_PROPERTY(bool doneEnabled READ doneEnabled NOTIFY doneEnabledChanged)

public:
    explicit SpeedLimitsViewModel(QObject* parent = nullptr);

    SpeedLimitEditorModel* download() const { return m_download; }
    SpeedLimitEditorModel* upload() const { return m_upload; }
    SpeedLimits draft() const;

    // The store's limits. The first value starts the editors afresh (both valid); later ones
    // replace the draft when they differ from it.
    void setStoreLimits(const SpeedLimits& limits);
    QVariantMap limitsForViews() const;
    // A map that does not hold two well-formed limits is ignored.
    void setLimitsFromViews(const QVariantMap& limits);

    StoreStatus* status() const { return m_status; }
    void setStatus(StoreStatus* status);
    bool isReady() const { return m_isReady; }
    void setReady(bool ready);
    QString title() const;
    // "Applies across all transfers." once the store is ready.
    QString subtitle() const;
    // Done waits while an enabled limit holds an invalid text, and, like everything below the
    // subtitle, while the store is not ready.
    bool doneEnabled() const;

    // Turns both limits off, keeping their values and units, and applies the draft.
    Q_INVOKABLE void disableLimits();

signals:
    void statusChanged();
    void draftChanged();
    void readyChanged();
    void doneEnabledChanged();
    // Apply these limits (the store's setLimits); the map has the form of `limits`.
    void commitRequested(const QVariantMap& limits);

private:
    void followStatus();
    void commit();
    void editorChanged();

    SpeedLimitEditorModel* m_download;
    SpeedLimitEditorModel* m_upload;
    QPointer<StoreStatus> m_status;
    std::optional<SpeedLimits> m_statusLimits; // the status's limits as last taken
    bool m_isReady = false;
    bool m_loaded = false;
    bool m_doneEnabled = false;
};
