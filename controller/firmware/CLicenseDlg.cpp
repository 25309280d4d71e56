// SPDX-License-Identifier: MIT
#include "firmware/CLicenseDlg.h"

#include "platform/Dialogs.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "widgets/DlgItem.h"
#include "widgets/TemplateDialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// The agreement's type size in points.
constexpr qreal kAgreementPointSize = 11.0;

} // namespace

// The template's controls have to exist before OnInitDialog runs, because it looks them up by id
// and uses the pointers without a null check.
CLicenseDlg::CLicenseDlg(QWidget* owner) : QDialog(owner) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    widgets::CreateTemplateControls(this, *res::layout::FindDialog(IDD));
    OnInitDialog();
}

void CLicenseDlg::OnInitDialog() {
    auto* ok = qobject_cast<QAbstractButton*>(widgets::GetDlgItem(this, IDOK));
    auto* accept = qobject_cast<QRadioButton*>(widgets::GetDlgItem(this, IDC_ACCEPT));
    auto* decline = qobject_cast<QRadioButton*>(widgets::GetDlgItem(this, IDC_DECLINE));
    auto* cancel = qobject_cast<QAbstractButton*>(widgets::GetDlgItem(this, IDCANCEL));
    // The starting state is set by hand before the signal below is connected. From then on the
    // accept button's toggled value is passed straight to OK, so choosing accept enables it and
    // leaving accept disables it again.
    decline->setChecked(true);
    ok->setEnabled(false);
    connect(accept, &QRadioButton::toggled, ok, &QWidget::setEnabled);
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    ShowAgreement();
}

void CLicenseDlg::ShowAgreement() {
    auto* view = qobject_cast<QTextEdit*>(widgets::GetDlgItem(this, IDC_AGREEMENT));
    QFont font = view->font();
    // font() gives a copy, so the new size takes effect only through the setFont call that
    // follows.
    font.setPointSizeF(kAgreementPointSize);
    view->setFont(font);
    // Plain text: nothing in a translation is read as markup. An empty text still lets the
    // user accept.
    view->setPlainText(res::LicenceText());
    // Puts the cursor at the start so that the view shows the agreement from its first line.
    view->moveCursor(QTextCursor::Start);
}
