/*
 * Records each picker request as a line of text and queues its callback; closing serves the oldest
 * first and does nothing when none is open.
 */
#include "tests/ui/support/panel_answers.h"

void PanelAnswers::pick(const PickerRequest& request, PickerAnswer answer)
{
    // Indexed by the request's kind, so the order has to follow that enum.
    const char* kinds[] = {"torrentFile", "folder", "anyFile", "saveTorrent"};
    const QString kind = QString::fromLatin1(kinds[static_cast<int>(request.kind)]);
    m_requests.append(QStringList{kind, request.title, request.prompt, request.startDirectory}.join(QLatin1Char('|')));
    m_open.append(std::move(answer));
    emit requestsChanged();
}

void PanelAnswers::close(std::optional<QString> path)
{
    if (m_open.isEmpty())
        return;
    // Taken off the queue before it is called, so the callback may open another panel.
    PickerAnswer answer = m_open.takeFirst();
    emit requestsChanged();
    answer(std::move(path));
}

void PanelAnswers::answer(const QString& path)
{
    close(path);
}

void PanelAnswers::cancel()
{
    close(std::nullopt);
}

void PanelAnswers::clearRequests()
{
    m_requests.clear();
    emit requestsChanged();
}
