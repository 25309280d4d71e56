// SPDX-License-Identifier: MIT
// The softphone address setting: its forms, and the policy that keeps the unauthenticated
// control port on this machine unless remote control is allowed.

#include "softphone/SoftphoneAddress.h"

#include <QHostAddress>
#include <gtest/gtest.h>

namespace {

using softphone::ParseSoftphoneAddress;
using softphone::RemotePolicy;
using Kind = softphone::SoftphoneAddress::Kind;

// Runs tables of address texts through ParseSoftphoneAddress and checks either the parsed parts or
// the reason for refusal. Accepted texts are parsed under the default policy and written back with
// ToString. Refused texts are parsed twice, by default and with remote control allowed, which
// tells a text that is merely not local from one that is malformed. Separate tests cover socket
// paths and the loopback check itself.
struct Accepted {
    const char* text;
    Kind kind;
    const char* host; // Tcp: as connected to; Unix: the path
    quint16 port;
    const char* written; // ToString()
};

// A missing port becomes 4444, and surrounding blanks are dropped. The written form spells out the
// port and puts brackets around IPv6, so ::1 is written as [::1]:4444. A host name keeps its case
// and its trailing dot. The port 0 in the socket rows is not compared.
const Accepted kAcceptedLocally[] = {
    {"127.0.0.1:4444", Kind::Tcp, "127.0.0.1", 4444, "127.0.0.1:4444"},
    {"  127.0.0.1:4444\n", Kind::Tcp, "127.0.0.1", 4444, "127.0.0.1:4444"},
    {"127.1.2.3:1", Kind::Tcp, "127.1.2.3", 1, "127.1.2.3:1"},
    {"127.0.0.1", Kind::Tcp, "127.0.0.1", 4444, "127.0.0.1:4444"},
    {"127.0.0.1:65535", Kind::Tcp, "127.0.0.1", 65535, "127.0.0.1:65535"},
    {"[::1]:5555", Kind::Tcp, "::1", 5555, "[::1]:5555"},
    {"[::1]", Kind::Tcp, "::1", 4444, "[::1]:4444"},
    {"::1", Kind::Tcp, "::1", 4444, "[::1]:4444"},
    {"[::ffff:127.0.0.1]:4444", Kind::Tcp, "::ffff:127.0.0.1", 4444, "[::ffff:127.0.0.1]:4444"},
    {"localhost:4444", Kind::Tcp, "localhost", 4444, "localhost:4444"},
    {"LocalHost.:7", Kind::Tcp, "LocalHost.", 7, "LocalHost.:7"},
    {"localhost", Kind::Tcp, "localhost", 4444, "localhost:4444"},
    {"/run/user/1000/baresip.sock", Kind::Unix, "/run/user/1000/baresip.sock", 0,
     "/run/user/1000/baresip.sock"},
    {"/tmp/a b:c", Kind::Unix, "/tmp/a b:c", 0, "/tmp/a b:c"},
};

TEST(SoftphoneAddressTest, AcceptsLocalForms) {
    for (const Accepted& c : kAcceptedLocally) {
        SCOPED_TRACE(c.text);
        const softphone::AddressResult result = ParseSoftphoneAddress(QString::fromUtf8(c.text));
        // Fatal, as the checks below read through the address.
        ASSERT_TRUE(result.address) << result.error.toStdString();
        EXPECT_EQ(result.address->kind, c.kind);
        if (c.kind == Kind::Tcp) {
            EXPECT_EQ(result.address->host, QString::fromUtf8(c.host));
            EXPECT_EQ(result.address->port, c.port);
        } else {
            // For a socket the host column holds the path, and neither host nor port is checked.
            EXPECT_EQ(result.address->path, QString::fromUtf8(c.host));
        }
        // Holds for local addresses too: the flag follows the policy that was passed, and here
        // that is the default.
        EXPECT_FALSE(result.address->remoteAllowed);
        EXPECT_EQ(result.address->ToString(), QString::fromUtf8(c.written));
    }
}

struct Refused {
    const char* text;
    const char* reason; // a part of the reason given
    bool remoteFixes;   // accepted once remote control is allowed
};

const Refused kRefused[] = {
    {"", "no softphone address", false},
    {"   ", "no softphone address", false},
    {"192.168.1.20:4444", "not this machine's loopback address", true},
    {"10.0.0.1", "not this machine's loopback address", true},
    {"0.0.0.0:4444", "not this machine's loopback address", true},
    {"[::]:4444", "not this machine's loopback address", true},
    {"[2001:db8::1]:4444", "not this machine's loopback address", true},
    {"[fe80::1%lo]:4444", "not this machine's loopback address", true},
    {"phone.example.org:4444", "not this machine's loopback address", true},
    {"localhost.example.org:4444", "not this machine's loopback address", true},
    {"4444", "write host:port", false},
    {"127.1:4444", "neither an address nor a host name", false},
    {"1.2.3", "neither an address nor a host name", false},
    {"0x7f000001:4444", "neither an address nor a host name", false},
    {"127.0.0.1:", "port must be a number", false},
    {"127.0.0.1:0", "port must be a number", false},
    {"127.0.0.1:65536", "port must be a number", false},
    {"127.0.0.1:44a4", "port must be a number", false},
    {"127.0.0.1:-1", "port must be a number", false},
    {":4444", "no host", false},
    {"[::1", "lacks its ']'", false},
    {"[::1]x", "only ':' and a port", false},
    {"[::1]:", "port must be a number", false},
    {"[127.0.0.1]:4444", "IPv6 addresses only", false},
    {"[localhost]:4444", "not a valid IPv6 address", false},
    {"host name:4444", "neither an address nor a host name", false},
    {"a;rm -rf:4444", "neither an address nor a host name", false},
    {"relative/path.sock", "must be absolute", false},
};

TEST(SoftphoneAddressTest, RefusesWithAReason) {
    for (const Refused& c : kRefused) {
        SCOPED_TRACE(c.text);
        const softphone::AddressResult local = ParseSoftphoneAddress(QString::fromUtf8(c.text));
        EXPECT_FALSE(local.address);
        EXPECT_TRUE(local.error.contains(QString::fromUtf8(c.reason))) << local.error.toStdString();
        // Allowing remote control lifts only the loopback rule. A row with a bad port, host or
        // bracket must be refused again, while the rows marked as fixed must now give an address.
        const softphone::AddressResult remote =
            ParseSoftphoneAddress(QString::fromUtf8(c.text), RemotePolicy::AllowRemote);
        EXPECT_EQ(remote.address.has_value(), c.remoteFixes) << remote.error.toStdString();
        // Only the rows that are now accepted have an address to look into.
        if (remote.address) {
            EXPECT_TRUE(remote.address->remoteAllowed);
        }
    }
}

TEST(SoftphoneAddressTest, RefusesUnusableSocketPaths) {
    // One slash and 107 letters make 108 bytes, one more than allowed. A Unix socket address on
    // Linux has 108 bytes for the path, including the closing NUL.
    const QString tooLong = QStringLiteral("/") + QString(107, QLatin1Char('s'));
    const struct {
        // A QString, not a C string, because one row has a NUL in the middle, which would end a C
        // string early.
        QString text;
        const char* reason;
    } cases[] = {
        {tooLong, "longer than 107 bytes"},
        {QStringLiteral("/tmp/a") + QChar(0) + QStringLiteral("b"), "NUL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const softphone::AddressResult result = ParseSoftphoneAddress(c.text);
        EXPECT_FALSE(result.address);
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.reason)))
            << result.error.toStdString();
    }
    // The same path cut to exactly 107 bytes is accepted, which fixes the limit from both sides.
    EXPECT_TRUE(ParseSoftphoneAddress(tooLong.left(107)).address);
}

TEST(SoftphoneAddressTest, LoopbackAddresses) {
    const struct {
        const char* address;
        bool loopback;
    } cases[] = {
        {"127.0.0.1", true},  {"127.255.255.254", true}, {"::1", true}, {"::ffff:127.0.0.9", true},
        {"128.0.0.1", false}, {"0.0.0.0", false},        {"::", false}, {"::ffff:10.0.0.1", false},
        {"192.0.2.2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(softphone::IsLoopbackAddress(QHostAddress(QString::fromLatin1(c.address))),
                  c.loopback);
    }
}

} // namespace
