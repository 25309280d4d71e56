// SPDX-License-Identifier: MIT
#include "platform/Dialogs.h"

#include "platform/ProgramFileFilter.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace platform {

namespace {

QMessageBox::Icon BoxIcon(unsigned type) {
    // The icon sits in the second group of four bits, apart from the button choice in the lowest
    // four.
    switch (type & 0xF0u) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton BoxButton(int answer) {
    return answer == IDOK ? QMessageBox::Ok : QMessageBox::Cancel;
}

// The first filter also lists programs: the file model gets every name ("*") and a proxy keeps
// folders, programs and the names of the filter's own patterns while that filter is selected.
void ListPrograms(QFileDialog& dialog) {
    QStringList filters = dialog.nameFilters();
    if (filters.isEmpty()) {
        return;
    }
    const QString& named = filters.constFirst();
    const qsizetype open = named.lastIndexOf(u'(');
    const qsizetype close = named.lastIndexOf(u')');
    const QStringList patterns =
        open >= 0 && close > open
            ? named.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts)
            : QStringList();
    filters.first() = (open >= 0 ? named.left(open).trimmed() : named) + QStringLiteral(" (*)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);   // a desktop's dialog takes no proxy
    dialog.setOption(QFileDialog::HideNameFilterDetails); // "(*)" would say it lists everything
    dialog.setNameFilters(filters);
    auto* programs = new ProgramFileFilter(patterns, &dialog);
    dialog.setProxyModel(programs);
    const QString programsFilter = filters.constFirst();
    // The signal carries the text shown, without the patterns: ask for the whole filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, programs,
                     [&dialog, programs, programsFilter] {
                         programs->SetActive(dialog.selectedNameFilter() == programsFilter);
                     });
}

} // namespace

// The dialogs live on the heap: when their owner goes while they show, they go with it and
// the answer is Cancel.

int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type,
               const ButtonTexts& buttonTexts) {
    return CallOnUiThread([&] {
        // Every button choice other than MB_OKCANCEL gets a box with OK alone.
        const bool okCancel = (type & 0x0Fu) == MB_OKCANCEL;
        const QPointer<QMessageBox> box = new QMessageBox(
            BoxIcon(type), caption, text,
            okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, owner);
        // Stops Qt from reading markup in the text, which could otherwise change what is shown.
        box->setTextFormat(Qt::PlainText);
        for (const auto& [answer, buttonText] : buttonTexts) {
            // Null when the box lacks that button, such as a Cancel text for a box with OK alone;
            // the text is then ignored.
            if (QAbstractButton* button = box->button(BoxButton(answer))) {
                button->setText(buttonText);
            }
        }
        // Escape on a box with OK alone therefore answers IDOK, not IDCANCEL.
        box->setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
        const int result = box->exec();
        // The owner has already deleted the box, so it must not be touched or deleted again.
        if (box.isNull()) {
            return IDCANCEL;
        }
        delete box.data();
        return result == QMessageBox::Ok ? IDOK : IDCANCEL;
    });
}

QString OpenFileDialog(QWidget* owner, const QString& title, const QString& filter,
                       FirstFilter first) {
    const QPointer<QFileDialog> dialog = new QFileDialog(owner, title, QString(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontResolveSymlinks);
    if (first == FirstFilter::AndPrograms) {
        ListPrograms(*dialog);
    }
    const int result = dialog->exec();
    if (dialog.isNull()) {
        return {};
    }
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    return result == QDialog::Accepted && !chosen.isEmpty() ? chosen.constFirst() : QString();
}

} // namespace platform
