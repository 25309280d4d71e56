// SPDX-License-Identifier: MIT
// The program itself: it starts on the offscreen platform, holds the single-instance lock
// while it runs, and ends cleanly, releasing the lock, when the session asks it to end; a
// second start reaches the running instance; without a display it says why.

#include "AppFixture.h"
#include "TestSupport.h"
#include "platform/TrayHost.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Whether process pid holds a flock on the file, as the kernel lists its locks.
bool HoldsLock(qint64 pid, const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QString inode = QStringLiteral(":%1").arg(info.st_ino);
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(u' ');
        // "1: FLOCK ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF"
        if (fields.size() >= 6 && fields[1] == QLatin1String("FLOCK") &&
            fields[4] == QString::number(pid) && fields[5].endsWith(inode)) {
            return true;
        }
    }
    return false;
}

TEST(Program, StartsOffscreenHoldsTheLockAndEndsOnRequest) {
    const QString runtime = support::TempRoot() + QStringLiteral("/runtime-program");
    ASSERT_TRUE(QDir().mkpath(runtime));
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString lock = runtime + QStringLiteral("/TLX-27N_Controller.lock");

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TLX27N_CONTROLLER_PROGRAM), QStringList());
    ASSERT_TRUE(program.waitForStarted());
    const bool locked = support::WaitUntil([&] {
        return HoldsLock(program.processId(), lock) || program.state() == QProcess::NotRunning;
    });
    EXPECT_TRUE(locked && program.state() == QProcess::Running)
        << program.readAllStandardError().toStdString();

    const qint64 pid = program.processId();
    program.terminate(); // SIGTERM, as at the end of a session
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(HoldsLock(pid, lock));
    QDir(runtime).removeRecursively();
}

// Without any display: what the command line answers comes before Qt needs one, and a start
// that has nothing to show on ends with a message instead of an abort.
TEST(Program, AnswersItsCommandLineWithoutADisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    const struct {
        QStringList args;
        int exitCode;
        const char* stdoutHas;
        const char* stderrHas;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "--version", nullptr},
        {{QStringLiteral("--version")}, 0, "tlx27n-controller " TLX27N_VERSION, nullptr},
        {{QStringLiteral("--frobnicate")}, 2, nullptr, "Unknown option 'frobnicate'"},
        {{}, 1, nullptr, "no display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TLX27N_CONTROLLER_PROGRAM), c.args);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(out.isEmpty(), c.stdoutHas == nullptr) << out.toStdString();
        EXPECT_EQ(err.isEmpty(), c.stderrHas == nullptr) << err.toStdString();
        if (c.stdoutHas) {
            EXPECT_TRUE(out.contains(QString::fromUtf8(c.stdoutHas))) << out.toStdString();
        }
        if (c.stderrHas) {
            EXPECT_TRUE(err.contains(QString::fromUtf8(c.stderrHas))) << err.toStdString();
        }
    }
}

// Displays that are named but cannot be reached: a message with Qt's reason and 1, no abort.
TEST(Program, SaysSoWhenTheDisplayItIsGivenCannotBeReached) {
    const struct {
        const char* display;
        const char* wayland;
        const char* stderrHas;
    } cases[] = {
        {":65001", nullptr, "cannot connect to the display (DISPLAY=:65001): could not connect"},
        {nullptr, "wayland-nowhere",
         "(WAYLAND_DISPLAY=wayland-nowhere): Failed to create wl_display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stderrHas);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            env.remove(QString::fromLatin1(name));
        }
        if (c.display) {
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        }
        if (c.wayland) {
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.wayland));
        }
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TLX27N_CONTROLLER_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.stderrHas))) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("Reinstalling"))) << err.toStdString();
    }
}

// A second start of the program reaches the instance that runs in this test.
class SecondStartTest : public support::StartedAppTest {};

TEST_F(SecondStartTest, ShowsTheRunningWindowWhereThatIsTheWayToItElseSaysItRuns) {
    const struct {
        bool tray;
        QStringList args;
        int exitCode;
        bool shown;
    } cases[] = {
        {false, {}, 0, true},
        {false, {QStringLiteral("--show")}, 0, true},
        {true, {QStringLiteral("--show")}, 0, true},
        {true, {}, 1, false}, // message 30025, as beside a tray always
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tlx27n.tray.info=true"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "tray " << c.tray << " " << c.args.join(u' ').toStdString());
        m_frame->SetTrayHost(std::make_unique<platform::TrayHost>([tray = c.tray] { return tray; },
                                                                  std::chrono::milliseconds(0)));
        m_dlg->hide();
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(TLX27N_CONTROLLER_PROGRAM), c.args);
        ASSERT_TRUE(second.waitForStarted());
        QString err;
        // This instance answers while the test waits; a refused start shows its message until
        // it is ended.
        ASSERT_TRUE(support::WaitUntil([&] {
            err += QString::fromLocal8Bit(second.readAllStandardError());
            return second.state() == QProcess::NotRunning ||
                   err.contains(QStringLiteral("another instance runs"));
        }));
        if (second.state() != QProcess::NotRunning) {
            second.terminate(); // the message's answer
            ASSERT_TRUE(second.waitForFinished(30000));
        }
        err += QString::fromLocal8Bit(second.readAllStandardError());
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), c.exitCode) << err.toStdString();
        support::DrainPostedEvents();
        EXPECT_EQ(m_dlg->isVisible(), c.shown);
    }
}

} // namespace
