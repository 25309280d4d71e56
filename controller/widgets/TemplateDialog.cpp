// SPDX-License-Identifier: MIT
#include "widgets/TemplateDialog.h"

#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "widgets/DlgItem.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace widgets {

namespace {

using res::layout::Kind;

// Passing the dialog as the Qt parent gives it ownership of the new control, so
// CreateTemplateControls only has to place it and set its id. RichText and ProgressBar start
// without the template text.
QWidget* MakeControl(QWidget* dialog, const res::layout::Control& c) {
    const QString text = TemplateText(c.text);
    switch (c.kind) {
    case Kind::Static: {
        auto* label = new QLabel(text, dialog);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case Kind::PushButton:
    case Kind::DefaultButton: {
        auto* button = new QPushButton(text, dialog);
        // Enter in the dialog presses the default button, so the two kinds differ only in this
        // flag.
        button->setDefault(c.kind == Kind::DefaultButton);
        return button;
    }
    case Kind::RadioButton:
        return new QRadioButton(text, dialog);
    case Kind::GroupBox:
        return new QGroupBox(text, dialog);
    case Kind::Edit:
        return new QLineEdit(text, dialog);
    case Kind::StatusEdit: {
        auto* edit = new QPlainTextEdit(text, dialog);
        edit->setReadOnly(true);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        return edit;
    }
    case Kind::RichText: {
        auto* view = new QTextEdit(dialog);
        view->setReadOnly(true);
        // Limits only what a user inserts; code can still load formatted text with setHtml.
        view->setAcceptRichText(false);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return view;
    }
    case Kind::ProgressBar: {
        auto* bar = new QProgressBar(dialog);
        bar->setRange(0, 100);
        bar->setTextVisible(false);
        return bar;
    }
    default:
        return nullptr;
    }
}

} // namespace

QString WithLineBreaks(QString text) {
    // Only the pair is replaced: "a\r\nb" becomes "a\nb", while a lone "\r" stays.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString TemplateText(const char* text) {
    return text != nullptr ? WithLineBreaks(res::Translate(text)) : QString();
}

void CreateTemplateControls(QWidget* dialog, const res::layout::Dialog& layout) {
    // Every rectangle below is scaled by this one font measure, so the dialog's font must be set
    // before the call; a later font change rescales nothing.
    const QSize base = res::layout::DialogBaseUnits(dialog->fontMetrics());
    dialog->setWindowTitle(TemplateText(layout.caption));
    dialog->setFixedSize(
        res::layout::DialogUnitsToPixels(QRect(0, 0, layout.width, layout.height), base).size());
    for (const res::layout::Control& c : layout.controls) {
        QWidget* control = MakeControl(dialog, c);
        if (control == nullptr) {
            // A kind that MakeControl leaves out gets no id either, so GetDlgItem finds nothing
            // for it.
            continue;
        }
        control->setGeometry(
            res::layout::DialogUnitsToPixels(QRect(c.x, c.y, c.width, c.height), base));
        if (c.id != res::layout::kNoId) {
            SetDlgCtrlID(control, c.id);
        }
    }
    // A group box is drawn under the controls placed inside it.
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        // Siblings stack in creation order, so a group box made after its contents would cover
        // them and take their clicks. Lowering waits until all controls exist.
        group->lower();
    }
}

} // namespace widgets
