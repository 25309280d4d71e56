// SPDX-License-Identifier: MIT
#pragma once
// CAboutDlg: the about box (template 130): the controller's name and version, the maker's
// notice and the support link. A plain dialog with the desktop's own look, created once by
// the control window without being shown, then shown and hidden any number of times; OK,
// Enter and Esc hide it.

#include "widgets/CxHyperLinkStatic.h"

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 130;
    static constexpr int IDC_SUPPORT_LINK = 1080;

    // The box has no parent and no controls until Create.
    CAboutDlg();
    ~CAboutDlg() override;

    // Makes the box's controls from its template, as a window owned by `parent`, hidden.
    // Nothing happens the second time. False when the template is missing.
    bool Create(QWidget* parent);
    bool IsCreated() const { return m_created; }

    CxHyperLinkStatic m_link; // the support link (control 1080)

private:
    bool m_created = false;
};
