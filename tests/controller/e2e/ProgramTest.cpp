// The tray program itself (from the build tree, with libVxMicCtl.so beside it) follows a
// simulated unit: it opens the unit, the unit's microphone-mute key mutes the PC's microphone
// on a private PulseAudio server, and the end of the session closes the connection.

#include "PulseTestServer.h"
#include "TestSupport.h"
#include "sim/SimUnit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace sim = tlx27n::sim;
using tlx27n_test::PulseKind;
using tlx27n_test::PulseTestServer;

TEST(Program, FollowsTheUnitAndClosesItAtTheEndOfTheSession) {
    PulseTestServer server;
    ASSERT_TRUE(server.Running()) << server.Error();
    sim::SimUnit unit(qEnvironmentVariable("TLX27N_HID_ROOT").toStdString());

    // A runtime folder of its own, so that the single-instance lock is the program's alone.
    const QString runtime = support::TempRoot() + QStringLiteral("/runtime-e2e");
    ASSERT_TRUE(QDir().mkpath(runtime));
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TLX27N_CONTROLLER_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForStarted());
    // The first presence poll comes 3.1 s after the start; then the unit is opened and its
    // settings are read: the unit sees the status request.
    const auto statusRead = [&] {
        for (const sim::ReceivedReport& report : unit.Take().received) {
            if (report.logical.size() > 3 && report.logical[0] == 3 && report.logical[3] == 1) {
                return true;
            }
        }
        return program.state() == QProcess::NotRunning;
    };
    ASSERT_TRUE(support::WaitUntil(statusRead));
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    EXPECT_EQ(unit.Take().connections, 1);

    unit.PressMicMuteKey();
    EXPECT_TRUE(support::WaitUntil(
        [&] { return server.Muted(PulseKind::Source, PulseTestServer::kUnitSource) == true; }));
    program.terminate(); // SIGTERM, as at the end of a session
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(unit.Take().connections, 0);
    QDir(runtime).removeRecursively();
}

} // namespace
