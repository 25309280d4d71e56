// SPDX-License-Identifier: MIT
// An HTTPS server on 127.0.0.1 for one test, scripted per path. Reusable by any test:
//
//   target_link_libraries(my_test PRIVATE tlx27n_https_test_server)
//
//   tlx27n_test::HttpsTestServer server;          // its certificate comes from the test CA
//   ASSERT_TRUE(server.Start()) << server.Error().toStdString();
//   const tlx27n_test::TrustTestCa trust(server); // this process trusts the test CA (scoped)
//   server.Route("/image.bin", HttpsTestServer::Response::Bytes(image));
//   server.Route("/gone.bin", HttpsTestServer::Response::Status(404, "<html>Not Found</html>"));
//   ... the code under test downloads server.Url("/image.bin") ...
//   EXPECT_EQ(server.Requests().size(), 1u);
//
// Certificates: Start() makes a test CA and a server certificate for 127.0.0.1 and localhost
// (EC P-256, valid for two days) with the openssl program in a temporary folder of the server's
// own, removed by the destructor; no key is kept anywhere else. HttpsTestServer(Issuer::OtherCa)
// serves a certificate from another CA of the same name instead: a client that trusts the test CA
// must refuse it.
//
// Trust, only inside the test process: TrustTestCa adds the test CA to the default
// QSslConfiguration for its lifetime (with the system's authorities, which Qt otherwise looks up
// on demand); every QNetworkRequest and QSslSocket made meanwhile trusts it (a request takes its
// configuration from the default when it is made). A child process cannot be made to trust it:
// Qt 6.4's OpenSSL backend on Debian 12 never loads OpenSSL's default verification paths, so
// SSL_CERT_FILE and SSL_CERT_DIR are ignored (tried: the handshake still fails); it looks up roots
// only in its fixed folders
// (/etc/ssl/certs/ and the like) and in the configuration's own CA list. Run what downloads in
// the test process. The product has no switch that trusts anything else.

// The server runs on a thread of its own, so that a test may block its own thread (a download
// that runs its own event loop, a worker waited for). Each connection serves one request and is
// closed after the response ("Connection: close"), except where the response stalls.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

namespace tlx27n_test {

class HttpsTestServer {
public:
    enum class Issuer { TestCa, OtherCa };

    // What the server answers on one path.
    struct Response {
        int status = 200;
        QByteArray body;
        // Content-Length: kBodyLength sends the body's size, kNoLength none (the end of the body
        // is then the end of the connection), any other value is sent as it is (a value larger
        // than the body, with End::Close, makes a transfer cut short).
        static constexpr qint64 kBodyLength = -1;
        static constexpr qint64 kNoLength = -2;
        qint64 contentLength = kBodyLength;
        QByteArray location; // a Location header, when not empty
        // After the body: close the connection, or keep it open and send nothing more until the
        // client goes (a stalled server).
        enum class End { Close, Stall } end = End::Close;
        // The body in pieces of this many bytes, one each interval (0: all at once).
        qint64 pieceBytes = 0;
        std::chrono::milliseconds pieceInterval{0};

        static Response Bytes(QByteArray body);
        static Response Status(int status, QByteArray body);
        static Response Redirect(const QString& location, int status = 302);
    };

    struct Request {
        QByteArray method;
        QByteArray path;      // as requested, query included
        QByteArray userAgent; // the User-Agent header's value
        QByteArray head;      // the whole request head, for diagnostics
    };

    explicit HttpsTestServer(Issuer issuer = Issuer::TestCa);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // Makes the certificates and listens on a free port of 127.0.0.1; false with Error() when
    // that fails (openssl missing, no port).
    bool Start();
    const QString& Error() const { return m_error; }

    // "https://127.0.0.1:<port><path>" (host "localhost" with the second form).
    QString Url(const QString& path) const;
    QString LocalhostUrl(const QString& path) const;
    quint16 Port() const { return m_port; }

    // The test CA (the trusted one, whichever CA signed the served certificate) and its PEM file.
    QSslCertificate Ca() const;
    QString CaFile() const;

    // Sets what the path answers (any thread, also while the server runs). A path without a
    // route answers 404 with an empty body.
    void Route(const QString& path, Response response);

    // Requests received, in order (after their TLS handshake and head), and TLS handshakes begun
    // (also those the client broke off).
    std::vector<Request> Requests() const;
    int HandshakesBegun() const;
    // Bytes of body sent on the path so far (all connections).
    qint64 BodyBytesSent(const QString& path) const;
    // Connections still open (a stalled response's connection stays until the client goes).
    int OpenConnections() const;

private:
    struct Shared;
    class Worker;

    bool MakeCertificates();

    Issuer m_issuer;
    QString m_error;
    quint16 m_port = 0;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<Worker> m_worker;
};

// While it exists, this process trusts the server's test CA besides the system's authorities
// (the default QSslConfiguration); it restores the previous default when it goes.
class TrustTestCa {
public:
    explicit TrustTestCa(const HttpsTestServer& server);
    ~TrustTestCa();
    TrustTestCa(const TrustTestCa&) = delete;
    TrustTestCa& operator=(const TrustTestCa&) = delete;

private:
    QSslConfiguration m_previous;
};

} // namespace tlx27n_test
