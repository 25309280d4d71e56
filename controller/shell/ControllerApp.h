#pragma once
// CcontrollerApp: the application object. InitInstance starts the program (version value,
// language, single instance, hidden main frame); the object then holds what the whole
// controller reads: the version value, the language, the main window and the modal-prompt
// flag. Exactly one exists while the program runs; App() reaches it.
//
// The modal-prompt procedure: whoever shows a modal dialog or message box raises
// m_bModalPrompt and posts WM_MODAL_PROMPT to the main window (BeginModalPrompt), shows it,
// and lowers the flag again. ModalPrompt() and MessageBox() do all three; a nested prompt
// leaves the flag as the outer one set it.

#include "platform/Dialogs.h"
#include "platform/InstanceLock.h"

#include <QString>
#include <QTranslator>
#include <memory>

class CEndRequests;
class CMainFrame;
class QWidget;

class CcontrollerApp {
public:
    CcontrollerApp();
    ~CcontrollerApp();
    CcontrollerApp(const CcontrollerApp&) = delete;
    CcontrollerApp& operator=(const CcontrollerApp&) = delete;

    // True keeps the program running with the main frame; false ends it at once (another
    // instance runs).
    bool InitInstance();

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
    int MessageBox(QWidget* owner, const QString& text, unsigned type, const QString& caption = {},
                   const platform::ButtonTexts& buttonTexts = {});

    // The open-file dialog within the modal-prompt procedure: path gets the chosen file (empty
    // when cancelled). Afterwards the current folder is the user's documents folder, or the
    // program's folder when there is none. Callable from any thread. True when a file was chosen.
    bool PromptOpenFile(QString& path, QWidget* owner, const QString& filter);

    // The version value as one number, (major << 4) | minor, for comparisons with 0x50, 0x51.
    unsigned OsVersion() const { return (m_dwOsMajor << 4) | m_dwOsMinor; }

    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

    std::unique_ptr<QTranslator> m_hLangResource; // the loaded language; null: built-in English
    unsigned m_dwOsMajor = 0;
    unsigned m_dwOsMinor = 0;
    bool m_bModalPrompt = false; // user-interface thread only
    // --show: the main frame opens the control window at the first presence report (and
    // clears the flag).
    bool m_bShowAtFirstReport = false;

private:
    std::unique_ptr<QTranslator> m_qtTranslation; // Qt's own texts in the same language
    CInstanceLock m_instanceLock;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    std::unique_ptr<CEndRequests> m_endRequests;
};

// The application object; it must exist.
CcontrollerApp& App();
