// SPDX-License-Identifier: MIT
// The firmware update with the image downloaded over HTTPS from a server the test starts (its
// test CA trusted in this process only): the update end to end, and each download that ends
// before the unit is touched.

#include "HttpsTestServer.h"
#include "ImageMaker.h"
#include "TestSupport.h"
#include "UpdateFixture.h"
#include "platform/AppGlobals.h"
#include "window/CcontrollerDlg.h"

namespace {

using ft::FirmwareUpdateTest;
using ft::UpdateScript;
using ft::UpdateSeen;
using tlx27n_test::HttpsTestServer;
using Response = HttpsTestServer::Response;
namespace sim = tlx27n::sim;

// Runs the update with its image fetched from a local HTTPS server and compares three views of the
// result: what the dialogs showed, what the unit holds, and what the server was asked. A test
// calls Start, gives m_server a route with the response to play, and calls Download, which sets
// the address on the control window and runs the script. Start has to come before Download,
// because it creates the window that takes the address.
const QString kFailedToDownload = QStringLiteral("Failed to download firmware.");

// The QByteArray copies the bytes, so the vector may end with this function.
QByteArray Image(const char* version) {
    const std::vector<std::uint8_t> file = tlx27n::mkimage::MakeTlx27nFile(version, true, 7);
    return {reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())};
}

class HttpsUpdateTest : public FirmwareUpdateTest {
protected:
    // The trust is set up from the started server. If the server does not start, the assertion
    // returns with m_trust still null, which the reset in TearDown accepts.
    void SetUp() override {
        ASSERT_TRUE(m_server.Start()) << m_server.Error().toStdString();
        m_trust = std::make_unique<tlx27n_test::TrustTestCa>(m_server);
    }
    void TearDown() override {
        // The controller ends first, while the test CA is still trusted, so no download of it can
        // outlast the trust it relies on.
        FirmwareUpdateTest::TearDown();
        m_trust.reset();
    }
    // Downloads from this address.
    UpdateSeen Download(const QString& url) {
        // Set before the request is posted, so the address is in place when the update begins.
        m_dlg->m_strFirmwareUrl = url;
        UpdateScript script;
        // The driver then leaves the dialog's source choice as it finds it. With no answers in the
        // script, any box that shows gets Ok.
        script.localFile = false;
        return RunUpdate(script);
    }

    HttpsTestServer m_server;
    std::unique_ptr<tlx27n_test::TrustTestCa> m_trust;
};

TEST_F(HttpsUpdateTest, AStandardUnitIsUpdatedFromTheServer) {
    Start(sim::kProductStandard);
    m_server.Route(QStringLiteral("/TLX-27N.bin"), Response::Bytes(Image("01.09")));
    const UpdateSeen seen = Download(m_server.Url(QStringLiteral("/TLX-27N.bin")));
    EXPECT_FALSE(seen.fileDialogShown);
    ASSERT_EQ(seen.boxes.size(), 1u);
    EXPECT_EQ(seen.boxes[0].text, ft::Confirmation(1.08, 1.09));
    EXPECT_EQ(seen.status, QStringLiteral("Firmware updated successfully."));
    EXPECT_EQ(seen.versionLine, QStringLiteral("Current Firmware Version : 1.09"));
    EXPECT_EQ(seen.startText, QStringLiteral("Close"));
    // These are changes, not the bar's starting value: valueChanged is emitted only when the value
    // differs from the last one.
    EXPECT_EQ(seen.progress.front(), 100);
    EXPECT_EQ(seen.progress.back(), 100);
    // Read from the unit itself, so a success text in the dialog is not enough to pass.
    EXPECT_EQ(m_unit->State().version, "01.09");
    EXPECT_EQ(FirmwareLine(), QStringLiteral("Main unit firmware: 1.09"));
    const std::vector<HttpsTestServer::Request> requests = m_server.Requests();
    // One request for the whole update: the image is neither probed for beforehand nor fetched
    // twice.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].userAgent, QByteArray("MORVANE TLX-27N CONTROLLER"));
}

TEST_F(HttpsUpdateTest, DownloadsThatFailEndBeforeTheUnitIsTouched) {
    Start(sim::kProductStandard);
    HttpsTestServer stranger(HttpsTestServer::Issuer::OtherCa);
    ASSERT_TRUE(stranger.Start()) << stranger.Error().toStdString();
    stranger.Route(QStringLiteral("/TLX-27N.bin"), Response::Bytes(Image("01.09")));

    // 2 << 20 is 2097152 bytes. The second response sends the same body without announcing its
    // length, so the excess can show only as the bytes arrive.
    Response oversized = Response::Bytes(QByteArray(2 << 20, 'x'));
    Response oversizedUnannounced = oversized;
    oversizedUnannounced.contentLength = Response::kNoLength;
    Response cut = Response::Bytes(Image("01.09").left(50000));
    // Announces 106000 bytes but sends at most 50000, so the body ends at least 56000 bytes short.
    cut.contentLength = 106000;
    // A row gives either a path to route on the test server or a full url. The 404 row expects the
    // other status: its page is refused as an image, not as a download.
    const struct {
        const char* name;
        QString path;
        Response response;
        QString url; // when not the path on the test server
        QString status;
    } cases[] = {
        {"untrusted certificate",
         {},
         {},
         stranger.Url(QStringLiteral("/TLX-27N.bin")),
         kFailedToDownload},
        {"http address",
         {},
         {},
         QStringLiteral("http://127.0.0.1:9/TLX-27N.bin"),
         kFailedToDownload},
        {"redirect to http",
         QStringLiteral("/moved.bin"),
         Response::Redirect(QStringLiteral("http://127.0.0.1:9/TLX-27N.bin")),
         {},
         kFailedToDownload},
        {"body over the limit", QStringLiteral("/big.bin"), oversized, {}, kFailedToDownload},
        {"body over the limit, no length",
         QStringLiteral("/big2.bin"),
         oversizedUnannounced,
         {},
         kFailedToDownload},
        {"transfer cut short", QStringLiteral("/cut.bin"), cut, {}, kFailedToDownload},
        {"error page",
         QStringLiteral("/gone.bin"),
         Response::Status(404, "<html><body>Not Found</body></html>"),
         {},
         QStringLiteral("Failed to read firmware.")},
    };
    // One unit and one controller serve all the rows, so each row also shows that the one before
    // it left the program able to start another update.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.path.isEmpty()) {
            m_server.Route(c.path, c.response);
        }
        const UpdateSeen seen = Download(c.url.isEmpty() ? m_server.Url(c.path) : c.url);
        EXPECT_TRUE(seen.finished);
        EXPECT_EQ(seen.status, c.status);
        // No box at all means that the update ended before it asked for confirmation.
        EXPECT_TRUE(seen.boxes.empty());
        EXPECT_EQ(m_unit->State().version, "01.08");
        EXPECT_EQ(g_nDeviceType, 1);
    }
    // The certificate is refused during the TLS handshake, before any HTTP request is sent.
    EXPECT_TRUE(stranger.Requests().empty()) << "nothing asked of a server not trusted";
}

TEST_F(HttpsUpdateTest, AStalledServerEndsTheDownload) {
    Start(sim::kProductStandard);
    // Sends 1000 of the 106000 bytes announced and then goes quiet with the connection open. The
    // download has to give up by itself within RunUpdate's limit of 110000 ms.
    Response stalled = Response::Bytes(Image("01.09").left(1000));
    stalled.contentLength = 106000;
    stalled.end = Response::End::Stall;
    m_server.Route(QStringLiteral("/stalled.bin"), stalled);
    const UpdateSeen seen = Download(m_server.Url(QStringLiteral("/stalled.bin")));
    EXPECT_EQ(seen.status, kFailedToDownload);
    EXPECT_TRUE(seen.boxes.empty());
    // Waited for, since the server may notice the closed connection a little after the dialogs
    // have gone.
    EXPECT_TRUE(support::WaitUntil([&] { return m_server.OpenConnections() == 0; }));
}

} // namespace
