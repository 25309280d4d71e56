// SPDX-License-Identifier: MIT
// Where the softphone's control port is, as the user writes it: "host:port" (an IPv6 address
// in brackets, "[::1]:4444"), a host alone (port 4444, the softphone's default), or the absolute
// path of a Unix socket.
//
// The control port has no authentication: whoever reaches it can answer, end and place the
// user's calls. So by default only what cannot leave the machine is accepted: a loopback
// address (127.0.0.0/8, ::1), the name "localhost" (which is resolved when connecting, and only
// its loopback addresses are used) or a socket path. Any other host is refused with the reason,
// unless the caller passes RemotePolicy::AllowRemote on the user's explicit request.
#pragma once

#include <QString>
#include <optional>

class QHostAddress;

namespace softphone {

inline constexpr quint16 kDefaultControlPort = 4444;

enum class RemotePolicy { LoopbackOnly, AllowRemote };

struct SoftphoneAddress {
    enum class Kind { Tcp, Unix };

    Kind kind = Kind::Tcp;
    QString host; // Tcp: an address literal or a name, without brackets
    quint16 port = kDefaultControlPort;
    QString path; // Unix: the socket's absolute path
    // False: a name is resolved to its loopback addresses only.
    bool remoteAllowed = false;

    // The address written back in the form it is read in.
    QString ToString() const;
};

struct AddressResult {
    std::optional<SoftphoneAddress> address;
    QString error; // why the text was refused, when address is empty
};

// 127.0.0.0/8, ::1, and IPv4 loopback addresses written as IPv6 (::ffff:127.0.0.1).
bool IsLoopbackAddress(const QHostAddress& address);

AddressResult ParseSoftphoneAddress(const QString& text,
                                    RemotePolicy policy = RemotePolicy::LoopbackOnly);

} // namespace softphone
