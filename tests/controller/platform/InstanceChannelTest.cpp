// SPDX-License-Identifier: MIT
// The channel from a second start to the running instance: one question, one answer, on a
// socket beside the instance lock that only its owner may use; questions that are too long and
// peers that say nothing are dropped, and with nobody listening the answer is empty.

#include "platform/InstanceChannel.h"

#include "TestSupport.h"
#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Both the socket path and the lock path are built from this name, so the first test can compare
// their folders. Every server below listens under it too, and each is a local that ends with its
// test.
const QString kName = QStringLiteral("Channel_Test");

// Runs `ask` on a thread of its own while this thread serves the server's events.
template <class Ask> auto WhileServing(Ask ask) {
    // The asking side blocks while the handler needs this thread's event loop, so the two cannot
    // share a thread. The async policy forces a real thread: a deferred call would start only in
    // get(), and wait_for would never report it ready.
    auto answer = std::async(std::launch::async, ask);
    // A zero wait only polls, which leaves the time between polls to the events of the server.
    EXPECT_TRUE(support::WaitUntil(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return answer.get();
}

TEST(InstanceChannel, TheSocketLiesBesideTheLockAndOnlyItsOwnerMayUseIt) {
    // path() drops the file name, so only the two folders are compared here; the name of the
    // socket is checked next.
    EXPECT_EQ(QFileInfo(platform::InstanceSocketPath(kName)).path(),
              QFileInfo(InstanceLock::LockPath(kName)).path());
    EXPECT_TRUE(
        platform::InstanceSocketPath(kName).endsWith(QStringLiteral("/Channel_Test.socket")));

    // A file left where the socket goes (an instance that ended) is replaced.
    QFile stale(platform::InstanceSocketPath(kName));
    // Opening for writing is enough to create an empty regular file at the very path that Listen
    // needs.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    platform::InstanceServer server([](const QByteArray&) { return QByteArray("yes"); });
    ASSERT_TRUE(server.Listen(kName));
    struct stat info {};
    // Looks at what lies at the path now: S_ISSOCK would fail if the regular file from above were
    // still there.
    ASSERT_EQ(::stat(QFile::encodeName(server.SocketPath()).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The mask 077 keeps the bits of group and others. A mode of 0700 gives 0 and passes, while
    // 0755 would leave 055 and fail; the mode is printed in octal for that reason.
    EXPECT_EQ(info.st_mode & 077, 0u) << std::oct << info.st_mode;
}

TEST(InstanceChannel, AQuestionGetsItsAnswer) {
    std::vector<QByteArray> asked;
    platform::InstanceServer server([&](const QByteArray& question) {
        asked.push_back(question);
        // The handler gets the bare word without a line end, or this comparison and the list
        // checked at the end would not match.
        return question == "show" ? QByteArray("shown") : QByteArray("running");
    });
    ASSERT_TRUE(server.Listen(kName));
    // Both questions go to the same server, so it must go on listening after its first answer.
    for (const char* question : {"show", "start"}) {
        SCOPED_TRACE(question);
        const QByteArray answer =
            WhileServing([&] { return platform::AskRunningInstance(kName, question); });
        // The QByteArray makes this a comparison of text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(answer, question == QByteArray("show") ? "shown" : "running");
    }
    EXPECT_EQ(asked, (std::vector<QByteArray>{"show", "start"}));
}

TEST(InstanceChannel, NobodyListeningIsAnEmptyAnswer) {
    // No handler has to run here, so the question can be asked on this thread without
    // WhileServing.
    EXPECT_EQ(platform::AskRunningInstance(QStringLiteral("Nobody_Listens"), "show"), QByteArray());
}

TEST(InstanceChannel, AQuestionTooLongOrNeverEndedGetsNoAnswer) {
    std::atomic<int> asked{0};
    platform::InstanceServer server([&](const QByteArray&) {
        ++asked;
        return QByteArray("shown");
    });
    ASSERT_TRUE(server.Listen(kName));
    // The first two rows exceed the limit by ten bytes, with and without a line end. The third
    // stays far below it and never ends its line, so only the server's time limit can finish it.
    const struct {
        const char* what;
        QByteArray sent;
    } cases[] = {
        {"a line longer than a question", QByteArray(platform::kMaxLine + 10, 'x') + '\n'},
        {"no line end, more than a line", QByteArray(platform::kMaxLine + 10, 'x')},
        {"a few bytes and then silence", QByteArray("sho")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray answer = WhileServing([&] {
            QLocalSocket socket;
            // A plain socket is used because these bytes are not a well-formed question.
            socket.connectToServer(server.SocketPath());
            if (!socket.waitForConnected(5000)) {
                // A text that is not empty makes a failed connection fail the test, where an empty
                // one would pass for a dropped question.
                return QByteArray("not connected");
            }
            socket.write(c.sent);
            // This thread runs no event loop, so the blocking waits are what moves the bytes.
            socket.waitForBytesWritten(5000);
            // The server ends the connection: at once, or when the peer's time is up.
            while (socket.state() == QLocalSocket::ConnectedState) {
                // The wait is also how the socket notices that the other end closed. Running into
                // the second's limit only starts another round.
                socket.waitForReadyRead(1000);
            }
            // Bytes that arrived before the close can still be read after it, so a wrongly sent
            // answer would show up here.
            return socket.readAll();
        });
        EXPECT_EQ(answer, QByteArray());
    }
    EXPECT_EQ(asked, 0);
}

// A process of another user that reaches the socket (here: made reachable on purpose) is
// refused before it is heard.
TEST(InstanceChannel, AProcessOfAnotherUserIsNotHeard) {
    // Only a privileged process may start a peer under another user id.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run a peer as another user";
    }
    // Clearing the groups keeps the peer from inheriting supplementary groups of root. The final
    // "--" ends the options of setpriv, so what follows is the command to run.
    const QStringList asNobody = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups"), QStringLiteral("--")};
    // QTemporaryDir makes a folder that only its owner can enter. The mode set below lets the
    // other user pass through it to the socket.
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/tlx27n-channel-XXXXXX"));
    ASSERT_TRUE(runtime.isValid());
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0755);
    // Kept so that the variable can be put back as soon as Listen has used the temporary folder.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    int asked = 0;
    platform::InstanceServer server([&](const QByteArray&) {
        ++asked;
        return QByteArray("shown");
    });
    // The result is stored and asserted only after the variable is restored, since a failed ASSERT
    // returns at once and would leave the changed folder to later tests.
    const bool listening = server.Listen(kName);
    qputenv("XDG_RUNTIME_DIR", saved);
    ASSERT_TRUE(listening);
    ::chmod(QFile::encodeName(server.SocketPath()).constData(), 0777);

    support::LogCapture log;
    QProcess peer;
    // connect stands outside the try: a peer that cannot reach the socket ends with a traceback
    // and prints no answer line, so it cannot pass for a refused one. A connection closed or reset
    // by the server prints b'' either way.
    peer.start(QStringLiteral("/usr/bin/setpriv"),
               asNobody + QStringList{QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"),
                                      QStringLiteral("import socket,sys\n"
                                                     "s=socket.socket(socket.AF_UNIX)\n"
                                                     "s.connect(sys.argv[1])\n"
                                                     "try: s.sendall(b'show\\n'); data=s.recv(64)\n"
                                                     "except OSError: data=b''\n"
                                                     "print('answer:', data)"),
                                      server.SocketPath()});
    ASSERT_TRUE(peer.waitForStarted()) << "setpriv and python3 are needed";
    // The server runs on this thread, so the wait has to keep serving events; blocking until the
    // process ends would leave the peer without a reaction.
    ASSERT_TRUE(support::WaitUntil([&] { return peer.state() == QProcess::NotRunning; }));
    const QString out = QString::fromUtf8(peer.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("answer: b''")))
        << out.toStdString() << peer.readAllStandardError().toStdString();
    EXPECT_EQ(asked, 0);
    const QStringList warnings = log.Warnings(QStringLiteral("tlx27n.tray"));
    EXPECT_EQ(warnings,
              QStringList{QStringLiteral("refused a connection from a process of another user")})
        << warnings.join(u'\n').toStdString();
}

} // namespace
