/*
 * Records each panel request and delivers the queued answer, or a cancel, from the event loop
 * after pick returns.
 */
#include "tests/store/answering_services.h"

#include <QTimer>

void AnsweringServices::pick(const PickerRequest& request, PickerAnswer answer)
{
    m_requests.append(request);
    const std::optional<QString> path = m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
    QTimer::singleShot(0, [answer = std::move(answer), path] { answer(path); });
}
