// SPDX-License-Identifier: MIT
#include "softphone/SoftphoneLink.h"

#include "softphone/CallsLog.h"

#include <QHostInfo>
#include <QLocalSocket>
#include <QTcpSocket>
#include <QTimer>

namespace softphone {

SoftphoneLink::SoftphoneLink(QObject* parent) : QObject(parent) {}

SoftphoneLink::~SoftphoneLink() {
    // Drops the socket while the members its handlers use still exist; as a child object it would
    // otherwise be deleted only after they are gone.
    Close();
}

void SoftphoneLink::Open(const SoftphoneAddress& address) {
    Close();
    // Close() has just bumped the counter, so this number belongs to this attempt alone. A further
    // Open() or Close() before the timer fires changes it, and the callback then does nothing.
    const quint64 attempt = m_attempt;
    QTimer::singleShot(0, this, [this, attempt, address] {
        if (attempt == m_attempt)
            Begin(address);
    });
}

void SoftphoneLink::Close() {
    ++m_attempt;
    if (m_lookupId >= 0) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    m_candidates.clear();
    Drop();
}

bool SoftphoneLink::Write(const QByteArray& bytes) {
    if (!m_open)
        return false;
    // While m_open is true exactly one of the two sockets exists. A failed write returns -1, which
    // never equals the size.
    const qint64 written = m_tcp ? m_tcp->write(bytes) : m_local->write(bytes);
    return written == bytes.size();
}

void SoftphoneLink::Begin(const SoftphoneAddress& address) {
    m_lastError.clear();
    if (address.kind == SoftphoneAddress::Kind::Unix) {
        AttachLocal(address.path);
        return;
    }
    m_port = address.port;
    QHostAddress literal;
    // Literals skip the lookup and become the only candidate.
    if (literal.setAddress(address.host)) {
        m_candidates = {literal};
        TryNextAddress();
        return;
    }
    const bool remoteAllowed = address.remoteAllowed;
    const quint64 attempt = m_attempt;
    m_lookupId = QHostInfo::lookupHost(
        address.host, this,
        [this, attempt, remoteAllowed, host = address.host](const QHostInfo& info) {
            // Guards against a result that belongs to an attempt already closed or replaced; it
            // must not touch m_lookupId, which may by now belong to a newer lookup.
            if (attempt != m_attempt)
                return;
            m_lookupId = -1;
            QList<QHostAddress> usable;
            // The check is made on the resolved addresses, so a "localhost" that also maps to an
            // outside address is still reached only through loopback.
            for (const QHostAddress& found : info.addresses())
                if (remoteAllowed || IsLoopbackAddress(found))
                    usable.append(found);
            QString error;
            if (info.error() != QHostInfo::NoError)
                error = QStringLiteral("cannot resolve %1: %2").arg(host, info.errorString());
            else if (usable.isEmpty())
                error = QStringLiteral("%1 resolves to no loopback address").arg(host);
            Resolved(usable, error);
        });
}

void SoftphoneLink::Resolved(const QList<QHostAddress>& addresses, const QString& error) {
    if (!error.isEmpty()) {
        Failed(error);
        return;
    }
    m_candidates = addresses;
    TryNextAddress();
}

void SoftphoneLink::TryNextAddress() {
    Drop();
    if (m_candidates.isEmpty()) {
        // When several addresses fail, the reason given is that of the last one tried.
        Failed(m_lastError.isEmpty() ? QStringLiteral("no address to connect to") : m_lastError);
        return;
    }
    // Each try removes its address from the list, so the chain of errorOccurred and
    // TryNextAddress() comes to an end.
    const QHostAddress next = m_candidates.takeFirst();
    // The handlers are connected before connectToHost(), so no early signal is missed.
    AttachTcp();
    qCDebug(lcCalls) << "connecting to" << next.toString() << "port" << m_port;
    m_tcp->connectToHost(next, m_port);
}

void SoftphoneLink::AttachTcp() {
    m_tcp = new QTcpSocket(this);
    connect(m_tcp, &QTcpSocket::connected, this, &SoftphoneLink::Connected);
    connect(m_tcp, &QTcpSocket::readyRead, this, [this] { emit received(m_tcp->readAll()); });
    connect(m_tcp, &QTcpSocket::errorOccurred, this, [this] {
        // An error on an open connection ends it; before that it only rules out this address.
        if (m_open) {
            Failed(m_tcp->errorString());
            return;
        }
        // Has to be read first, since TryNextAddress() drops the socket and clears m_tcp.
        m_lastError = m_tcp->errorString();
        TryNextAddress();
    });
    // An error and a disconnect can both follow from one break. Drop() detaches the socket on the
    // first, so closed() is emitted once.
    connect(m_tcp, &QTcpSocket::disconnected, this,
            [this] { Failed(QStringLiteral("the softphone closed the connection")); });
}

void SoftphoneLink::AttachLocal(const QString& path) {
    m_local = new QLocalSocket(this);
    connect(m_local, &QLocalSocket::connected, this, &SoftphoneLink::Connected);
    connect(m_local, &QLocalSocket::readyRead, this, [this] { emit received(m_local->readAll()); });
    // A socket path has no further candidates, so an error ends the attempt at once.
    connect(m_local, &QLocalSocket::errorOccurred, this,
            [this] { Failed(m_local->errorString()); });
    connect(m_local, &QLocalSocket::disconnected, this,
            [this] { Failed(QStringLiteral("the softphone closed the connection")); });
    qCDebug(lcCalls) << "connecting to the socket" << path;
    m_local->connectToServer(path);
}

void SoftphoneLink::Connected() {
    m_open = true;
    m_candidates.clear();
    emit opened();
}

void SoftphoneLink::Failed(const QString& reason) {
    ++m_attempt;
    // Comes before the signal, so a slot on closed() sees IsOpen() false and may call Open()
    // again.
    Drop();
    emit closed(reason);
}

void SoftphoneLink::Drop() {
    m_open = false;
    // The socket may be the one whose signal runs right now: detach it and let the event loop
    // delete it.
    if (m_tcp) {
        // Must precede abort(), which can emit disconnected() at once and would lead back into
        // Failed().
        m_tcp->disconnect(this);
        m_tcp->abort();
        m_tcp->deleteLater();
        m_tcp = nullptr;
    }
    if (m_local) {
        m_local->disconnect(this);
        m_local->abort();
        m_local->deleteLater();
        m_local = nullptr;
    }
}

} // namespace softphone
