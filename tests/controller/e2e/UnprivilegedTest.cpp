// SPDX-License-Identifier: MIT
// The program run by a user who may not open the unit's node (no udev rule yet), against a
// simulated unit: the tray tip and the message say so and name the udev rule.

#include "TestSupport.h"
#include "sim/SimUnit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace sim = tlx27n::sim;

constexpr uid_t kNobody = 65534;

const QStringList kAsNobody = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                               QStringLiteral("--clear-groups"), QStringLiteral("--")};

// A folder the unprivileged user owns, private to it.
bool MakeOwnedDir(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    return QDir().mkpath(path) && ::chown(name.constData(), kNobody, kNobody) == 0 &&
           ::chmod(name.constData(), 0700) == 0;
}

TEST(Unprivileged, AUnitThisUserMayNotOpenIsToldWithTheUdevRule) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run the program as another user";
    }
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/setpriv"),
                kAsNobody + QStringList{QStringLiteral(TLX27N_CONTROLLER_PROGRAM),
                                        QStringLiteral("--version")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        GTEST_SKIP() << "cannot run the program as an unprivileged user here";
    }

    // Everything the user reads lies below a folder others may enter; the unit's node, a
    // socket made by root, is not the user's to connect to.
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/tlx27n-nobody-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    ::chmod(QFile::encodeName(base.path()).constData(), 0755);
    sim::SimUnit unit((base.path() + QStringLiteral("/hid")).toStdString());
    ASSERT_EQ(::chmod(unit.NodePath().c_str(), 0600), 0);
    const QString home = base.path() + QStringLiteral("/home");
    for (const QString& dir :
         {home, home + QStringLiteral("/config"), home + QStringLiteral("/runtime")}) {
        ASSERT_TRUE(MakeOwnedDir(dir));
    }

    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("TLX27N_HID_ROOT"), base.path() + QStringLiteral("/hid"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("tlx27n.tray.info=true\ntlx27n.device.info=true"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral("/usr/bin/setpriv"),
                  kAsNobody + QStringList{QStringLiteral(TLX27N_CONTROLLER_PROGRAM)});
    ASSERT_TRUE(program.waitForStarted());

    const QString node = QString::fromStdString(unit.NodePath().string());
    QString err;
    // The first presence poll comes 3.1 s after the start; the message then waits for the user.
    const bool told = support::WaitUntil([&] {
        program.waitForReadyRead(100);
        err += QString::fromLocal8Bit(program.readAllStandardError());
        return program.state() == QProcess::NotRunning ||
               (err.contains(QStringLiteral("tray tip:")) &&
                err.contains(QStringLiteral("message:")));
    });
    EXPECT_TRUE(told) << err.toStdString();
    ASSERT_EQ(program.state(), QProcess::Running) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("tray tip: TLX-27N is connected, but this user may "
                                            "not open it: see the udev rule 70-tlx27n.rules.")))
        << err.toStdString();
    // The message names the node, the rule and the commands that install it; the warning the
    // node and the rule.
    const QString message = err.mid(err.indexOf(QStringLiteral("message:")));
    for (const QString& part :
         {node, QStringLiteral("70-tlx27n.rules"), QStringLiteral("sudo install -m 644 "),
          QStringLiteral("sudo udevadm control --reload-rules")}) {
        EXPECT_TRUE(message.contains(part)) << part.toStdString() << " in " << err.toStdString();
    }
    EXPECT_TRUE(err.contains(QStringLiteral("cannot be used: no permission to open its node "
                                            "(the udev rule 70-tlx27n.rules is missing) (") +
                             node + u')'))
        << err.toStdString();
    // Nothing was opened.
    EXPECT_EQ(unit.Take().connections, 0);

    program.terminate(); // also answers the message
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
}

} // namespace
