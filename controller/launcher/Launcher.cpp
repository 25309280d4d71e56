// SPDX-License-Identifier: MIT
#include "launcher/Launcher.h"

#include "launcher/Shortcut.h"
#include "launcher/Start.h"
#include "platform/Application.h"
#include "platform/DataDirs.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/MimeApps.h"
#include "res/Resources.h"

#include <QDir>
#include <optional>

namespace {

// What the unit is told when the go button had nothing to start: function 3 (launch), result 1.
constexpr WPARAM kReportLaunch = 3;
constexpr LPARAM kNothingToLaunch = 1;

constexpr unsigned kManualFileText = 30033;
constexpr unsigned kNoPdfReaderText = 1081;
const QString kPdfType = QStringLiteral("application/pdf");

} // namespace

Launcher::Launcher(LaunchView& view) : m_view(view), m_manualDirs(platform::ProgramDataDirs()) {
    RegisterHandlers();
}

void Launcher::RegisterHandlers() {
    m_view.AddHandler(WM_LAUNCH_CHOICE,
                      [this](WPARAM w, LPARAM l) { return OnLaunchChoice(w, l); });
    m_view.AddHandler(WM_LAUNCH_APPLICATION,
                      [this](WPARAM w, LPARAM l) { return OnLaunchApplication(w, l); });
    m_view.AddHandler(WM_OPEN_MANUAL,
                      [this](WPARAM, LPARAM) -> LRESULT { return LaunchAssigned(kOpenManual); });
}

LRESULT Launcher::OnLaunchChoice(WPARAM choice, LPARAM) {
    switch (choice) {
    case LAUNCH_CHOICE_SELECT:
        m_view.ShowLaunchChoice(kAssignedItem, true); // the new application joins the menu
        break;
    case LAUNCH_CHOICE_ASSIGNED:
        m_view.ShowLaunchChoice(kAssignedItem, false);
        break;
    default:
        if (choice != LAUNCH_CHOICE_SKYPE) {
            qCInfo(lcLauncher) << "launch choice" << choice << "taken as Skype";
        }
        m_view.ShowLaunchChoice(kSkypeItem, false);
        break;
    }
    return 0;
}

LRESULT Launcher::OnLaunchApplication(WPARAM item, LPARAM) {
    return item == static_cast<WPARAM>(kAssignedItem) ? LaunchAssigned(kStartAssigned)
                                                      : m_view.LaunchSkype();
}

int Launcher::LaunchAssigned(int mode) {
    switch (mode) {
    case kStartAssigned:
        return StartAssigned();
    case kOpenManual:
        OpenManual();
        return 0;
    default:
        return 0;
    }
}

bool Launcher::IsSkypePath(const QString& path) const {
    return path == m_strSkypePath;
}

int Launcher::StartAssigned() {
    const QString path = m_view.AssignedPath();
    if (path.isEmpty()) {
        qCInfo(lcLauncher) << "no application is assigned: the unit is told";
        m_view.Window().Post(WM_REPORT_RESULT, kReportLaunch, kNothingToLaunch);
        return 0;
    }
    if (!QDir::isAbsolutePath(path)) {
        // The file dialog gives whole paths; a relative one (a hand-edited profile) would name
        // a file of whatever folder the program happens to be in.
        qCWarning(lcLauncher) << "the assigned application" << path << "is not a whole path";
        return 0;
    }
    // What the path stands for: a desktop entry's program, or the file itself; each step of
    // its symbolic links may be the Skype program.
    QString target = path;
    if (launcher::IsDesktopEntryPath(path) && launcher::ResolveShortcut(path, target) != 0) {
        qCInfo(lcLauncher) << "the desktop entry" << path << "leads to no program";
    }
    m_strSkypePath = m_view.SkypePath();
    if (!m_strSkypePath.isEmpty()) {
        for (const QString& step : launcher::LinkChain(target)) {
            if (IsSkypePath(step)) {
                qCInfo(lcLauncher) << path << "is the Skype program";
                return m_view.LaunchSkype();
            }
        }
    }
    // The result of the start is in the log; the user is shown nothing.
    if (launcher::IsDesktopEntryPath(path)) {
        launcher::StartEntry(platform::DesktopEntry::Read(path));
    } else if (launcher::IsOtherCaseDesktopEntryPath(path)) {
        launcher::OpenDocument(path);
    } else {
        launcher::StartFile(path);
    }
    return 0;
}

void Launcher::OpenManual() {
    const QString name = res::String(kManualFileText);
    const QString manual = platform::FindDataFile(name, m_manualDirs);
    if (manual.isEmpty()) {
        qCWarning(lcLauncher) << "the user's manual" << name << "is in none of" << m_manualDirs;
        return;
    }
    const std::optional<platform::DesktopEntry> reader =
        platform::MimeApps().DefaultApplication(kPdfType);
    if (!reader) {
        qCInfo(lcLauncher) << "no application opens" << kPdfType << "files";
        platform::App().MessageBox(m_view.PromptOwner(), res::String(kNoPdfReaderText),
                                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!launcher::StartEntry(*reader, {manual})) {
        launcher::OpenDocument(manual); // the desktop may still know a way
    }
}
