// SPDX-License-Identifier: MIT
#pragma once
// The application object and the main frame as every layer of the controller sees them.
//
// AppBase holds what the whole controller reads: the version value and the language read at
// start, the modal-prompt flag, the modal-prompt procedure with the message boxes and the
// open-file dialog shown within it, and the main window that panels and workers post to. The
// shell's CcontrollerApp is the one application object; platform::App() reaches it from any
// layer.
//
// The modal-prompt procedure: whoever shows a modal dialog or message box raises m_bModalPrompt
// and posts WM_MODAL_PROMPT to the main window (BeginModalPrompt), shows it, and lowers the flag
// again. ModalPrompt() and MessageBox() do all three; a nested prompt leaves the flag as the
// outer one set it.

#include "platform/Dialogs.h"
#include "platform/MsgWnd.h"

#include <QString>
#include <QTranslator>
#include <memory>

class QWidget;

namespace platform {

// The hidden main frame as the layers below the shell see it: the window they post to.
class MainFrameBase : public MsgWnd {
public:
    bool m_bFirstShow = false; // the control window has not been shown yet
};

class AppBase {
public:
    AppBase();
    virtual ~AppBase();
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;

    // The main window, null before it is made and after it ended.
    virtual MainFrameBase* MainWindow() const = 0;

    // Callable from any thread (the flag is the user-interface thread's).
    void BeginModalPrompt();

    // User-interface thread only.
    template <class Show> auto ModalPrompt(Show&& show) {
        const bool outer = m_bModalPrompt;
        BeginModalPrompt();
        auto result = show();
        m_bModalPrompt = outer;
        return result;
    }

    // A message box within the modal-prompt procedure; callable from any thread (the box shows
    // on the user-interface thread). An empty caption is the program's name.
    virtual int MessageBox(QWidget* owner, const QString& text, unsigned type,
                           const QString& caption = {}, const ButtonTexts& buttonTexts = {}) = 0;

    // The open-file dialog within the modal-prompt procedure: path gets the chosen file (empty
    // when cancelled). Callable from any thread. True when a file was chosen.
    virtual bool PromptOpenFile(QString& path, QWidget* owner, const QString& filter,
                                FirstFilter first = FirstFilter::PatternsOnly) = 0;

    // The version value as one number, (major << 4) | minor, for comparisons with 0x50, 0x51.
    unsigned OsVersion() const { return (m_dwOsMajor << 4) | m_dwOsMinor; }

    std::unique_ptr<QTranslator> m_pLangResource; // the loaded language; null: built-in English
    unsigned m_dwOsMajor = 0;
    unsigned m_dwOsMinor = 0;
    bool m_bModalPrompt = false; // user-interface thread only
};

// The application object; it must exist.
AppBase& App();

} // namespace platform
