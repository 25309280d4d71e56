// SPDX-License-Identifier: MIT
// Addresses the download refuses before any connection: every scheme but https, and addresses
// without a host. A listening socket behind the refused addresses shows that nothing connects.

#include "TestSupport.h"
#include "firmware/FirmwareSource.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using firmware::DownloadFirmware;
using firmware::SourceStatus;

// Both tests hand DownloadFirmware an address while a local listener waits on a port the system
// picked, then check the status and that no connection arrived. The first goes through refused
// addresses and expects the same "https only" reason and one warning for each. The second uses an
// acceptable https address with a stop already requested, which must give Stopped and not Failed.
TEST(DownloadAddressTest, OnlyHttpsAddressesAreTriedAndOthersFailWithoutAConnection) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const QString hostPort = QStringLiteral("127.0.0.1:%1").arg(listener.serverPort());
    const QString refused[] = {
        QStringLiteral("http://") + hostPort + QStringLiteral("/firmware.bin"),
        QStringLiteral("HTTP://") + hostPort + QStringLiteral("/firmware.bin"),
        QStringLiteral("ftp://") + hostPort + QStringLiteral("/firmware.bin"),
        QStringLiteral("file:///dev/zero"),
        QStringLiteral("data:application/octet-stream;base64,AAAA"),
        QStringLiteral("//") + hostPort + QStringLiteral("/firmware.bin"),
        hostPort + QStringLiteral("/firmware.bin"),
        QStringLiteral("https:///firmware.bin"),
        QStringLiteral("https://"),
        QStringLiteral("https://[::1/firmware.bin"),
        QString(),
    };
    int stopPolls = 0;
    // Returns false, so a stop can't be what ended a download, and counts its calls.
    const auto stopRequested = [&stopPolls] {
        ++stopPolls;
        return false;
    };
    for (const QString& url : refused) {
        SCOPED_TRACE(url.toStdString());
        // A new capture for each address, so the count of one covers that address alone.
        support::LogCapture log;
        const firmware::SourceResult result = DownloadFirmware(url, stopRequested);
        EXPECT_EQ(result.status, SourceStatus::Failed);
        EXPECT_TRUE(result.bytes.isEmpty());
        EXPECT_TRUE(result.why.contains(QLatin1String("https only"))) << result.why.toStdString();
        EXPECT_EQ(log.Warnings(QStringLiteral("tlx27n.firmware")).size(), 1);
    }
    // No poll at all means each address was refused before the stop request was even looked at.
    EXPECT_EQ(stopPolls, 0);
    // A connection to the listener would have been made while a download ran; none came.
    EXPECT_FALSE(listener.waitForNewConnection(300));
}

TEST(DownloadAddressTest, AStopAskedForBeforeTheStartEndsItWithoutAConnection) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const firmware::SourceResult result = DownloadFirmware(
        QStringLiteral("https://127.0.0.1:%1/firmware.bin").arg(listener.serverPort()),
        [] { return true; });
    EXPECT_EQ(result.status, SourceStatus::Stopped);
    EXPECT_TRUE(result.bytes.isEmpty());
    EXPECT_FALSE(listener.waitForNewConnection(300));
}

} // namespace
