// SPDX-License-Identifier: MIT
#pragma once
// The launcher's tests run on a started application (main frame, control window with its real
// panels and its launcher, a spy on every message) with a fake call client, in desktop folders
// and a PATH of their own: the data and config folders of the system are empty folders of the
// test, so nothing installed on the machine answers for an application.

#include "AppFixture.h"
#include "DesktopFiles.h"
#include "FakeSkype.h"
#include "calls/CallClient.h"
#include "panels/CmccPanelMain.h"
#include "platform/Shell.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace lt {

class LauncherTest : public support::StartedAppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CmccPanelMain& Home() const;
    // The application the Home panel's file dialog would have assigned (its "AssignPath"),
    // listed in its menu; the launch item stays as it was.
    void Assign(const QString& path) const;
    // The go button's request with the assigned application, as the main frame relays it; the
    // handler's result, once what it posted has been delivered.
    LRESULT GoWithAssigned();
    // What the go button did with this path assigned: its result, what was started or opened
    // (the shell's requests) and what the call client was asked.
    struct Outcome {
        LRESULT result = 0;
        std::vector<platform::ShellRequest> shell;
        QStringList client;
    };
    Outcome GoWith(const QString& path);

    // A program that records how it was started into `out` once it runs: its working folder,
    // its own path ($0), then each argument in brackets, one a line.
    QString Recorder(const QString& relative, const QString& out) const;
    // The lines a recorder wrote, once it has (empty when it never did).
    static QStringList Recorded(const QString& out);

    // The Skype program, installed on the PATH.
    QString InstallSkype() const { return m_folder.Program(QStringLiteral("bin/skypeforlinux")); }

    const desktopfiles::Folder m_folder;
    const desktopfiles::ScopedEnv m_path{"PATH", m_folder.Path(QStringLiteral("bin"))};
    const desktopfiles::ScopedEnv m_dataHome{"XDG_DATA_HOME",
                                             m_folder.Path(QStringLiteral("data"))};
    const desktopfiles::ScopedEnv m_dataDirs{"XDG_DATA_DIRS", m_folder.Path(QStringLiteral("sys"))};
    const desktopfiles::ScopedEnv m_configDirs{"XDG_CONFIG_DIRS",
                                               m_folder.Path(QStringLiteral("etc"))};
    skype_test::FakeSkype* m_fake = nullptr; // the window's client, made with the window
    calls::CallClientReplacement m_maker{[this]() -> std::unique_ptr<skype_test::Skype> {
        auto fake = std::make_unique<skype_test::FakeSkype>();
        m_fake = fake.get();
        return fake;
    }};
};

} // namespace lt
