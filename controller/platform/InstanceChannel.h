// SPDX-License-Identifier: MIT
#pragma once
// The channel from a second start of the program to the instance that runs: a local socket
// beside the single-instance lock (<runtime dir>/<name>.socket, the folder of InstanceLock),
// that only its owner may connect to. The running instance listens (InstanceServer); a second
// start asks it one question (AskRunningInstance) and reads one answer. Each side checks that
// the other runs as the same user (SO_PEERCRED) before it says anything.
//
// A question and an answer are one short line each (at most kMaxLine bytes without the line
// end); anything longer, or a peer that says nothing for kPeerTimeout, ends the connection.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

inline constexpr qsizetype kMaxLine = 64;
inline constexpr std::chrono::milliseconds kPeerTimeout{5000};

QString InstanceSocketPath(const QString& name);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    // The answer to a question (without line ends).
    using Answer = std::function<QByteArray(const QByteArray& question)>;

    explicit InstanceServer(Answer answer);
    ~InstanceServer() override;

    // Listens on the socket of `name`, replacing a socket left by an instance that ended (the
    // caller holds the instance lock, so no other instance listens there). False, with a line
    // in the log, when it cannot.
    bool Listen(const QString& name);
    QString SocketPath() const;

private:
    void Accept();
    void Serve(QLocalSocket* peer);

    Answer m_answer;
    QLocalServer* m_server;
};

// Asks the instance that listens on the socket of `name`; the answer without its line end, or
// an empty one when no instance of this user answered within `wait`.
QByteArray AskRunningInstance(const QString& name, const QByteArray& question,
                              std::chrono::milliseconds wait = kPeerTimeout);

} // namespace platform
