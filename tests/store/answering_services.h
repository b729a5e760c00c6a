#pragma once

#include "platform/store_services.h"

#include <QList>
#include <QString>

#include <optional>

// The store's desktop services as a test answers them: open panels answer with the value the test
// queued (asynchronously, as a real panel does), and what the store asked of the file manager and
// the window is recorded.
class AnsweringServices : public StoreServices {
public:
    struct Call {
        QString what;   // "reveal", "openFolder", "copyText", "bringToFront"
        // The path, or the text copied.
        QString path;
        friend bool operator==(const Call&, const Call&) = default;
    };

    // The answer to the next panel; none means "cancelled".
    void answerNextPanel(std::optional<QString> path) { m_answers.append(std::move(path)); }

    const QList<PickerRequest>& requests() const { return m_requests; }
    const QList<Call>& calls() const { return m_calls; }

    void pick(const PickerRequest& request, PickerAnswer answer) override;
    void revealItem(const QString& path) override { m_calls.append({QStringLiteral("reveal"), path}); }
    void openFolder(const QString& path) override { m_calls.append({QStringLiteral("openFolder"), path}); }
    void copyText(const QString& text) override { m_calls.append({QStringLiteral("copyText"), text}); }
    void bringToFront() override { m_calls.append({QStringLiteral("bringToFront"), QString()}); }

private:
    QList<std::optional<QString>> m_answers;
    QList<PickerRequest> m_requests;
    QList<Call> m_calls;
};
