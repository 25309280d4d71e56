// SPDX-License-Identifier: MIT
#include "HttpsTestServer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <map>

namespace tlx27n_test {
namespace {

// Serves canned HTTPS answers on loopback and records what clients did. Start makes throwaway
// certificates with the openssl program, then creates a Worker whose thread owns the listening
// socket, the connections and their timers. A connection gathers one request head, looks its path
// up in the routes and sends the answer at once or in timed pieces. The test's thread and the
// worker meet in Shared: routes go in, while requests and counters come out, under its mutex. Ca()
// and the URLs are useful only after Start has succeeded.
constexpr int kOpensslTimeoutMs = 60000;
constexpr qsizetype kMaxHeadBytes = 64 * 1024;

QByteArray Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        // Clients go by the number, so any other code gets a neutral phrase.
        return "Status";
    }
}

HttpsTestServer::Request ParseHead(const QByteArray& head) {
    HttpsTestServer::Request request;
    request.head = head;
    const QList<QByteArray> lines = head.split('\n');
    // value() gives an empty string for a missing part, so a malformed request line leaves method
    // or path empty and does not fail. "GET /a?x=1 HTTP/1.1" gives "GET" and "/a?x=1".
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        // Header names are compared in lower case because HTTP ignores their case. Only the first
        // colon splits the line, so the value may contain more; trimming also removes the "\r"
        // left by the split at "\n". If the header is repeated, the last one counts.
        if (colon > 0 && line.left(colon).trimmed().toLower() == "user-agent") {
            request.userAgent = line.mid(colon + 1).trimmed();
        }
    }
    return request;
}

// Routes and byte counts are kept without the query, so "/a?x=1" is served by the route "/a"; the
// recorded request keeps the full path.
QByteArray RoutePath(const QByteArray& requested) {
    const qsizetype query = requested.indexOf('?');
    return query < 0 ? requested : requested.left(query);
}

} // namespace

HttpsTestServer::Response HttpsTestServer::Response::Bytes(QByteArray body) {
    Response response;
    response.body = std::move(body);
    return response;
}

HttpsTestServer::Response HttpsTestServer::Response::Status(int status, QByteArray body) {
    Response response = Bytes(std::move(body));
    response.status = status;
    return response;
}

// The body stays empty. The location goes into the header as given, so it may be absolute or
// relative.
HttpsTestServer::Response HttpsTestServer::Response::Redirect(const QString& location, int status) {
    Response response = Status(status, {});
    response.location = location.toUtf8();
    return response;
}

// What the test's thread and the server's thread share, under the mutex.
struct HttpsTestServer::Shared {
    // Mutable, so that it can be locked through a const Shared as well.
    mutable QMutex mutex;
    std::map<QByteArray, Response> routes;
    // Body bytes handed to the sockets for each route path, added up over all its requests.
    std::map<QByteArray, qint64> sent;
    std::vector<Request> requests;
    int handshakes = 0;
    int open = 0;
    // The folder with the keys is removed when the last owner of this object goes; the server and
    // its worker each hold a share.
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/tlx27n-https-XXXXXX")};
    // Written by Start before the worker exists, so it is read without the lock.
    QSslCertificate ca;
};

// The server's thread with the listening socket and its connections, all owned by m_context,
// an object that lives on that thread.
class HttpsTestServer::Worker {
public:
    explicit Worker(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {
        // The context has to be moved by the thread that owns it, which is the creating one. Calls
        // invoked on it afterwards run on the new thread.
        m_context->moveToThread(&m_thread);
        m_thread.setObjectName(QStringLiteral("https-test-server"));
        m_thread.start();
    }

    // The server and its connections go on their own thread; the context itself once the
    // thread has ended.
    ~Worker() {
        // Sockets and timers must be deleted on the thread they live on. The blocking call waits
        // for that, so the event loop is still there to run it; quitting comes after. Called from
        // the worker's own thread it would deadlock.
        QMetaObject::invokeMethod(
            m_context, [this] { qDeleteAll(m_context->children()); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        delete m_context;
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Listens on a free port of 127.0.0.1; 0 when it cannot.
    quint16 Listen(const QSslConfiguration& configuration) {
        // The lambda may use this local and the parameter by reference, because the caller is
        // blocked until it has returned.
        quint16 port = 0;
        QMetaObject::invokeMethod(
            m_context,
            [&] {
                auto* server = new QSslServer(m_context);
                server->setSslConfiguration(configuration);
                // Counts handshakes as they begin, so a client that then refuses the certificate
                // is counted too.
                QObject::connect(server, &QSslServer::startedEncryptionHandshake, m_context,
                                 [this](QSslSocket*) {
                                     const QMutexLocker lock(&m_shared->mutex);
                                     ++m_shared->handshakes;
                                 });
                // QSslServer queues a connection only once it is encrypted. A refused handshake
                // therefore never reaches Accept and never counts as open.
                QObject::connect(server, &QTcpServer::pendingConnectionAvailable, m_context,
                                 [this, server] {
                                     // Takes whatever is queued, since more than one connection
                                     // may be waiting by the time this runs.
                                     while (QTcpSocket* socket = server->nextPendingConnection()) {
                                         Accept(static_cast<QSslSocket*>(socket));
                                     }
                                 });
                if (server->listen(QHostAddress::LocalHost)) {
                    port = server->serverPort();
                }
            },
            Qt::BlockingQueuedConnection);
        return port;
    }

private:
    // What one connection has received so far; it lives as long as the handler connected to its
    // socket.
    struct Connection {
        QByteArray head;
        bool answered = false;
    };

    void Accept(QSslSocket* socket) {
        {
            // The lock ends with this block because Read, called further down, takes the same
            // mutex, and a QMutex cannot be locked twice by one thread.
            const QMutexLocker lock(&m_shared->mutex);
            ++m_shared->open;
        }
        auto connection = std::make_shared<Connection>();
        QObject::connect(socket, &QIODevice::readyRead, socket,
                         [this, socket, connection] { Read(socket, *connection); });
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, [this, socket] {
            {
                const QMutexLocker lock(&m_shared->mutex);
                --m_shared->open;
            }
            // Deleted later, not here, because the socket is still in the middle of emitting this
            // signal.
            socket->deleteLater();
        });
        // Data may have arrived before readyRead was connected, and no further signal would
        // announce it.
        if (socket->bytesAvailable() > 0) {
            Read(socket, *connection);
        }
    }

    void Read(QSslSocket* socket, Connection& connection) {
        // Reads even after the answer, so that what a client still sends does not pile up; it is
        // then dropped, as a connection serves one request.
        const QByteArray data = socket->readAll();
        if (connection.answered) {
            return;
        }
        connection.head += data;
        // The head may come in several reads, so the search covers everything gathered: "GET /a
        // HT" alone waits, and the rest completes it.
        const qsizetype end = connection.head.indexOf("\r\n\r\n");
        if (end < 0) {
            // A client that sends more than 64 KiB without finishing its head is cut off.
            if (connection.head.size() > kMaxHeadBytes) {
                socket->abort();
            }
            return;
        }
        // Set before answering, so that later data cannot start a second answer on this socket.
        connection.answered = true;
        const Request request = ParseHead(connection.head.left(end));
        const QByteArray path = RoutePath(request.path);
        // Used when no route matches; the request is recorded either way.
        Response response = Response::Status(404, {});
        {
            const QMutexLocker lock(&m_shared->mutex);
            m_shared->requests.push_back(request);
            if (const auto route = m_shared->routes.find(path); route != m_shared->routes.end()) {
                // The response is copied under the lock and sent after its release. Route may
                // replace the entry meanwhile, and SendBody needs the mutex itself.
                response = route->second;
            }
        }
        Respond(socket, path, response);
    }

    void Respond(QSslSocket* socket, const QByteArray& path, const Response& response) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                          Reason(response.status) + "\r\n";
        // The announced length can differ from the real one on purpose: a body of 100 bytes with
        // `contentLength` 200 announces 200 and sends 100. With kNoLength the header is left out,
        // and the end of the connection marks the end of the body.
        if (response.contentLength != Response::kNoLength) {
            const qint64 length = response.contentLength == Response::kBodyLength
                                      ? response.body.size()
                                      : response.contentLength;
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        }
        if (!response.location.isEmpty()) {
            head += "Location: " + response.location + "\r\n";
        }
        head += "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
        socket->write(head);
        if (response.pieceBytes <= 0) {
            SendBody(socket, path, response.body);
            Finish(socket, response.end);
            return;
        }
        // Owned by the socket, so the pieces stop when the connection goes away.
        auto* timer = new QTimer(socket);
        auto offset = std::make_shared<qsizetype>(0);
        QObject::connect(
            timer, &QTimer::timeout, socket, [this, socket, timer, offset, path, response] {
                // With a body of 10 bytes and pieces of 4, three ticks send 4, 4 and 2 bytes; the
                // offset then reaches 12 and ends the run. The first piece goes out one interval
                // after the head. An empty body sends one empty piece and finishes.
                SendBody(socket, path, response.body.mid(*offset, response.pieceBytes));
                *offset += response.pieceBytes;
                if (*offset >= response.body.size()) {
                    timer->stop();
                    Finish(socket, response.end);
                }
            });
        timer->start(response.pieceInterval);
    }

    void SendBody(QSslSocket* socket, const QByteArray& path, const QByteArray& bytes) {
        // write() only queues the bytes, so the count says what was handed to the socket, not what
        // the client has received.
        socket->write(bytes);
        const QMutexLocker lock(&m_shared->mutex);
        m_shared->sent[path] += bytes.size();
    }

    // With any other end the connection is left open until the client leaves or the worker is
    // destroyed, which lets a test watch a client wait.
    static void Finish(QSslSocket* socket, Response::End end) {
        if (end == Response::End::Close) {
            socket->disconnectFromHost(); // once what was written has gone out
        }
    }

    std::shared_ptr<Shared> m_shared;
    QThread m_thread;
    // Has no parent, as an object with one cannot be moved to another thread; the destructor
    // deletes it.
    QObject* m_context = new QObject;
};

HttpsTestServer::HttpsTestServer(Issuer issuer)
    : m_issuer(issuer), m_shared(std::make_shared<Shared>()) {}

// Defined here, where Worker is a complete type and its unique_ptr can delete it.
HttpsTestServer::~HttpsTestServer() = default;

bool HttpsTestServer::Start() {
    // A second call changes nothing: port, certificates and records stay.
    if (m_worker) {
        return true;
    }
    if (!m_shared->folder.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    if (!MakeCertificates()) {
        return false;
    }
    const QString folder = m_shared->folder.path();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> chain =
        QSslCertificate::fromPath(folder + QStringLiteral("/server.pem"));
    QFile keyFile(folder + QStringLiteral("/server.key"));
    if (chain.isEmpty() || !keyFile.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("the server certificate or key cannot be read");
        return false;
    }
    // The algorithm is named because QSslKey does not detect it; it must match the "ec" key that
    // MakeCertificates asks for.
    const QSslKey key(&keyFile, QSsl::Ec);
    if (key.isNull()) {
        m_error = QStringLiteral("the server key cannot be read");
        return false;
    }
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    // The server does not ask its clients for a certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_worker = std::make_unique<Worker>(m_shared);
    m_port = m_worker->Listen(configuration);
    if (m_port == 0) {
        // Without this the next Start would see a worker and report success although nothing
        // listens.
        m_worker.reset();
        m_error = QStringLiteral("cannot listen on 127.0.0.1");
        return false;
    }
    return true;
}

bool HttpsTestServer::MakeCertificates() {
    const QString folder = m_shared->folder.path();
    // Runs one openssl command inside the folder, so the arguments can use bare file names. A
    // program that cannot be started, one that takes over 60 s and one that exits with an error
    // are all reported through `m_error`.
    const auto run = [&](const QStringList& arguments) {
        QProcess openssl;
        openssl.setWorkingDirectory(folder);
        openssl.start(QStringLiteral(TLX27N_OPENSSL), arguments);
        if (!openssl.waitForFinished(kOpensslTimeoutMs) ||
            openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
            m_error = QStringLiteral("openssl %1: %2 %3")
                          .arg(arguments.join(QLatin1Char(' ')), openssl.errorString(),
                               QString::fromLocal8Bit(openssl.readAllStandardError()));
            return false;
        }
        return true;
    };
    // A P-256 key is quick to make, and "-nodes" leaves it unencrypted so that it can be read
    // without a passphrase.
    const QStringList ec = {
        QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // Both authorities carry the same name, so that the other one is refused for its
    // signature, not only for a name the client does not know.
    const auto makeCa = [&](const QString& name) {
        return run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                   QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                               QStringLiteral("-out"), name + QStringLiteral(".pem"),
                               QStringLiteral("-days"), QStringLiteral("2"),
                               QStringLiteral("-subj"), QStringLiteral("/CN=TLX-27N test CA"),
                               QStringLiteral("-addext"),
                               QStringLiteral("basicConstraints=critical,CA:TRUE"),
                               QStringLiteral("-addext"),
                               QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    };
    // Clients compare the host in the URL with the subjectAltName: the IP entry serves Url and the
    // DNS entry LocalhostUrl.
    QFile extensions(folder + QStringLiteral("/server.ext"));
    if (!extensions.open(QIODevice::WriteOnly) ||
        extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                         "basicConstraints=critical,CA:FALSE\n"
                         "keyUsage=critical,digitalSignature\n"
                         "extendedKeyUsage=serverAuth\n") < 0) {
        m_error = QStringLiteral("cannot write the certificate's extensions");
        return false;
    }
    // Closing writes out what QFile still buffers; openssl opens the file by name further down.
    extensions.close();
    // With the other issuer the server's certificate is signed by "other-ca", while Ca() still
    // returns "ca", so a client that trusts only the latter refuses the server.
    const QString signer =
        m_issuer == Issuer::TestCa ? QStringLiteral("ca") : QStringLiteral("other-ca");
    // 64 random bits as 16 hex digits, padded with zeros: 255 would give 0x00000000000000ff. Since
    // the authorities of different servers share one name, a fixed serial would give their
    // certificates the same issuer and serial.
    const QString serial = QStringLiteral("0x%1").arg(QRandomGenerator::global()->generate64(), 16,
                                                      16, QLatin1Char('0'));
    // Each step needs the files of the one before, and && stops at the first failure, whose
    // message is then in `m_error`.
    const bool made =
        makeCa(QStringLiteral("ca")) &&
        (m_issuer == Issuer::TestCa || makeCa(QStringLiteral("other-ca"))) &&
        run(QStringList{QStringLiteral("req")} + ec +
            QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                        QStringLiteral("-out"), QStringLiteral("server.csr"),
                        QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}) &&
        run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
             QStringLiteral("server.csr"), QStringLiteral("-CA"), signer + QStringLiteral(".pem"),
             QStringLiteral("-CAkey"), signer + QStringLiteral(".key"),
             QStringLiteral("-set_serial"), serial, QStringLiteral("-days"), QStringLiteral("2"),
             QStringLiteral("-extfile"), QStringLiteral("server.ext"), QStringLiteral("-out"),
             QStringLiteral("server.pem")});
    if (!made) {
        return false;
    }
    const QList<QSslCertificate> ca = QSslCertificate::fromPath(CaFile());
    if (ca.isEmpty()) {
        m_error = QStringLiteral("the test CA cannot be read");
        return false;
    }
    m_shared->ca = ca.first();
    return true;
}

QString HttpsTestServer::Url(const QString& path) const {
    // The path follows the port directly, so it has to start with "/". It is filled in last, so
    // that a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QString HttpsTestServer::LocalhostUrl(const QString& path) const {
    return QStringLiteral("https://localhost:%1%2").arg(m_port).arg(path);
}

QSslCertificate HttpsTestServer::Ca() const {
    return m_shared->ca;
}

QString HttpsTestServer::CaFile() const {
    return m_shared->folder.path() + QStringLiteral("/ca.pem");
}

// Replaces an earlier route for the same path and may be called while the server runs; answers
// already under way keep their own copy. Give the path without a query, as the lookup drops it.
void HttpsTestServer::Route(const QString& path, Response response) {
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->routes[path.toUtf8()] = std::move(response);
}

// Returns a copy, which the worker cannot change while the test looks through it.
std::vector<HttpsTestServer::Request> HttpsTestServer::Requests() const {
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->requests;
}

int HttpsTestServer::HandshakesBegun() const {
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->handshakes;
}

qint64 HttpsTestServer::BodyBytesSent(const QString& path) const {
    const QMutexLocker lock(&m_shared->mutex);
    // Looks the path up without adding it, so asking about one that was never served gives 0 and
    // leaves no entry.
    const auto sent = m_shared->sent.find(path.toUtf8());
    return sent == m_shared->sent.end() ? 0 : sent->second;
}

int HttpsTestServer::OpenConnections() const {
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->open;
}

// Changes the default TLS configuration of the whole process, so the server must have been started
// first, or its authority is still a null certificate. Connections configured before this keep
// what they had.
TrustTestCa::TrustTestCa(const HttpsTestServer& server)
    : m_previous(QSslConfiguration::defaultConfiguration()) {
    // The default's list is empty while Qt looks up the system's roots on demand, and a list of
    // one's own ends that: the system's are added to the list too.
    QSslConfiguration trusting = m_previous;
    QList<QSslCertificate> authorities = m_previous.caCertificates();
    if (authorities.isEmpty()) {
        authorities = QSslConfiguration::systemCaCertificates();
    }
    authorities.append(server.Ca());
    trusting.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(trusting);
}

// Puts back the configuration saved at construction, so nested objects have to go in reverse
// order, as they do when they are local variables.
TrustTestCa::~TrustTestCa() {
    QSslConfiguration::setDefaultConfiguration(m_previous);
}

} // namespace tlx27n_test
