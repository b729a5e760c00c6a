/*
 * Keeps a draft of the download and upload limits in two editor models and passes changes in both
 * directions. Limits reported by the store flow through followStatus and setStoreLimits into the
 * editors; an editor's commit request leaves as one commitRequested carrying both limits.
 * Readiness and the editors' error captions together decide doneEnabled, whose last announced
 * value is kept so that its signal fires only on a real change.
 */
#include "model/views/speed_limits/speed_limits_view_model.h"

#include "model/speed_limits_variant.h"

#include <QCoreApplication>

SpeedLimitsViewModel::SpeedLimitsViewModel(QObject* parent)
    : QObject(parent)
    , m_download(new SpeedLimitEditorModel(SpeedLimitEditorModel::Direction::download, this))
    , m_upload(new SpeedLimitEditorModel(SpeedLimitEditorModel::Direction::upload, this))
{
    // The editors are filled before the connections are made, so these resets reach neither commit
    // nor editorChanged.
    const SpeedLimits initial;
    m_download->reset(initial.download);
    m_upload->reset(initial.upload);
    for (SpeedLimitEditorModel* editor : {m_download, m_upload}) {
        connect(editor, &SpeedLimitEditorModel::commitRequested, this, &SpeedLimitsViewModel::commit);
        connect(editor, &SpeedLimitEditorModel::editorChanged, this, &SpeedLimitsViewModel::editorChanged);
    }
    m_doneEnabled = doneEnabled();
}

SpeedLimits SpeedLimitsViewModel::draft() const
{
    return {m_download->limit(), m_upload->limit()};
}

void SpeedLimitsViewModel::setStoreLimits(const SpeedLimits& limits)
{
    if (!m_loaded) {
        m_loaded = true;
        m_download->reset(limits.download);
        m_upload->reset(limits.upload);
        return;
    }
    // Limits that the draft already holds, such as a committed edit reported back by the store,
    // stop here and leave the editors untouched.
    if (limits == draft())
        return;
    m_download->setLimit(limits.download);
    m_upload->setLimit(limits.upload);
}

QVariantMap SpeedLimitsViewModel::limitsForViews() const
{
    return speedLimitsToVariant(draft());
}

void SpeedLimitsViewModel::setLimitsFromViews(const QVariantMap& limits)
{
    if (const std::optional<SpeedLimits> parsed = speedLimitsFromVariant(limits))
        setStoreLimits(*parsed);
}

void SpeedLimitsViewModel::setStatus(StoreStatus* status)
{
    if (status == m_status)
        return;
    if (m_status)
        disconnect(m_status, nullptr, this, nullptr);
    m_status = status;
    // Forgetting the previous status's limits makes followStatus take the new status's limits even
    // when the two are equal.
    m_statusLimits.reset();
    if (m_status)
        connect(m_status, &StoreStatus::statusChanged, this, &SpeedLimitsViewModel::followStatus);
    emit statusChanged();
    followStatus();
}

void SpeedLimitsViewModel::followStatus()
{
    if (!m_status)
        return;
    setReady(m_status->isReady());
    const SpeedLimits limits = m_status->limits();
    // Compares with the limits last taken, not with the draft: if the store reported A and the
    // user has since edited the draft to B, another report of A returns here and B stays.
    if (m_statusLimits == limits)
        return;
    m_statusLimits = limits;
    setStoreLimits(limits);
}

void SpeedLimitsViewModel::setReady(bool ready)
{
    if (ready == m_isReady)
        return;
    m_isReady = ready;
    emit readyChanged();
    // doneEnabled depends on readiness too, so it has to be evaluated again here.
    editorChanged();
}

QString SpeedLimitsViewModel::title() const
{
    return QCoreApplication::translate("SpeedLimits", "Speed limits");
}

QString SpeedLimitsViewModel::subtitle() const
{
    return m_isReady ? QCoreApplication::translate("SpeedLimits", "Applies across all transfers.")
                     : QCoreApplication::translate("SpeedLimits", "Available when Kelvor finishes starting.");
}

bool SpeedLimitsViewModel::doneEnabled() const
{
    return m_isReady && !m_download->captionIsError() && !m_upload->captionIsError();
}

void SpeedLimitsViewModel::disableLimits()
{
    SpeedLimit download = m_download->limit();
    SpeedLimit upload = m_upload->limit();
    download.enabled = false;
    upload.enabled = false;
    m_download->setLimit(download);
    m_upload->setLimit(upload);
    commit();
}

void SpeedLimitsViewModel::commit()
{
    emit commitRequested(speedLimitsToVariant(draft()));
}

void SpeedLimitsViewModel::editorChanged()
{
    emit draftChanged();
    const bool enabled = doneEnabled();
    if (enabled != m_doneEnabled) {
        m_doneEnabled = enabled;
        emit doneEnabledChanged();
    }
}
