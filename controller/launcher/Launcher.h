// SPDX-License-Identifier: MIT
#pragma once
// Launcher: the control window's go button and help button. The control window owns one (made
// after the call bridge) and is its view (LaunchView.h); it registers its handlers there:
// - WM_LAUNCH_CHOICE (the Home panel's choice 30041 Skype, 30042 a newly assigned application,
//   30043 the assigned application): the panel's launch item becomes 0 or 2, and after 30042
//   its menu is built again;
// - WM_LAUNCH_APPLICATION (the go button, wParam the launch item): 2 starts the assigned
//   application (LaunchAssigned(1)), any other item makes Skype available (the call bridge's
//   LaunchSkype); -1 when the Skype start reported a failure, else 0;
// - WM_OPEN_MANUAL (the Product panel's help button): the user's manual (LaunchAssigned(2)).
//
// The assigned application: nothing assigned tells the unit (WM_REPORT_RESULT with function 3
// and result 1) and starts nothing. A desktop entry (a name ending in ".desktop") stands for its
// program (ResolveShortcut), a symbolic link for the files it leads to; when one of them is the
// Skype program, Skype is made available as the go button's Skype item does, never started a
// second time. Otherwise a desktop entry runs its whole command, a program starts, and anything
// else (a document, a ".DESKTOP" name) goes to the desktop's opener. Nothing runs through a
// shell; a start that fails shows nothing and leaves a line in the log.
//
// The user's manual (string 30033, "TLX-27N_en.pdf") is looked for beside the program, then in
// its data folder. Without a file nothing is shown (a line in the log); without an application
// for PDF files in the desktop's associations (mimeapps.list, the installed entries'
// MimeType) message 1081 says a reader is needed; else that reader starts with the manual.

#include "launcher/LaunchView.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>

class Launcher {
public:
    // The Home panel's launch items (menu positions), also WM_LAUNCH_APPLICATION's wParam: the
    // assigned application; Skype, as every other item of the go button is.
    static constexpr int kAssignedItem = 2;
    static constexpr int kSkypeItem = 0;
    // LaunchAssigned's modes.
    static constexpr int kStartAssigned = 1;
    static constexpr int kOpenManual = 2;

    explicit Launcher(LaunchView& view);
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Mode 1 starts the assigned application, mode 2 opens the user's manual, any other mode
    // does nothing. -1 when a Skype start reported a failure, else 0.
    int LaunchAssigned(int mode);
    // Whether the path is the Skype program's, as it was found at the last launch (an empty
    // path is never asked).
    bool IsSkypePath(const QString& path) const;

    // The folders the user's manual is looked for in, in order (the program's data folders).
    const QStringList& ManualDirs() const { return m_manualDirs; }
    void SetManualDirs(QStringList dirs) { m_manualDirs = std::move(dirs); }

private:
    void RegisterHandlers();
    LRESULT OnLaunchChoice(WPARAM choice, LPARAM);
    LRESULT OnLaunchApplication(WPARAM item, LPARAM);
    int StartAssigned();
    void OpenManual();

    LaunchView& m_view;
    QString m_strSkypePath;
    QStringList m_manualDirs;
};
