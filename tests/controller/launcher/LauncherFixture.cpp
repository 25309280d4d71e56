// SPDX-License-Identifier: MIT
#include "LauncherFixture.h"

#include "launcher/Launcher.h"
#include "platform/Messages.h"
#include "platform/Profile.h"

namespace lt {

// Drives the launcher as the go button does and collects what it causes. Assign stores a path and
// lists it in the Home panel's menu, GoWithAssigned sends the launch message and delivers what was
// posted, and GoWith joins both with a spy on the shell. Recorder and Recorded let a real script
// run and read back how it was started.
void LauncherTest::SetUp() {
    support::StartedAppTest::SetUp();
    // A fatal failure in the base class only ends its own SetUp, so it has to be checked before
    // the members are used.
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_NE(m_fake, nullptr);
    // The tests say where the unit is; the watcher would report no unit.
    m_frame->Send(WM_PRESENCE_WATCH, 0);
    support::DrainPostedEvents();
    m_fake->actions.clear();
    m_spy.Clear();
}

void LauncherTest::TearDown() {
    // Keeps this test's path from being the assigned application of the next one.
    platform::WriteProfileString(QStringLiteral("AssignPath"), QString());
    support::StartedAppTest::TearDown();
}

CmccPanelMain& LauncherTest::Home() const {
    auto* home = static_cast<CmccPanelMain*>(m_dlg->Panels().GetPanel(PANEL_HOME));
    EXPECT_NE(home, nullptr);
    return *home;
}

void LauncherTest::Assign(const QString& path) const {
    platform::WriteProfileString(QStringLiteral("AssignPath"), path);
    Home().FillLaunchMenu(true);
}

LRESULT LauncherTest::GoWithAssigned() {
    m_spy.Clear();
    const LRESULT result = m_dlg->Send(WM_LAUNCH_APPLICATION, Launcher::kAssignedItem);
    support::DrainPostedEvents();
    return result;
}

LauncherTest::Outcome LauncherTest::GoWith(const QString& path) {
    Assign(path);
    m_fake->actions.clear();
    const platform::ShellSpy shell;
    Outcome outcome;
    outcome.result = GoWithAssigned();
    outcome.shell = shell.Requests();
    outcome.client = m_fake->actions;
    return outcome;
}

QString LauncherTest::Recorder(const QString& relative, const QString& out) const {
    // Shell builtins only (the PATH is the test's); written whole, then moved into place.
    const QByteArray quotedOut = "'" + QFile::encodeName(out) + "'";
    const QString path = m_folder.Write(
        relative, "#!/bin/sh\n"
                  "{ printf '%s\\n' \"$PWD\" \"$0\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; "
                  "done; } > " +
                      quotedOut + ".part\n/bin/mv " + quotedOut + ".part " + quotedOut + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList LauncherTest::Recorded(const QString& out) {
    // Waiting for the name is enough, as a recorder moves the finished file there.
    if (!support::WaitUntil([&] { return QFileInfo::exists(out); })) {
        return {};
    }
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Drops the empty piece after the last line break; an empty argument still shows, as "[]".
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace lt
