// SPDX-License-Identifier: MIT
#include "CMicMuteDlg.h"

#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "widgets/DlgItem.h"
#include "widgets/TemplateDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

using res::layout::Kind;
using widgets::TemplateText;

} // namespace

// Builds the warning from a dialog template and carries the check box's value back to the owner's
// setting. The constructor turns each control of the template into a widget, and showEvent fills
// the check box when the dialog first appears. Both accept and reject read the box back through
// UpdateData before the base class ends the dialog, but accept alone writes through m_showWarnMsg.
// The box and the setting have opposite senses: a ticked box stores false. UpdateData uses
// m_dontShowAgain without a test, so the template must contain a check box.
CMicMuteDlg::CMicMuteDlg(QWidget* owner, bool& showWarnMsg)
    : QDialog(owner), m_showWarnMsg(showWarnMsg) {
    const res::layout::Dialog* layout = res::layout::FindDialog(IDD);
    const QSize base = res::layout::DialogBaseUnits(fontMetrics());
    setWindowTitle(TemplateText(layout->caption));
    setFixedSize(
        res::layout::DialogUnitsToPixels(QRect(0, 0, layout->width, layout->height), base).size());
    // The warning stays above other windows and holds the program until it is answered.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    for (const res::layout::Control& c : layout->controls) {
        QWidget* control = nullptr;
        switch (c.kind) {
        case Kind::Icon: {
            auto* icon = new QLabel(this);
            icon->setAlignment(Qt::AlignCenter);
            const QRect box =
                res::layout::DialogUnitsToPixels(QRect(0, 0, c.width, c.height), base);
            // The pixmap is square, so the shorter side of the box decides its size: a box of 40
            // by 36 pixels asks for a 36 pixel icon.
            icon->setPixmap(style()
                                ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                                .pixmap(std::min(box.width(), box.height())));
            control = icon;
            break;
        }
        case Kind::CheckBox:
            control = m_dontShowAgain = new QCheckBox(TemplateText(c.text), this);
            break;
        case Kind::DefaultButton: {
            auto* button = new QPushButton(TemplateText(c.text), this);
            button->setDefault(true);
            connect(button, &QPushButton::clicked, this, &CMicMuteDlg::accept);
            control = button;
            break;
        }
        default: {
            auto* label = new QLabel(TemplateText(c.text), this);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            control = label;
            break;
        }
        }
        control->setGeometry(
            res::layout::DialogUnitsToPixels(QRect(c.x, c.y, c.width, c.height), base));
        // The id is what lets showEvent find a control again through GetDlgItem; controls without
        // one cannot be looked up that way.
        if (c.id != res::layout::kNoId)
            widgets::SetDlgCtrlID(control, c.id);
    }
}

void CMicMuteDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog that is hidden and shown again gets another show event; without this test
    // UpdateData(false) would overwrite a tick the user has made since.
    if (m_initialised)
        return;
    m_initialised = true;
    UpdateData(false);
    if (QWidget* ok = widgets::GetDlgItem(this, 1))
        ok->setFocus(); // the default control
    raise();
    activateWindow();
}

void CMicMuteDlg::UpdateData(bool save) {
    if (save)
        m_bDontShowAgain = m_dontShowAgain->isChecked();
    else
        m_dontShowAgain->setChecked(m_bDontShowAgain);
}

void CMicMuteDlg::accept() {
    UpdateData(true);
    m_showWarnMsg = !m_bDontShowAgain;
    QDialog::accept();
}

void CMicMuteDlg::reject() {
    UpdateData(true); // taken, but the setting stays as it was
    QDialog::reject();
}
