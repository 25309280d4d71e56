#pragma once
// CcontrollerDlg: the control window, the controller's working centre. Created hidden by the
// main frame and shown on request.
//
// This is its first form: a hidden message window with the members that the main frame reads,
// so that the frame's relays and commands already reach it. It holds no tabs, panels or device
// connection yet, and it handles no message yet.

#include "widgets/CxDialog.h"

class CcontrollerDlg : public CxDialog {
    Q_OBJECT
public:
    // owner: the main frame; the window stays a top-level window of its own.
    explicit CcontrollerDlg(QWidget* owner);
    ~CcontrollerDlg() override;

    // EnableControls on every panel (none yet).
    void EnableAllPanels(bool enable);

    bool m_bUpdatingFirmware = false; // the firmware update dialog is open
    int m_nSkypeStatus = -1;          // the last Skype attachment status
    int m_nWindowWidth = 0;           // the fixed size, known once the panels are laid out
    int m_nWindowHeight = 0;
};
