// SPDX-License-Identifier: MIT
#include "firmware/CSettingsDlg.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "widgets/DlgItem.h"
#include "widgets/TemplateDialog.h"

#include <QLineEdit>
#include <QPushButton>

// Lets the user edit one address, with m_strAddress as the value shared with the opener and the
// edit as its working copy. The first show fills the edit from the member, and OK copies the text
// back and closes only if its length is accepted. Cancel closes without copying anything.
CSettingsDlg::CSettingsDlg(QWidget* owner) : QDialog(owner) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    widgets::CreateTemplateControls(this, *res::layout::FindDialog(IDD));
    m_address = qobject_cast<QLineEdit*>(widgets::GetDlgItem(this, IDC_ADDRESS));
    const auto button = [this](int id) {
        return qobject_cast<QPushButton*>(widgets::GetDlgItem(this, id));
    };
    connect(button(IDC_DEFAULT), &QPushButton::clicked, this, &CSettingsDlg::OnDefault);
    connect(button(IDOK), &QPushButton::clicked, this, &CSettingsDlg::accept);
    connect(button(IDCANCEL), &QPushButton::clicked, this, &QDialog::reject);
}

void CSettingsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The opener sets m_strAddress after construction, so the edit is filled at the first show.
    // The flag keeps later shows from overwriting what the user typed.
    if (!std::exchange(m_initialised, true)) {
        UpdateData(false);
        m_address->setFocus();
    }
}

// Changes the member at once, even if Cancel follows, which is why the opener takes m_strAddress
// only after Accepted.
void CSettingsDlg::OnDefault() {
    m_strAddress = QString::fromLatin1(kDefaultFirmwareUrl);
    UpdateData(false);
}

bool CSettingsDlg::UpdateData(bool save) {
    if (!save) {
        m_address->setText(m_strAddress);
        m_address->setCursorPosition(0); // the address shown from its start
        return true;
    }
    const QString text = m_address->text();
    // A text of 256 characters passes and one of 257 is refused, with m_strAddress left as it was.
    if (text.size() > kMaxAddressLength) {
        platform::App().MessageBox(
            this,
            res::Translate(QT_TRANSLATE_NOOP("TLX27N", "Enter no more than %1 characters."))
                .arg(kMaxAddressLength),
            MB_OK | MB_ICONWARNING);
        m_address->setFocus();
        return false;
    }
    m_strAddress = text;
    return true;
}

void CSettingsDlg::accept() {
    if (UpdateData(true)) {
        QDialog::accept();
    }
}
