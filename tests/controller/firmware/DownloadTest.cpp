// SPDX-License-Identifier: MIT
// The download against a test HTTPS server: what arrives whole is taken (an error page too, as
// the server's status is not looked at), everything else fails with its reason in the log: a
// certificate no trusted authority signed, a redirect to http, a body over the cap (announced
// or sent), a transfer cut short, a server that stalls or never ends; a stop request ends the
// download at once, and nothing of a download stays behind.

#include "HttpsTestServer.h"
#include "TestSupport.h"
#include "firmware/FirmwareSource.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

using firmware::DownloadFirmware;
using firmware::SourceLimits;
using firmware::SourceResult;
using firmware::SourceStatus;
using tlx27n_test::HttpsTestServer;
using Response = HttpsTestServer::Response;
using namespace std::chrono_literals;

constexpr qint64 kCap = 8192;
const QString kCategory = QStringLiteral("tlx27n.firmware");

QByteArray Pattern(qint64 size) {
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 13 + 1);
    }
    return bytes;
}

// Small limits, except where a case is about one of them; the stall limit stays well above
// what a busy machine needs for a handshake.
SourceLimits Limits(std::chrono::milliseconds stall = 60s,
                    std::chrono::milliseconds overall = 120s) {
    SourceLimits limits;
    limits.maxBytes = kCap;
    limits.stall = stall;
    limits.overall = overall;
    return limits;
}

Response Stalling(QByteArray sent, qint64 announced) {
    Response response = Response::Bytes(std::move(sent));
    response.contentLength = announced;
    response.end = Response::End::Stall;
    return response;
}

int CountEntries(const char* folder) {
    return static_cast<int>(QDir(QString::fromLatin1(folder))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                .size());
}

class DownloadTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.Start()) << m_server.Error().toStdString(); }

    SourceResult Download(const QString& path, const SourceLimits& limits = Limits()) {
        return DownloadFirmware(
            m_server.Url(path), [] { return false; }, limits);
    }

    HttpsTestServer m_server;
};

TEST_F(DownloadTest, WhatArrivesWholeIsTakenAndEverythingElseFails) {
    const tlx27n_test::TrustTestCa trust(m_server);
    QTcpServer plain; // the http side of a redirect: nothing may connect to it
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    const QByteArray image = Pattern(6000);
    const QByteArray errorPage = "<html><body>404 Not Found</body></html>";

    Response trickle = Response::Bytes(Pattern(4000));
    trickle.pieceBytes = 10;
    trickle.pieceInterval = 50ms;
    Response overLengthless = Response::Bytes(Pattern(kCap + 1));
    overLengthless.contentLength = Response::kNoLength;
    Response capLengthless = Response::Bytes(Pattern(kCap));
    capLengthless.contentLength = Response::kNoLength;
    Response cut = Response::Bytes(Pattern(3000));
    cut.contentLength = 6000;
    Response overAnnounced = Stalling(Pattern(100), kCap + 1);

    struct Case {
        const char* path;
        Response response;
        SourceLimits limits;
        SourceStatus status;
        QByteArray bytes; // for Ok
        const char* why;  // for Failed: in the reason and the warning
    };
    const Case cases[] = {
        {"/image.bin", Response::Bytes(image), Limits(), SourceStatus::Ok, image, ""},
        {"/at-cap.bin", Response::Bytes(Pattern(kCap)), Limits(), SourceStatus::Ok, Pattern(kCap),
         ""},
        {"/at-cap-lengthless.bin", capLengthless, Limits(), SourceStatus::Ok, Pattern(kCap), ""},
        {"/error-page.bin", Response::Status(404, errorPage), Limits(), SourceStatus::Ok, errorPage,
         ""},
        {"/server-error.bin", Response::Status(500, "oops"), Limits(), SourceStatus::Ok, "oops",
         ""},
        {"/empty.bin", Response::Bytes({}), Limits(), SourceStatus::Ok, {}, ""},
        {"/moved.bin", Response::Redirect(m_server.Url(QStringLiteral("/image.bin"))), Limits(),
         SourceStatus::Ok, image, ""},
        // announced over the cap: refused before the body, which would never end
        {"/over-announced.bin", overAnnounced, Limits(), SourceStatus::Failed, {}, "announces"},
        {"/over-lengthless.bin",
         overLengthless,
         Limits(),
         SourceStatus::Failed,
         {},
         "sends more than"},
        {"/cut.bin", cut, Limits(), SourceStatus::Failed, {}, "closed"},
        {"/to-http.bin",
         Response::Redirect(
             QStringLiteral("http://127.0.0.1:%1/image.bin").arg(plain.serverPort())),
         Limits(),
         SourceStatus::Failed,
         {},
         "redirect"},
        {"/stalled.bin",
         Stalling(Pattern(500), 6000),
         Limits(3s),
         SourceStatus::Failed,
         {},
         "no data for 3000 ms"},
        {"/slow.bin",
         trickle,
         Limits(10s, 1500ms),
         SourceStatus::Failed,
         {},
         "not done within 1500 ms"},
    };
    for (const Case& c : cases) {
        m_server.Route(QString::fromLatin1(c.path), c.response);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        support::LogCapture log;
        const SourceResult result = Download(QString::fromLatin1(c.path), c.limits);
        EXPECT_EQ(result.status, c.status) << result.why.toStdString();
        EXPECT_EQ(result.bytes, c.bytes);
        const QStringList warnings = log.Warnings(kCategory);
        if (c.status == SourceStatus::Ok) {
            EXPECT_TRUE(result.why.isEmpty());
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_TRUE(result.why.contains(QLatin1String(c.why), Qt::CaseInsensitive))
                << result.why.toStdString();
            ASSERT_EQ(warnings.size(), 1);
            EXPECT_TRUE(warnings[0].contains(result.why)) << warnings[0].toStdString();
        }
    }
    EXPECT_FALSE(plain.waitForNewConnection(0));
    // every request said who it is
    for (const HttpsTestServer::Request& request : m_server.Requests()) {
        EXPECT_EQ(request.userAgent, "MORVANE TLX-27N CONTROLLER") << request.path.toStdString();
        EXPECT_EQ(request.method, "GET");
        // never from a cache, a proxy's included
        EXPECT_TRUE(request.head.contains("Cache-Control: no-cache")) << request.head.toStdString();
    }
}

TEST_F(DownloadTest, TheServerMustProveWhoItIsToTheTrustedAuthorities) {
    const QByteArray image = Pattern(100);
    m_server.Route(QStringLiteral("/image.bin"), Response::Bytes(image));
    HttpsTestServer impostor(HttpsTestServer::Issuer::OtherCa);
    ASSERT_TRUE(impostor.Start()) << impostor.Error().toStdString();
    impostor.Route(QStringLiteral("/image.bin"), Response::Bytes(image));

    // The system's authorities alone know neither CA.
    support::LogCapture log;
    EXPECT_EQ(Download(QStringLiteral("/image.bin")).status, SourceStatus::Failed);
    {
        const tlx27n_test::TrustTestCa trust(m_server);
        EXPECT_EQ(Download(QStringLiteral("/image.bin")).bytes, image);
        // by name, with the blanks a typed address may have around it
        const QString typed =
            QStringLiteral(" %1\n").arg(m_server.LocalhostUrl(QStringLiteral("/image.bin")));
        EXPECT_EQ(DownloadFirmware(
                      typed, [] { return false; }, Limits())
                      .bytes,
                  image);
        // signed by another CA of the same name
        const SourceResult refused = DownloadFirmware(
            impostor.Url(QStringLiteral("/image.bin")), [] { return false; }, Limits());
        EXPECT_EQ(refused.status, SourceStatus::Failed);
        EXPECT_TRUE(refused.bytes.isEmpty());
        EXPECT_GE(impostor.HandshakesBegun(), 1);
        EXPECT_TRUE(impostor.Requests().empty());
    }
    // the trust ends with its scope
    EXPECT_EQ(Download(QStringLiteral("/image.bin")).status, SourceStatus::Failed);
    EXPECT_EQ(m_server.Requests().size(), 2u);
    EXPECT_EQ(log.Warnings(kCategory).size(), 3);
}

TEST_F(DownloadTest, AStopRequestEndsATransferAtOnce) {
    const tlx27n_test::TrustTestCa trust(m_server);
    const QString path = QStringLiteral("/stalled.bin");
    m_server.Route(path, Stalling(Pattern(500), 6000));
    QElapsedTimer sinceStop;
    const auto stopRequested = [&] {
        if (!sinceStop.isValid() && m_server.BodyBytesSent(path) > 0) {
            sinceStop.start();
        }
        return sinceStop.isValid();
    };
    support::LogCapture log;
    const SourceResult result = DownloadFirmware(m_server.Url(path), stopRequested, Limits(120s));
    EXPECT_EQ(result.status, SourceStatus::Stopped);
    EXPECT_TRUE(result.bytes.isEmpty());
    ASSERT_TRUE(sinceStop.isValid());
    // Far below the stall limit: it was the stop, not a limit, that ended the download.
    EXPECT_LT(sinceStop.elapsed(), 20000);
    EXPECT_TRUE(log.Warnings(kCategory).isEmpty());
    // the client's end of the connection is gone
    EXPECT_TRUE(support::WaitUntil([&] { return m_server.OpenConnections() == 0; }));
}

TEST_F(DownloadTest, ADownloadOnAWorkerThreadLeavesNoThreadOrSocketBehind) {
    const tlx27n_test::TrustTestCa trust(m_server);
    const QByteArray image = Pattern(5000);
    m_server.Route(QStringLiteral("/image.bin"), Response::Bytes(image));
    m_server.Route(QStringLiteral("/stalled.bin"), Stalling(Pattern(500), 6000));
    const auto onWorker = [&](const QString& path, std::chrono::milliseconds stall) {
        SourceResult result;
        std::thread worker([&] {
            result = DownloadFirmware(
                m_server.Url(path), [] { return false; }, Limits(stall));
        });
        worker.join();
        return result;
    };
    // The first download loads the TLS backend and the system's authorities, once for the
    // process; what a download makes of its own is counted from there.
    ASSERT_EQ(onWorker(QStringLiteral("/image.bin"), 60s).bytes, image);
    const int threads = CountEntries("/proc/self/task");
    const int files = CountEntries("/proc/self/fd");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(onWorker(QStringLiteral("/image.bin"), 60s).bytes, image);
        EXPECT_EQ(onWorker(QStringLiteral("/stalled.bin"), 1s).status, SourceStatus::Failed);
    }
    EXPECT_TRUE(support::WaitUntil([&] {
        return CountEntries("/proc/self/task") <= threads && CountEntries("/proc/self/fd") <= files;
    })) << CountEntries("/proc/self/task")
        << " threads (" << threads << " before), " << CountEntries("/proc/self/fd") << " files ("
        << files << " before)";
    EXPECT_TRUE(support::WaitUntil([&] { return m_server.OpenConnections() == 0; }));
}

TEST_F(DownloadTest, TheSystemsProxyIsAskedForTheServer) {
    const tlx27n_test::TrustTestCa trust(m_server);
    m_server.Route(QStringLiteral("/image.bin"), Response::Bytes(Pattern(100)));
    QTcpServer proxy; // takes the connection and never answers
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(proxy.serverPort());
    ASSERT_EQ(::setenv("https_proxy", address.constData(), 1), 0);
    const SourceResult result = Download(QStringLiteral("/image.bin"), Limits(2s));
    ::unsetenv("https_proxy");
    EXPECT_EQ(result.status, SourceStatus::Failed);
    EXPECT_TRUE(m_server.Requests().empty());
    // (the download's event loop may have accepted it already)
    ASSERT_TRUE(proxy.hasPendingConnections() || proxy.waitForNewConnection(0));
    QTcpSocket* asked = proxy.nextPendingConnection();
    ASSERT_TRUE(support::WaitUntil([&] { return asked->canReadLine(); }));
    EXPECT_TRUE(asked->readLine().startsWith(
        "CONNECT 127.0.0.1:" + QByteArray::number(m_server.Port()) + " "));
}

} // namespace
