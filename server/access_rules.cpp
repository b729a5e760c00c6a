/*
 * Decides who may talk to the server, by peer address, by Host header and by recent login
 * failures. Both address checks first bring the peer to one family through plainAddress, so a
 * client counts as the same whether it arrives over an IPv4 or a dual-stack socket. The throttle
 * is driven by its caller: waitFor before a password is checked, then failed or succeeded with the
 * result.
 */
#include "server/access_rules.h"

#include <algorithm>

QHostAddress plainAddress(const QHostAddress& address)
{
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped && address.protocol() == QAbstractSocket::IPv6Protocol)
        return QHostAddress(v4);
    return address;
}

std::optional<AddressAllowList> AddressAllowList::parse(const QStringList& entries, QString* badEntry)
{
    AddressAllowList list;
    for (const QString& raw : entries) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        if (entry == QLatin1String("*")) {
            list.m_any = true;
            continue;
        }
        QPair<QHostAddress, int> range = QHostAddress::parseSubnet(entry);
        // What does not parse as a subnet may still be a single address, kept as a range with the
        // full prefix length. One bad entry fails the whole list.
        if (range.first.isNull()) {
            const QHostAddress single(entry);
            if (single.isNull()) {
                if (badEntry)
                    *badEntry = entry;
                return std::nullopt;
            }
            range = {single, single.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128};
        }
        list.m_ranges.append({plainAddress(range.first), range.second});
    }
    return list;
}

bool AddressAllowList::allows(const QHostAddress& peer) const
{
    const QHostAddress address = plainAddress(peer);
    if (address.isLoopback() || m_any)
        return true;
    return std::any_of(m_ranges.cbegin(), m_ranges.cend(),
                       [&address](const auto& range) { return address.isInSubnet(range.first, range.second); });
}

HostAllowList::HostAllowList(const QStringList& names)
{
    for (const QString& name : names) {
        const QString trimmed = name.trimmed().toLower();
        if (trimmed == QLatin1String("*"))
            m_any = true;
        else if (!trimmed.isEmpty())
            m_names << trimmed;
    }
}

bool HostAllowList::allows(const QByteArray& hostHeader) const
{
    if (m_any)
        return true;
    QString host = QString::fromLatin1(hostHeader).trimmed().toLower();
    // "[::1]:9091", "127.0.0.1:9091", "name:9091", "name."
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        // For "[::1]:9091" the bracket closes at index 4, so three characters from index 1 give
        // "::1".
        host = host.mid(1, close - 1);
    } else if (host.count(QLatin1Char(':')) == 1) {
        host = host.left(host.indexOf(QLatin1Char(':')));
    }
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (host.isEmpty())
        return false;
    // An IP literal involves no DNS lookup, so rebinding a name cannot produce it.
    if (!QHostAddress(host).isNull())
        return true;
    if (host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost")))
        return true;
    return m_names.contains(host);
}

std::chrono::milliseconds LoginThrottle::waitFor(const QHostAddress& peer, Clock::time_point now) const
{
    const auto found = m_records.constFind(plainAddress(peer).toString());
    if (found == m_records.cend() || found->until <= now)
        return std::chrono::milliseconds(0);
    // Rounds up, since a remainder of 0.3 ms cut to zero would read as permission to try now.
    return std::chrono::ceil<std::chrono::milliseconds>(found->until - now);
}

void LoginThrottle::failed(const QHostAddress& peer, Clock::time_point now)
{
    // A flood of addresses must not grow the table without end: forget the oldest lockouts.
    if (m_records.size() > 10000) {
        // Drops only records whose wait has run out; running waits stay. Below this size expired
        // records are kept, so their failure counts go on rising.
        for (auto it = m_records.begin(); it != m_records.end();)
            it = it->until <= now ? m_records.erase(it) : std::next(it);
    }
    Record& record = m_records[plainAddress(peer).toString()];
    record.failures = std::min(record.failures + 1, 30);
    // The first failure waits 250 ms and the third 1000 ms; the ninth gives 250 << 8 = 64000 ms,
    // cut to one minute. Capping the shift at 8 keeps the product small.
    const auto delay = std::min<std::chrono::milliseconds>(
        std::chrono::milliseconds(250LL << std::min(record.failures - 1, 8)), std::chrono::minutes(1));
    record.until = now + delay;
}

void LoginThrottle::succeeded(const QHostAddress& peer)
{
    m_records.remove(plainAddress(peer).toString());
}
