// SPDX-License-Identifier: MIT
// The tray program from the build tree as a child of the test, on the offscreen platform, with
// a runtime folder of its own (so that the single-instance lock is the program's alone); the
// folder goes with it, and a program still running is killed.
#pragma once

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <sys/stat.h>

namespace e2e {

class ControllerProcess {
public:
    explicit ControllerProcess(const QStringList& arguments = {})
        : m_runtime(support::TempRoot() + QStringLiteral("/runtime-e2e")) {
        QDir().mkpath(m_runtime);
        ::chmod(QFile::encodeName(m_runtime).constData(), 0700);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(TLX27N_CONTROLLER_PROGRAM), arguments);
    }
    ~ControllerProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
        QDir(m_runtime).removeRecursively();
    }
    ControllerProcess(const ControllerProcess&) = delete;
    ControllerProcess& operator=(const ControllerProcess&) = delete;

    QProcess& Process() { return m_process; }
    bool Running() const { return m_process.state() == QProcess::Running; }
    // SIGTERM, as at the end of a session; true when it ended well.
    bool End() {
        m_process.terminate();
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

private:
    QString m_runtime;
    QProcess m_process;
};

} // namespace e2e
