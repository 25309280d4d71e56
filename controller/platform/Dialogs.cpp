#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

namespace {

QMessageBox::Icon BoxIcon(unsigned type) {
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

} // namespace

int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type,
               const ButtonTexts& buttonTexts) {
    return CallOnUiThread([&] {
        const bool okCancel = (type & 0x0Fu) == MB_OKCANCEL;
        QMessageBox box(BoxIcon(type), caption, text,
                        okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, owner);
        box.setTextFormat(Qt::PlainText);
        for (const auto& [answer, buttonText] : buttonTexts) {
            if (QAbstractButton* button = box.button(BoxButton(answer))) {
                button->setText(buttonText);
            }
        }
        box.setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
    });
}

QString OpenFileDialog(QWidget* owner, const QString& title, const QString& filter) {
    QFileDialog dialog(owner, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace platform
