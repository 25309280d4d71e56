// SPDX-License-Identifier: MIT
#include "window/AboutDlg.h"

#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "widgets/DlgItem.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

// Create passes the current window flags on to setParent, so the hint removed here stays removed.
CAboutDlg::CAboutDlg() {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

CAboutDlg::~CAboutDlg() = default;

// The order matters: the controls are placed first and may widen the box, then OK is centred in
// the final width, and only then is the size fixed. A missing template returns before anything is
// changed, so the call can be repeated.
bool CAboutDlg::Create(QWidget* parent) {
    using res::layout::Kind;
    if (m_created) {
        return true;
    }
    const res::layout::Dialog* layout = res::layout::FindDialog(IDD);
    if (layout == nullptr) {
        return false;
    }
    // setParent without flags would turn the dialog into a child drawn inside the parent;
    // Qt::Dialog keeps it a window of its own.
    setParent(parent, windowFlags() | Qt::Dialog);
    hide();
    setWindowTitle(res::Translate(layout->caption));
    const QSize base = res::layout::DialogBaseUnits(fontMetrics());
    const auto pixels = [base](int x, int y, int width, int height) {
        return res::layout::DialogUnitsToPixels(QRect(x, y, width, height), base);
    };
    QSize size = pixels(0, 0, layout->width, layout->height).size();

    for (const res::layout::Control& c : layout->controls) {
        const QRect rect = pixels(c.x, c.y, c.width, c.height);
        QWidget* control = nullptr;
        switch (c.kind) {
        case Kind::Icon: {
            auto* icon = new QLabel(this);
            icon->setPixmap(res::Icon(c.picture).pixmap(rect.size()));
            control = icon;
            break;
        }
        case Kind::Hyperlink:
            // The link is a member, not a heap object. It is destroyed before the QDialog base and
            // leaves the child list then, so Qt does not delete it a second time.
            m_link.setParent(this);
            control = &m_link;
            break;
        case Kind::DefaultButton: {
            auto* button = new QPushButton(res::Translate(c.text), this);
            button->setDefault(true);
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
            control = button;
            break;
        }
        default:
            control = new QLabel(c.text ? res::Translate(c.text) : QString(), this);
            break;
        }
        control->setGeometry(rect);
        // A text wider than its place (a translation, a wider typeface) widens its line and,
        // keeping the template's left margin on the right, the box.
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
            const int width = label->fontMetrics().horizontalAdvance(label->text()) + 2;
            if (width > rect.width()) {
                label->resize(width, rect.height());
                // With a label at x 40 that needs 200 pixels and a margin of 18, the box becomes
                // at least 258 wide. The maximum keeps the widest demand of all labels so far.
                size.setWidth(std::max(size.width(), rect.x() + width + pixels(12, 0, 0, 0).x()));
            }
        }
        if (c.id != res::layout::kNoId) {
            widgets::SetDlgCtrlID(control, c.id);
        }
    }
    // OK stays in the middle of the box.
    if (QWidget* ok = widgets::GetDlgItem(this, 1)) {
        // Found by the id set in the loop. In a box 258 wide, an OK button of 76 moves to x 91;
        // its height in the box stays.
        ok->move((size.width() - ok->width()) / 2, ok->y());
    }
    setFixedSize(size);
    m_created = true;
    return true;
}
