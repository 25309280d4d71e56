// SPDX-License-Identifier: MIT
#include "firmware/FirmwareSource.h"

#include "RegularFile.h"
#include "platform/Log.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace firmware {
namespace {

const QByteArray kAgent = QByteArrayLiteral("MORVANE TLX-27N CONTROLLER");
constexpr std::chrono::milliseconds kStopPoll{100};
// What the network layer may hold for us beyond what was read (bounds the memory a fast
// server can fill between two reads).
constexpr qint64 kReadBufferBytes = 64 * 1024;
constexpr int kMaxRedirects = 10;

SourceResult Failure(const char* source, const QString& why) {
    qCWarning(lcFirmware).noquote() << source << why;
    return {SourceStatus::Failed, {}, why};
}

SourceResult DownloadFailure(const QString& url, const QString& why) {
    return Failure("Firmware download from", url + ": " + why);
}

SourceResult DownloadStopped(const QString& url) {
    qCInfo(lcFirmware).noquote() << "Firmware download from" << url << "stopped on request";
    return {SourceStatus::Stopped, {}, QStringLiteral("stopped on request")};
}

// The proxies of the system's configuration (environment, desktop settings), for this
// manager only.
class SystemProxies final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return systemProxyForQuery(query);
    }
};

// Qt turns a reply that arrived whole with an HTTP error status into an error of its own (404
// into ContentNotFoundError, ...). Such a reply's body is the file the server sent. Any other
// error (connection, TLS, redirect, a body cut short) means the file did not arrive whole.
bool IsWholeStatusReply(const QNetworkReply& reply) {
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        return false;
    }
    switch (reply.error()) {
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

// One download on the calling thread: the reply's signals and three timers drive a local
// event loop until the reply finishes, and the first reason to end it is kept.
class Download {
public:
    Download(const QUrl& url, const std::function<bool()>& stopRequested,
             const SourceLimits& limits)
        : m_url(url), m_stopRequested(stopRequested), m_limits(limits) {}

    SourceResult Run() {
        QNetworkAccessManager manager;
        manager.setProxyFactory(new SystemProxies);
        manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkRequest request(m_url);
        request.setHeader(QNetworkRequest::UserAgentHeader, kAgent);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        request.setMaximumRedirectsAllowed(kMaxRedirects);
        const std::unique_ptr<QNetworkReply> reply(manager.get(request));
        m_reply = reply.get();
        m_reply->setReadBufferSize(kReadBufferBytes);

        QEventLoop loop;
        QTimer poll;
        QTimer stall;
        QTimer overall;
        stall.setSingleShot(true);
        overall.setSingleShot(true);
        const auto heardFrom = [&stall] { stall.start(); };
        QObject::connect(m_reply, &QNetworkReply::encrypted, &loop, heardFrom);
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &loop, [this, heardFrom] {
            heardFrom();
            CheckAnnouncedLength();
        });
        QObject::connect(m_reply, &QNetworkReply::readyRead, &loop, [this, heardFrom] {
            heardFrom();
            Take();
        });
        QObject::connect(m_reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&poll, &QTimer::timeout, &loop, [this] {
            if (m_stopRequested && m_stopRequested()) {
                End(SourceStatus::Stopped, {});
            }
        });
        QObject::connect(&stall, &QTimer::timeout, &loop, [this] {
            End(SourceStatus::Failed,
                QStringLiteral("no data for %1 ms, given up").arg(m_limits.stall.count()));
        });
        QObject::connect(&overall, &QTimer::timeout, &loop, [this] {
            End(SourceStatus::Failed,
                QStringLiteral("not done within %1 ms, given up").arg(m_limits.overall.count()));
        });
        poll.start(kStopPoll);
        stall.start(m_limits.stall);
        overall.start(m_limits.overall);
        if (!m_reply->isFinished()) {
            loop.exec();
        }
        poll.stop();
        stall.stop();
        overall.stop();
        SourceResult result = Outcome();
        m_reply = nullptr;
        return result;
    }

private:
    // Ends the download for a reason of ours, unless one already ended it.
    void End(SourceStatus status, const QString& why) {
        if (m_ended) {
            return;
        }
        m_ended = true;
        m_status = status;
        m_why = why;
        m_reply->abort(); // emits finished, which quits the loop
    }

    void CheckAnnouncedLength() {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_limits.maxBytes) {
            End(SourceStatus::Failed, QStringLiteral("the server announces %1 bytes, more than "
                                                     "an image file can have (%2)")
                                          .arg(length.toLongLong())
                                          .arg(m_limits.maxBytes));
        }
    }

    void Take() {
        if (m_ended) {
            return;
        }
        if (m_bytes.size() + m_reply->bytesAvailable() > m_limits.maxBytes) {
            End(SourceStatus::Failed,
                QStringLiteral("the server sends more than %1 bytes, more than an image file "
                               "can have")
                    .arg(m_limits.maxBytes));
            return;
        }
        m_bytes += m_reply->readAll();
    }

    SourceResult Outcome() {
        if (!m_ended) {
            Take();
        }
        if (m_ended) {
            return m_status == SourceStatus::Stopped ? DownloadStopped(m_url.toString())
                                                     : DownloadFailure(m_url.toString(), m_why);
        }
        if (m_reply->error() != QNetworkReply::NoError && !IsWholeStatusReply(*m_reply)) {
            return DownloadFailure(m_url.toString(), m_reply->errorString());
        }
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        qCInfo(lcFirmware).noquote() << "Firmware download from" << m_url.toString() << "got"
                                     << m_bytes.size() << "bytes with status" << status.toInt();
        return {SourceStatus::Ok, m_bytes, {}};
    }

    const QUrl m_url;
    const std::function<bool()>& m_stopRequested;
    const SourceLimits m_limits;
    QNetworkReply* m_reply = nullptr;
    QByteArray m_bytes;
    bool m_ended = false;
    SourceStatus m_status = SourceStatus::Failed;
    QString m_why;
};

} // namespace

SourceResult DownloadFirmware(const QString& url, const std::function<bool()>& stopRequested,
                              const SourceLimits& limits) {
    // The address is a setting the user types: blanks around it are not part of it.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    // Only https: the image file is protected by nothing but a CRC, so the server must prove
    // who it is and the file must not be changed on the way.
    if (!address.isValid() || address.scheme() != QLatin1String("https") ||
        address.host().isEmpty()) {
        return DownloadFailure(url, QStringLiteral("not an https address; firmware is "
                                                   "downloaded over https only"));
    }
    if (stopRequested && stopRequested()) {
        return DownloadStopped(url);
    }
    return Download(address, stopRequested, limits).Run();
}

SourceResult ReadFirmwareFile(const QString& path, qint64 maxBytes) {
    const tlx27n::FileRead read =
        tlx27n::ReadRegularFile(QFile::encodeName(path).toStdString(),
                                static_cast<std::size_t>(std::max<qint64>(maxBytes, 0)));
    if (!read.Ok()) {
        return Failure("Firmware file", path + QLatin1Char(' ') +
                                            QString::fromStdString(tlx27n::DescribeRefusal(read)));
    }
    return {SourceStatus::Ok,
            QByteArray(reinterpret_cast<const char*>(read.bytes.data()),
                       static_cast<qsizetype>(read.bytes.size())),
            {}};
}

} // namespace firmware
