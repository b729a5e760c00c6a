/*
 * Copies the store's status into fields and turns them into display texts when a getter is called;
 * no text is cached. Inputs arrive either through follow, which takes over a whole status in one
 * go, or through the setters, which pass one value each to assign. Both paths emit inputsChanged
 * only when a value really differs.
 */
#include "model/views/status_bar/status_bar_presenter.h"

#include "model/formatting.h"
#include "model/status_bar_texts.h"

StatusBarPresenter::StatusBarPresenter(QObject* parent)
    : QObject(parent)
{
}

// Being defined here, the template can be used in this file only. T is deduced from both
// arguments, so the field and the value must have exactly the same type.
template <typename T>
void StatusBarPresenter::assign(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    emit inputsChanged();
}

void StatusBarPresenter::setReady(bool ready) { assign(m_isReady, ready); }
void StatusBarPresenter::setListening(bool listening) { assign(m_listening, listening); }
void StatusBarPresenter::setStatusMessage(const QString& message) { assign(m_statusMessage, message); }
void StatusBarPresenter::setTorrentCount(int count) { assign(m_torrentCount, count); }
void StatusBarPresenter::setRestoringText(const QString& text) { assign(m_restoringText, text); }
void StatusBarPresenter::setLimits(const SpeedLimits& limits) { assign(m_limits, limits); }
void StatusBarPresenter::setDownloadRate(qint64 rate) { assign(m_downloadRate, rate); }
void StatusBarPresenter::setUploadRate(qint64 rate) { assign(m_uploadRate, rate); }

void StatusBarPresenter::setStatus(StoreStatus* status)
{
    if (status == m_status)
        return;
    if (m_status)
        disconnect(m_status, nullptr, this, nullptr);
    m_status = status;
    if (m_status)
        connect(m_status, &StoreStatus::statusChanged, this, &StatusBarPresenter::follow);
    emit statusChanged();
    // Without this call the texts would show the old inputs until the new status next emits
    // statusChanged.
    follow();
}

void StatusBarPresenter::follow()
{
    if (!m_status)
        return;
    // One change of the texts for any number of inputs that moved.
    bool changed = false;
    // Compares with the presenter's own field, so a value given through a setter is overwritten at
    // the next status signal if the status disagrees. assign would not do here, as it emits once
    // per moved input: three moved inputs, three signals.
    const auto take = [&changed](auto& field, const auto& value) {
        if (field == value)
            return;
        field = value;
        changed = true;
    };
    take(m_isReady, m_status->isReady());
    take(m_listening, m_status->listening());
    take(m_statusMessage, m_status->statusMessage());
    take(m_restoringText, m_status->restoringText());
    take(m_limits, m_status->limits());
    take(m_downloadRate, m_status->downloadRate());
    take(m_uploadRate, m_status->uploadRate());
    if (changed)
        emit inputsChanged();
}

QString StatusBarPresenter::indicatorColor() const
{
    return engineIndicatorColorName(engineIndicatorColor(m_isReady, m_listening));
}

QString StatusBarPresenter::indicatorWord() const
{
    return engineIndicatorWord(m_isReady, m_listening);
}

QString StatusBarPresenter::indicatorTooltip() const
{
    return engineIndicatorTooltip(m_isReady, m_statusMessage);
}

QString StatusBarPresenter::countText() const
{
    return m_restoringText.isEmpty() ? transferCountText(m_torrentCount) : m_restoringText;
}

bool StatusBarPresenter::limitsActive() const
{
    return ::limitsActive(m_limits);
}

QString StatusBarPresenter::limitSummary() const
{
    return ::limitSummary(m_limits);
}

QString StatusBarPresenter::limitsAccessibleName() const
{
    return ::limitsAccessibleName(m_limits);
}

QString StatusBarPresenter::limitsHelp() const
{
    // The :: selects the free function. Without it the name would find this member, which would
    // call itself without end.
    return ::limitsHelp();
}

QString StatusBarPresenter::downloadRateText() const
{
    return rateText(m_downloadRate);
}

QString StatusBarPresenter::uploadRateText() const
{
    return rateText(m_uploadRate);
}

QString StatusBarPresenter::downloadRateName() const
{
    return downloadRateAccessibleName(m_downloadRate);
}

QString StatusBarPresenter::uploadRateName() const
{
    return uploadRateAccessibleName(m_uploadRate);
}
