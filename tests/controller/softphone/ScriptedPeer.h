// SPDX-License-Identifier: MIT
// A scripted stand-in for baresip's control port: it listens on a free loopback port (or a
// Unix socket in a folder of its own), keeps one connection at a time as baresip does (a new
// one replaces the old), records every command it receives and sends whatever the test says,
// well-formed or not.
#pragma once

#include "softphone/Netstring.h"

#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

namespace softphone_test {

class ScriptedPeer : public QObject {
public:
    enum class Kind { Tcp, Unix };

    explicit ScriptedPeer(Kind kind = Kind::Tcp);
    ~ScriptedPeer() override;

    // The address setting that reaches it: "127.0.0.1:<port>" or the socket path.
    QString Address() const;
    quint16 Port() const { return m_port; }

    // Listens (again, on the same port or path).
    bool Listen();
    // Stops listening and drops the connection: the softphone is gone.
    void Shut();
    // Drops the connection only; the client may connect again.
    void Drop();
    // Each connection accepted is closed at once (another client taking the port over).
    void SetRefuseConnections(bool refuse) { m_refuse = refuse; }

    bool HasConnection() const;
    int Connections() const { return m_connections; }
    // The commands received, in order (the JSON objects as sent).
    const QList<QJsonObject>& Commands() const { return m_commands; }

    void SendRaw(const QByteArray& bytes);
    void SendMessage(const QJsonObject& message);
    void SendEvent(const QString& type, const QString& id, const QString& direction = {},
                   const QString& param = {});
    // Answers a received command with its own token (or another one).
    void Answer(const QJsonObject& command, bool ok, const QString& data = {},
                const QString& token = {});

private:
    void Accept(QIODevice* connection);
    void Read();

    Kind m_kind;
    QTcpServer m_tcpServer;
    QLocalServer m_localServer;
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    QPointer<QIODevice> m_connection;
    softphone::NetstringReader m_reader;
    QList<QJsonObject> m_commands;
    int m_connections = 0;
    bool m_refuse = false;
};

} // namespace softphone_test
