/*
 * Parses HTTP requests incrementally and builds response bytes. The connection's owner appends
 * received data to a buffer and calls feed until it reports complete, then take, which readies the
 * reader for the next request. The head stays in the buffer until its closing blank line has
 * arrived, while body bytes move into the request as they come. Bytes beyond the body stay in the
 * buffer for the next round.
 */
#include "server/http_request.h"

#include <QByteArrayList>

QByteArray HttpRequest::header(const QByteArray& lowerName) const
{
    for (const auto& [name, value] : headers) {
        if (name == lowerName)
            return value;
    }
    return {};
}

bool HttpRequest::keepAlive() const
{
    // HTTP/1.0 closes unless asked to stay open; later versions stay open unless asked to close.
    const QByteArray connection = header("connection").toLower();
    if (version == "HTTP/1.0")
        return connection.contains("keep-alive");
    return !connection.contains("close");
}

HttpRequestReader::Outcome HttpRequestReader::fail(int status, const char* reason)
{
    // A nonzero status marks the reader as failed, so zero must not be passed here.
    m_failureStatus = status;
    m_failureReason = reason;
    return Outcome::failed;
}

HttpRequestReader::Outcome HttpRequestReader::feed(QByteArray& buffer)
{
    // Failure is final: nothing resets the status, not even take, because the start of the next
    // request can no longer be told.
    if (m_failureStatus != 0)
        return Outcome::failed;
    if (!buffer.isEmpty())
        m_started = true;
    if (!m_inBody) {
        const Outcome head = readHead(buffer);
        if (head != Outcome::complete)
            return head;
    }
    // With a length of 10, 4 bytes held and 9 in the buffer, this takes 6 and leaves 3. Without a
    // body it takes none and completes at once. Calling feed again before take also takes nothing.
    const qint64 missing = m_bodyLength - m_request.body.size();
    const qint64 taken = std::min<qint64>(missing, buffer.size());
    m_request.body.append(buffer.constData(), taken);
    buffer.remove(0, taken);
    return m_request.body.size() == m_bodyLength ? Outcome::complete : Outcome::needMore;
}

HttpRequestReader::Outcome HttpRequestReader::readHead(QByteArray& buffer)
{
    // Blank lines before a request are allowed by HTTP/1.1.
    while (buffer.startsWith("\r\n"))
        buffer.remove(0, 2);
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // An unfinished head over the limit is refused now rather than buffered further; the test
    // below catches one that arrived with its end.
    if (end < 0)
        return buffer.size() > m_limits.maxHeaderBytes ? fail(431, "Request Header Fields Too Large")
                                                       : Outcome::needMore;
    if (end > m_limits.maxHeaderBytes)
        return fail(431, "Request Header Fields Too Large");
    const QByteArrayList lines = buffer.left(end).split('\n');
    buffer.remove(0, end + 4);
    // The request line is not a header, hence the minus one.
    if (lines.size() - 1 > m_limits.maxHeaderCount)
        return fail(431, "Request Header Fields Too Large");

    const QByteArrayList parts = lines.first().trimmed().split(' ');
    // Single spaces are required, as a doubled one yields a fourth, empty part. Only targets
    // starting with a slash pass, so "*" and full URLs get a 400.
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[1].startsWith('/') || !parts[2].startsWith("HTTP/1."))
        return fail(400, "Bad Request");
    m_request = HttpRequest{parts[0], parts[1], parts[2], {}, {}};
    QByteArray length;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        // Refuses a line without a colon or with nothing before it, and a line folded onto the
        // previous header. An empty line fails the colon test first, so front() is not called on
        // it.
        if (colon <= 0 || line.front() == ' ' || line.front() == '\t')
            return fail(400, "Bad Request");
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            // Repeated lengths must agree, otherwise the end of the body would be ambiguous.
            if (!length.isEmpty() && length != value)
                return fail(400, "Bad Request");
            length = value;
        }
        m_request.headers.append({name, value});
    }
    // Bodies come with their length; chunked uploads are not something the clients send.
    if (!m_request.header("transfer-encoding").isEmpty())
        return fail(411, "Length Required");
    m_bodyLength = 0;
    if (!length.isEmpty()) {
        bool ok = false;
        m_bodyLength = length.toLongLong(&ok);
        // toLongLong accepts a leading sign, so "+5" and "-5" need refusing here.
        if (!ok || m_bodyLength < 0 || length.startsWith('+'))
            return fail(400, "Bad Request");
        if (m_bodyLength > m_limits.maxBodyBytes)
            return fail(413, "Payload Too Large");
    }
    // The length has passed the body limit, so an excessive announced figure does not reach this
    // allocation.
    m_request.body.reserve(m_bodyLength);
    m_inBody = true;
    return Outcome::complete;
}

HttpRequest HttpRequestReader::take()
{
    HttpRequest request = std::move(m_request);
    m_request = {};
    m_inBody = false;
    m_started = false;
    m_bodyLength = 0;
    return request;
}

namespace {

const char* reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 421: return "Misdirected Request";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

} // namespace

QByteArray httpResponse(int status, const QList<QPair<QByteArray, QByteArray>>& extraHeaders, const QByteArray& body,
                        const QByteArray& contentType, bool keepAlive)
{
    QByteArray out;
    out.reserve(body.size() + 256);
    out += "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\n";
    out += "Server: Kelvor\r\n";
    if (!contentType.isEmpty())
        out += "Content-Type: " + contentType + "\r\n";
    // A 204 carries no body, and HTTP forbids saying so with a length.
    if (status != 204)
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    // Nothing is escaped here, so names and values must not contain line breaks.
    for (const auto& [name, value] : extraHeaders)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    // The body is appended for a 204 as well, so callers must pass an empty one with that status.
    out += body;
    return out;
}
