// SPDX-License-Identifier: MIT
#include "platform/InstanceChannel.h"

#include "platform/InstanceLock.h"
#include "platform/Log.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Whether the process at the other end of a connected local socket runs as this user.
bool SameUser(qintptr descriptor) {
    // The kernel fills this in for the socket's other end, so the peer cannot choose the uid it
    // reports. A bad descriptor or a failed query counts as another user.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (descriptor < 0 ||
        ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
        return false;
    }
    return peer.uid == ::geteuid();
}

// One line, once it is there in whole; empty while it is not. `tooLong` when more than a line
// came without its end.
QByteArray TakeLine(QLocalSocket& socket, bool& tooLong) {
    tooLong = false;
    if (socket.canReadLine()) {
        // The two extra bytes leave room for a line end such as "\r\n" after 64 bytes of text. If
        // no newline is among the bytes read, the line is too long.
        const QByteArray line = socket.readLine(kMaxLine + 2);
        tooLong = !line.endsWith('\n');
        // A blank line comes out empty, which both callers take as no line yet.
        return line.trimmed();
    }
    // Without a newline, 64 waiting bytes may still become a line, but 65 cannot.
    tooLong = socket.bytesAvailable() > kMaxLine;
    return {};
}

// abort() closes at once and discards unsent data. Deletion is deferred because this can run
// inside one of the peer's own signals.
void Drop(QLocalSocket* peer) {
    peer->abort();
    peer->deleteLater();
}

} // namespace

QString InstanceSocketPath(const QString& name) {
    return QFileInfo(InstanceLock::LockPath(name)).path() + u'/' + name + QStringLiteral(".socket");
}

InstanceServer::InstanceServer(Answer answer)
    : m_answer(std::move(answer)), m_server(new QLocalServer(this)) {
    // Must be set before listen(), which creates the socket with these access rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::Listen(const QString& name) {
    const QString path = InstanceSocketPath(name);
    // A socket file left behind would make listen() fail because the address is in use.
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) {
        qCWarning(lcTray).noquote() << QStringLiteral("a second start cannot reach this "
                                                      "instance: cannot listen on %1: %2")
                                           .arg(path, m_server->errorString());
        return false;
    }
    return true;
}

QString InstanceServer::SocketPath() const {
    return m_server->fullServerName();
}

void InstanceServer::Accept() {
    // Takes every connection that is waiting, until none is left.
    while (QLocalSocket* peer = m_server->nextPendingConnection()) {
        Serve(peer);
    }
}

void InstanceServer::Serve(QLocalSocket* peer) {
    if (!SameUser(peer->socketDescriptor())) {
        qCWarning(lcTray) << "refused a connection from a process of another user";
        Drop(peer);
        return;
    }
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    // The time runs from the accept and is not extended by data that arrives. With peer as context
    // the timer lapses when the peer is deleted first.
    QTimer::singleShot(kPeerTimeout, peer, [peer] { Drop(peer); });
    // Runs at each arrival of data and does nothing until a whole line is there, so a question may
    // come in pieces.
    const auto answer = [this, peer] {
        bool tooLong = false;
        const QByteArray question = TakeLine(*peer, tooLong);
        if (tooLong) {
            qCWarning(lcTray) << "dropped a second start's request that is too long";
            Drop(peer);
        } else if (!question.isEmpty()) {
            peer->write(m_answer(question) + '\n');
            peer->disconnectFromServer(); // once the answer is written
        }
    };
    connect(peer, &QLocalSocket::readyRead, peer, answer);
    answer(); // the question may have come with the connection
}

QByteArray AskRunningInstance(const QString& name, const QByteArray& question,
                              std::chrono::milliseconds wait) {
    // One deadline covers all the steps: with 5000 ms, a connect that takes 1200 leaves 3800 for
    // writing and reading together.
    const QDeadlineTimer deadline(wait);
    const auto left = [&deadline] { return static_cast<int>(deadline.remainingTime()); };
    QLocalSocket socket;
    socket.connectToServer(InstanceSocketPath(name));
    if (!socket.waitForConnected(left())) {
        return {};
    }
    // Checked before the question is written, so that another user's process does not get to see
    // it.
    if (!SameUser(socket.socketDescriptor())) {
        qCWarning(lcTray) << "the instance socket belongs to another user; it is not used";
        return {};
    }
    socket.write(question + '\n');
    if (!socket.waitForBytesWritten(left())) {
        return {};
    }
    // Looks at what has already arrived before it waits, then again after each new piece.
    for (;;) {
        bool tooLong = false;
        const QByteArray line = TakeLine(socket, tooLong);
        if (!line.isEmpty() || tooLong) {
            return tooLong ? QByteArray() : line;
        }
        // False on a timeout and also when the server closes, which it does right after its
        // answer.
        if (!socket.waitForReadyRead(left())) {
            bool lastTooLong = false;
            return TakeLine(socket, lastTooLong); // what came with the end, if anything
        }
    }
}

} // namespace platform
