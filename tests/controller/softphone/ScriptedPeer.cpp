// SPDX-License-Identifier: MIT
#include "ScriptedPeer.h"

#include <QJsonDocument>

namespace softphone_test {

// Plays the softphone's side of the control connection over TCP or a Unix socket. Both servers
// hand new connections to Accept, but Listen opens only the one that fits the kind. Accept keeps
// the connection and routes its incoming bytes to Read, which records each complete frame as a
// command. Whatever is sent goes out through SendRaw on that same connection.
ScriptedPeer::ScriptedPeer(Kind kind) : m_kind(kind) {
    QObject::connect(&m_tcpServer, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so they are taken until none is
        // left.
        while (QTcpSocket* connection = m_tcpServer.nextPendingConnection())
            Accept(connection);
    });
    QObject::connect(&m_localServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connection = m_localServer.nextPendingConnection())
            Accept(connection);
    });
    Listen();
}

ScriptedPeer::~ScriptedPeer() {
    Shut();
}

QString ScriptedPeer::Address() const {
    if (m_kind == Kind::Unix)
        return m_dir.filePath(QStringLiteral("ctrl.sock"));
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool ScriptedPeer::Listen() {
    if (m_kind == Kind::Unix) {
        // A socket file left from earlier would make listen fail because the address is in use.
        QLocalServer::removeServer(Address());
        return m_localServer.listen(Address());
    }
    if (!m_tcpServer.listen(QHostAddress::LocalHost, m_port))
        return false;
    // The port starts as 0, which lets the system choose a free one. Keeping the chosen number
    // makes a later Listen take the same port, so Address stays valid after Shut.
    m_port = m_tcpServer.serverPort();
    return true;
}

void ScriptedPeer::Shut() {
    m_tcpServer.close();
    m_localServer.close();
    // Closing a server only stops new connections. One already accepted stays open until it is
    // dropped.
    Drop();
}

void ScriptedPeer::Drop() {
    if (m_connection) {
        m_connection->close();
        m_connection->deleteLater();
    }
    m_connection = nullptr;
}

bool ScriptedPeer::HasConnection() const {
    // With no connection both casts give null, and the result is false.
    if (const auto* tcp = qobject_cast<const QTcpSocket*>(m_connection.data()))
        return tcp->state() == QAbstractSocket::ConnectedState;
    if (const auto* local = qobject_cast<const QLocalSocket*>(m_connection.data()))
        return local->state() == QLocalSocket::ConnectedState;
    return false;
}

void ScriptedPeer::Accept(QIODevice* connection) {
    // Counted before the refusal, so refused attempts are included in Connections.
    ++m_connections;
    if (m_refuse) {
        connection->close();
        connection->deleteLater();
        return;
    }
    Drop();
    m_connection = connection;
    // Bytes of a frame left unfinished on the old connection would otherwise be joined to the
    // first bytes of the new one.
    m_reader.Reset();
    QObject::connect(connection, &QIODevice::readyRead, this, &ScriptedPeer::Read);
}

void ScriptedPeer::Read() {
    m_reader.Append(m_connection->readAll());
    QByteArray payload;
    // A payload that is not a JSON object is recorded as an empty object, so there is still one
    // entry per frame.
    while (m_reader.Next(payload) == softphone::NetstringReader::Status::Frame)
        m_commands.append(QJsonDocument::fromJson(payload).object());
}

void ScriptedPeer::SendRaw(const QByteArray& bytes) {
    if (m_connection)
        m_connection->write(bytes);
}

void ScriptedPeer::SendMessage(const QJsonObject& message) {
    SendRaw(softphone::EncodeNetstring(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void ScriptedPeer::SendEvent(const QString& type, const QString& id, const QString& direction,
                             const QString& param) {
    QJsonObject event{{"event", true},
                      {"type", type},
                      {"class", "call"},
                      {"accountaor", "sip:near@127.0.0.1:5070"},
                      {"peeruri", "sip:far@127.0.0.1:5080"},
                      {"id", id},
                      {"param", param}};
    if (!direction.isEmpty())
        event.insert("direction", direction);
    SendMessage(event);
}

void ScriptedPeer::Answer(const QJsonObject& command, bool ok, const QString& data,
                          const QString& token) {
    SendMessage({{"response", true},
                 {"ok", ok},
                 {"data", data},
                 {"token", token.isEmpty() ? command.value("token").toString() : token}});
}

} // namespace softphone_test
