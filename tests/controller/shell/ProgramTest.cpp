// The program itself: it starts on the offscreen platform, holds the single-instance lock
// while it runs, and ends cleanly, releasing the lock, when the session asks it to end.

#include "TestSupport.h"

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

} // namespace
