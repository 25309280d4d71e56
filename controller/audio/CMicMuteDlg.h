// SPDX-License-Identifier: MIT
// CMicMuteDlg: the modal warning that the unit's microphone is still muted (template 129), with
// the check box "Don't show this message again.". OK (button or Enter) stores the check box in
// the owner's show setting; Cancel (Esc or the close box) leaves the setting as it was.
#pragma once

#include <QDialog>

class QCheckBox;

class CMicMuteDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 129;
    static constexpr int IDC_DONT_SHOW_AGAIN = 1056; // the check box
    static constexpr int IDC_WARNING_ICON = 1057;

    // showWarnMsg: the owner's setting that OK changes; it must outlive the dialog.
    CMicMuteDlg(QWidget* owner, bool& showWarnMsg);

    void accept() override;
    void reject() override;

    bool m_bDontShowAgain = false; // the check box's value, as last exchanged

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Data exchange: save = from the check box into m_bDontShowAgain, else the other way.
    void UpdateData(bool save);

    bool& m_showWarnMsg;
    QCheckBox* m_dontShowAgain = nullptr;
    bool m_initialised = false;
};
