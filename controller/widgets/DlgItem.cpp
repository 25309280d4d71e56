// SPDX-License-Identifier: MIT
#include "DlgItem.h"

#include "CxStaticLabel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace widgets {

namespace {
// Gives any widget a numeric control id, kept as a dynamic property, and one way to read and write
// its text whatever its class. GetDlgItem finds a child by the id that SetDlgCtrlID stored.
// SetWindowText and GetWindowText test the same classes, so a branch added to one has to be added
// to the other.
constexpr const char* kIdProperty = "tlx27nDlgCtrlId";
} // namespace

void SetDlgCtrlID(QWidget* control, int id) {
    control->setProperty(kIdProperty, id);
}

// A widget that was never given an id has no such property, and the invalid QVariant converts to
// 0.
int GetDlgCtrlID(const QWidget* control) {
    return control->property(kIdProperty).toInt();
}

QWidget* GetDlgItem(const QWidget* dialog, int id) {
    // Widgets without an id report 0, so a search for it would return an unrelated child.
    if (id == 0) {
        return nullptr;
    }
    // Grandchildren are not searched, and among children with the same id the first in the list
    // wins.
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (GetDlgCtrlID(child) == id) {
            return child;
        }
    }
    return nullptr;
}

void SetWindowText(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<CxStaticLabel*>(control)) {
        label->SetWindowText(text);
    } else if (auto* qlabel = qobject_cast<QLabel*>(control)) {
        qlabel->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else {
        // Any other class keeps the text as its accessible name, where GetWindowText looks for it.
        control->setAccessibleName(text);
    }
}

QString GetWindowText(const QWidget* control) {
    if (const auto* label = qobject_cast<const CxStaticLabel*>(control)) {
        return label->GetWindowText();
    }
    if (const auto* qlabel = qobject_cast<const QLabel*>(control)) {
        return qlabel->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    return control->accessibleName();
}

} // namespace widgets
