// SPDX-License-Identifier: MIT
#include "softphone/SoftphoneAddress.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>

namespace softphone {

namespace {

// sun_path holds 108 bytes with the terminating NUL.
constexpr qsizetype kMaxSocketPath = 107;

AddressResult Refuse(const QString& reason) {
    return {std::nullopt, reason};
}

QString NotLocal(const QString& host) {
    return QStringLiteral("%1 is not this machine's loopback address; the softphone's control "
                          "port has no password, so only 127.0.0.1, ::1, localhost or a socket "
                          "path are accepted")
        .arg(host);
}

bool IsLocalhostName(const QString& host) {
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QLatin1String("localhost."), Qt::CaseInsensitive) == 0;
}

// Qt also reads "4444", "127.1" or "0x7f000001" as IPv4 addresses, which is never what a user
// means by them; such numeric forms are neither addresses nor host names here.
bool LooksNumeric(const QString& host) {
    // The second alternative has no end anchor, so whatever begins with "0x" counts as numeric,
    // whether or not hex digits follow.
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$|^0[xX]"));
    return numeric.match(host).hasMatch();
}

// An IPv6 literal, or an IPv4 literal in the dotted-quad form.
std::optional<QHostAddress> AddressLiteral(const QString& host) {
    static const QRegularExpression quad(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
    QHostAddress address;
    if (LooksNumeric(host) && !quad.match(host).hasMatch())
        return std::nullopt;
    if (!address.setAddress(host))
        return std::nullopt;
    return address;
}

bool IsHostName(const QString& host) {
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*\\.?$"));
    // 253 characters is the longest name DNS allows. A numeric form such as "1.2.3.4.5" would fit
    // the pattern, hence the separate test.
    return host.size() <= 253 && !LooksNumeric(host) && name.match(host).hasMatch();
}

std::optional<quint16> ParsePort(const QString& text) {
    // Five digits at most keep toUInt() in range, and signs or spaces do not match. What is left
    // for the range check is 0 and 65536 to 99999.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const uint value = text.toUInt();
    if (value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<quint16>(value);
}

AddressResult ParseSocketPath(const QString& path) {
    if (path.contains(QChar(0)))
        return Refuse(QStringLiteral("a socket path cannot hold a NUL character"));
    // The limit applies to the encoded file name, in which one non-ASCII character can take
    // several bytes, so counting characters would let too long a path through.
    if (QFile::encodeName(path).size() > kMaxSocketPath)
        return Refuse(
            QStringLiteral("the socket path is longer than %1 bytes").arg(kMaxSocketPath));
    SoftphoneAddress address;
    address.kind = SoftphoneAddress::Kind::Unix;
    address.path = path;
    return {address, {}};
}

} // namespace

bool IsLoopbackAddress(const QHostAddress& address) {
    if (address.isLoopback())
        return true;
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped && QHostAddress(v4).isLoopback();
}

QString SoftphoneAddress::ToString() const {
    if (kind == Kind::Unix)
        return path;
    // Of the hosts the parser accepts, only IPv6 literals contain a colon. They need the brackets
    // so that the port can be told apart: "::1" and 4444 give "[::1]:4444".
    const bool v6 = host.contains(QLatin1Char(':'));
    return (v6 ? QStringLiteral("[%1]:%2") : QStringLiteral("%1:%2")).arg(host).arg(port);
}

AddressResult ParseSoftphoneAddress(const QString& text, RemotePolicy policy) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Refuse(QStringLiteral("no softphone address is set"));
    // Decided before any colon is looked at, so a socket path may contain colons.
    if (trimmed.startsWith(QLatin1Char('/')))
        return ParseSocketPath(trimmed);

    QString host = trimmed;
    QString portText;
    bool bracketed = false;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0)
            return Refuse(QStringLiteral("an address in brackets lacks its ']'"));
        // For "[::1]:4444" close is 4, so host becomes "::1", rest ":4444" and portText "4444".
        host = trimmed.mid(1, close - 1);
        const QString rest = trimmed.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return Refuse(QStringLiteral("only ':' and a port may follow ']'"));
        portText = rest.isEmpty() ? QString() : rest.mid(1);
        bracketed = true;
        // Without this, "[::1]:" would leave portText empty and silently get the default port.
        if (rest == QLatin1String(":"))
            return Refuse(QStringLiteral("the port must be a number from 1 to 65535"));
    } else if (trimmed.count(QLatin1Char(':')) == 1) {
        // Exactly one colon separates host and port. With several, as in a bare "::1", the whole
        // text stays the host and the default port applies.
        const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
        host = trimmed.left(colon);
        portText = trimmed.mid(colon + 1);
        if (portText.isEmpty())
            return Refuse(QStringLiteral("the port must be a number from 1 to 65535"));
    }
    if (host.isEmpty())
        return Refuse(QStringLiteral("no host is given before the port"));

    SoftphoneAddress address;
    // The policy travels with the address, because a name is resolved only on connecting and
    // SoftphoneLink then needs to know which results it may use.
    address.remoteAllowed = policy == RemotePolicy::AllowRemote;
    if (!portText.isEmpty()) {
        const std::optional<quint16> port = ParsePort(portText);
        if (!port)
            return Refuse(QStringLiteral("the port must be a number from 1 to 65535"));
        address.port = *port;
    }
    // Literals are tried before names, so the checks further down only see text that is not an
    // address.
    const std::optional<QHostAddress> literal = AddressLiteral(host);
    if (literal) {
        if (bracketed && literal->protocol() != QAbstractSocket::IPv6Protocol)
            return Refuse(QStringLiteral("brackets hold IPv6 addresses only"));
        if (!address.remoteAllowed && !IsLoopbackAddress(*literal))
            return Refuse(NotLocal(host));
        // Stores Qt's own spelling, not the user's: "0:0:0:0:0:0:0:1" becomes "::1".
        address.host = literal->toString();
        return {address, {}};
    }
    if (bracketed || host.contains(QLatin1Char(':')))
        return Refuse(QStringLiteral("%1 is not a valid IPv6 address").arg(host));
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    if (digitsOnly.match(host).hasMatch())
        return Refuse(QStringLiteral("%1 is not an address; write host:port, for example "
                                     "127.0.0.1:%1")
                          .arg(host));
    // Catches a relative path such as "run/phone.sock", which would otherwise get the less helpful
    // host name message below.
    if (host.contains(QLatin1Char('/')))
        return Refuse(QStringLiteral("a socket path must be absolute (start with '/')"));
    if (!IsHostName(host))
        return Refuse(QStringLiteral("%1 is neither an address nor a host name").arg(host));
    // Nothing is resolved here: under LoopbackOnly any name but localhost is refused, even one
    // that would resolve to a loopback address.
    if (!address.remoteAllowed && !IsLocalhostName(host))
        return Refuse(NotLocal(host));
    address.host = host;
    return {address, {}};
}

} // namespace softphone
