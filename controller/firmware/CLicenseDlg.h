// SPDX-License-Identifier: MIT
#pragma once
// CLicenseDlg: the firmware licence agreement (template 127), shown before the firmware update
// dialog opens. The agreement is plain text from the program's resources, in the program's
// language; "Don't accept the license agreement" is selected at the start and OK is enabled
// only while "Accept all terms of the license agreement" is. exec() gives QDialog::Accepted
// when the user accepted and pressed OK; Cancel, Esc and the close box give Rejected.

#include <QDialog>

class CLicenseDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 127;
    static constexpr int IDC_AGREEMENT = 1051; // the agreement text
    static constexpr int IDC_ACCEPT = 1052;
    static constexpr int IDC_DECLINE = 1053;

    explicit CLicenseDlg(QWidget* owner);

private:
    void OnInitDialog();
    void ShowAgreement();
};
