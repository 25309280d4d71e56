// SPDX-License-Identifier: MIT
// One connection to the softphone's control port, over TCP or a Unix socket, on Qt's
// asynchronous sockets: nothing here waits. Open() only starts an attempt; opened() or closed()
// follow from the event loop, never from inside Open().
//
// A host name is resolved first, and its addresses are tried in turn; unless the address
// allows remote hosts, only the loopback addresses among them are used.
#pragma once

#include "softphone/SoftphoneAddress.h"

#include <QHostAddress>
#include <QList>
#include <QObject>

class QLocalSocket;
class QTcpSocket;

namespace softphone {

class SoftphoneLink : public QObject {
    Q_OBJECT

public:
    explicit SoftphoneLink(QObject* parent = nullptr);
    ~SoftphoneLink() override;

    // Starts an attempt; a connection or an attempt in progress is dropped first, silently.
    void Open(const SoftphoneAddress& address);
    // Drops the connection or the attempt at once; no signal follows.
    void Close();
    bool IsOpen() const { return m_open; }
    // Queues bytes for sending; false when not open or the socket refuses them.
    bool Write(const QByteArray& bytes);

signals:
    void opened();
    void received(const QByteArray& bytes);
    // The attempt failed, or the open connection ended; the reason is for the log.
    void closed(const QString& reason);

private:
    void Begin(const SoftphoneAddress& address);
    void Resolved(const QList<QHostAddress>& addresses, const QString& error);
    void TryNextAddress();
    void AttachTcp();
    void AttachLocal(const QString& path);
    void Connected();
    void Failed(const QString& reason);
    void Drop();

    QTcpSocket* m_tcp = nullptr;
    QLocalSocket* m_local = nullptr;
    QList<QHostAddress> m_candidates;
    quint16 m_port = 0;
    QString m_lastError;
    int m_lookupId = -1;
    quint64 m_attempt = 0; // bumped by every Open() and Close(): stale callbacks do nothing
    bool m_open = false;
};

} // namespace softphone
