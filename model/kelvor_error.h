#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The model's own user-facing failure: a fixed message shown to the user unchanged.
//
// It is both a value and an exception type. Functions that can fail return an empty optional and
// fill a `KelvorError*` out-parameter when asked (parseTransferSource); coroutines of the store throw
// it, so that awaiting callers see it like any other std::exception. what() gives the message in
// UTF-8; message() gives it as the QString the views show.
class KelvorError : public std::exception {
public:
    KelvorError() = default;
    explicit KelvorError(QString message);

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    friend bool operator==(const KelvorError& a, const KelvorError& b) { return a.m_message == b.m_message; }

private:
    QString m_message;
    QByteArray m_utf8;   // kept beside the message so what() can hand out a stable pointer
};
