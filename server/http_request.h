#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One HTTP/1.1 request as the endpoint reads it: only what a JSON-over-POST service needs.
struct HttpRequest {
    QByteArray method;
    QByteArray target;
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;

    // The first header of that (lower-case) name, or empty.
    QByteArray header(const QByteArray& lowerName) const;
    bool keepAlive() const;
};

struct HttpLimits {
    int maxHeaderBytes = 16 * 1024;
    int maxHeaderCount = 64;
    qint64 maxBodyBytes = 8 * 1024 * 1024;
};

// Reads requests from the bytes of one connection as they arrive, never holding more than the
// limits allow: a request whose head or body is too large is refused as soon as that is known.
class HttpRequestReader {
public:
    enum class Outcome { needMore, complete, failed };

    explicit HttpRequestReader(HttpLimits limits = {})
        : m_limits(limits)
    {
    }

    // Takes what it can of `buffer` (consumed bytes are removed from it).
    Outcome feed(QByteArray& buffer);
    // After `complete`: the request, and the reader is ready for the next one.
    HttpRequest take();
    // After `failed`: the HTTP status to answer with and why.
    int failureStatus() const { return m_failureStatus; }
    const QByteArray& failureReason() const { return m_failureReason; }
    // True between the first byte of a request and its end (for the slow-request deadline).
    bool midRequest() const { return m_inBody || m_started; }
    void noteStarted() { m_started = true; }

private:
    Outcome fail(int status, const char* reason);
    Outcome readHead(QByteArray& buffer);

    HttpLimits m_limits;
    HttpRequest m_request;
    bool m_inBody = false;
    bool m_started = false;
    qint64 m_bodyLength = 0;
    int m_failureStatus = 0;
    QByteArray m_failureReason;
};

// The bytes of one response; `extraHeaders` are written as given.
QByteArray httpResponse(int status, const QList<QPair<QByteArray, QByteArray>>& extraHeaders, const QByteArray& body,
                        const QByteArray& contentType, bool keepAlive);
