// SPDX-License-Identifier: MIT
#pragma once
// CcontrollerApp: the application object. InitInstance starts the program (version value,
// language, single instance, hidden main frame, the channel that second starts reach the
// program through); the object then holds what the whole
// controller reads (platform::AppBase: the version value, the language, the main window, the
// modal-prompt procedure). Exactly one exists while the program runs; App() reaches it, and
// platform::App() from the layers below the shell.

#include "platform/Application.h"
#include "platform/InstanceLock.h"

#include <QString>
#include <memory>

class EndRequests;
class CMainFrame;
class QWidget;
namespace platform {
class InstanceServer;
}

class CcontrollerApp final : public platform::AppBase {
public:
    CcontrollerApp();
    ~CcontrollerApp() override;

    // True keeps the program running with the main frame; false ends it at once, with
    // ExitCode(): another instance runs. That instance is asked first; where it showed its
    // control window (see CMainFrame::AnswerSecondStart) this start ends quietly with 0, else
    // with message 30025 and 1.
    bool InitInstance();
    int ExitCode() const { return m_exitCode; }

    int MessageBox(QWidget* owner, const QString& text, unsigned type, const QString& caption = {},
                   const platform::ButtonTexts& buttonTexts = {}) override;
    // Afterwards the current folder is the user's documents folder, or the program's folder
    // when there is none.
    bool PromptOpenFile(QString& path, QWidget* owner, const QString& filter,
                        platform::FirstFilter first = platform::FirstFilter::PatternsOnly) override;

    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }
    platform::MainFrameBase* MainWindow() const override;

    // --show: the main frame opens the control window at the first presence report (and
    // clears the flag).
    bool m_bShowAtFirstReport = false;

private:
    std::unique_ptr<QTranslator> m_qtTranslation; // Qt's own texts in the same language
    InstanceLock m_instanceLock;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    std::unique_ptr<EndRequests> m_endRequests;
    std::unique_ptr<platform::InstanceServer> m_instanceServer;
    int m_exitCode = 0;
};

// The application object; it must exist.
CcontrollerApp& App();
