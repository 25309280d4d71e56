// SPDX-License-Identifier: MIT
#include "UpdateDriver.h"

#include "firmware/CFirmUpdateDlg.h"
#include "firmware/CLicenseDlg.h"
#include "widgets/DlgItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace ft {

namespace {

// Answers the update's dialogs from a 10 ms timer that keeps firing inside their modal loops. On a
// tick, Step finds the active modal window and passes it by type to OnLicence, OnUpdateDialog or
// OnBox, or fills in the file dialog itself. What a dialog shows goes into m_seen before it is
// answered from m_script. m_handled holds the last window answered, so a tick that comes before
// the queued answer takes effect does not answer it twice; the update dialog is left out of this
// and looked at again on later ticks.
template <class T> T* Item(QWidget* dialog, int id) {
    return qobject_cast<T*>(widgets::GetDlgItem(dialog, id));
}

} // namespace

UpdateDriver::UpdateDriver(UpdateScript script) : m_script(std::move(script)) {
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &UpdateDriver::Step);
    m_timer.start();
}

// The dialogs are held in QPointers, which turn null when a dialog is destroyed, not when it is
// hidden. They are null before the first dialog shows as well, so the flags are needed to tell
// "not yet begun" from "over".
bool UpdateDriver::Ended() const {
    return (m_licenceDeclined && m_licence.isNull()) ||
           (m_seen.updateShown && m_update.isNull() && m_licence.isNull());
}

// The button is also the context object: if it is destroyed first, Qt drops the queued click. The
// cast is unchecked, so callers must pass a QAbstractButton.
void UpdateDriver::Click(QWidget* button) {
    // Queued, so that a modal loop it opens does not run inside this timer's slot.
    QMetaObject::invokeMethod(
        button, [button] { static_cast<QAbstractButton*>(button)->click(); }, Qt::QueuedConnection);
}

void UpdateDriver::Step() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == m_handled) {
        if (m_update && modal == m_update) {
            OnUpdateDialog(m_update); // its state changes while it stays the modal window
        }
        return;
    }
    if (qobject_cast<CLicenseDlg*>(modal) != nullptr) {
        OnLicence(modal);
    } else if (auto* update = qobject_cast<CFirmUpdateDlg*>(modal)) {
        OnUpdateDialog(update);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        OnBox(box);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        // Set before the hook runs, because a hook may turn the event loop itself while this
        // dialog is still the modal window.
        m_handled = files;
        m_seen.fileDialogShown = true;
        if (m_script.inFileDialog) {
            m_script.inFileDialog();
        }
        if (m_script.file.isEmpty()) {
            QMetaObject::invokeMethod(files, &QDialog::reject, Qt::QueuedConnection);
        } else {
            // Typed as a user types a path: the dialog's own selection follows its folder's
            // listing, which it reads in the background.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setText(m_script.file);
            }
            static_cast<QDialog*>(files)->accept(); // public in QDialog
            // An accept that is refused leaves the dialog open. Rejecting it ends its modal loop,
            // so the test fails here instead of waiting for its time limit.
            if (files->isVisible()) {
                ADD_FAILURE() << "the file dialog did not take " << m_script.file.toStdString();
                files->reject();
            }
        }
    }
}

void UpdateDriver::OnLicence(QWidget* licence) {
    m_handled = licence;
    m_licence = licence;
    m_licenceSeen = true;
    m_seen.licenceOkEnabledAtStart = Item<QWidget>(licence, IDOK)->isEnabled();
    m_seen.licenceDeclineCheckedAtStart =
        Item<QRadioButton>(licence, CLicenseDlg::IDC_DECLINE)->isChecked();
    // The radio button is clicked at once and OK through the queue, so the choice is made by the
    // time OK is pressed; click() on a disabled button does nothing.
    if (m_script.acceptLicence) {
        Item<QRadioButton>(licence, CLicenseDlg::IDC_ACCEPT)->click();
        Click(Item<QWidget>(licence, IDOK));
    } else {
        m_licenceDeclined = true;
        Click(Item<QWidget>(licence, IDCANCEL));
    }
}

void UpdateDriver::OnUpdateDialog(CFirmUpdateDlg* dialog) {
    if (!m_seen.updateShown) {
        m_seen.updateShown = true;
        m_update = dialog;
        m_seen.versionLineAtStart = Item<QLabel>(dialog, CFirmUpdateDlg::IDC_VERSION)->text();
        m_seen.statusAtStart = dialog->m_strStatus;
        // Connected before Start is clicked, so values that come and go between two ticks are
        // recorded too.
        connect(Item<QProgressBar>(dialog, CFirmUpdateDlg::IDC_PROGRESS),
                &QProgressBar::valueChanged, this,
                [this](int value) { m_seen.progress.push_back(value); });
    }
    if (!m_started) {
        m_started = true;
        if (m_script.localFile) {
            Item<QRadioButton>(dialog, CFirmUpdateDlg::IDC_SOURCE_FILE)->click();
        }
        Click(Item<QWidget>(dialog, CFirmUpdateDlg::IDC_START));
        // The click is still queued, so the dialog's state is first examined on a later tick.
        return;
    }
    if (dialog->m_nState == CFirmUpdateDlg::STATE_FINISHED) {
        if (!m_seen.finished) {
            m_seen.finished = true;
            m_seen.status = dialog->m_strStatus;
            m_seen.versionLine = Item<QLabel>(dialog, CFirmUpdateDlg::IDC_VERSION)->text();
            auto* start = Item<QAbstractButton>(dialog, CFirmUpdateDlg::IDC_START);
            m_seen.startText = start->text();
            m_seen.startEnabled = start->isEnabled();
        }
        // The Start button also closes a finished dialog. m_closed keeps later ticks from clicking
        // it again while the dialog goes away.
        if (m_script.closeAtEnd && !m_closed) {
            m_closed = true;
            Click(Item<QWidget>(dialog, CFirmUpdateDlg::IDC_START));
        }
        return;
    }
    // back() needs at least one value, hence the empty check first. A last value of 1 makes only
    // whileRunning due; if the bar jumps from 0 to 25 between ticks, both hooks run in the same
    // tick, whileRunning first.
    const bool restarting = !m_seen.progress.empty() && m_seen.progress.back() >= 1 &&
                            dialog->m_nState == CFirmUpdateDlg::STATE_WRITING;
    if (restarting && m_script.whileRunning && !m_ranWhileRunning) {
        m_ranWhileRunning = true;
        m_script.whileRunning(*dialog);
    }
    const bool transferring = restarting && m_seen.progress.back() >= 21;
    if (transferring && m_script.whileTransferring && !m_ranWhileTransferring) {
        m_ranWhileTransferring = true;
        m_script.whileTransferring(*dialog);
    }
}

void UpdateDriver::OnBox(QMessageBox* box) {
    m_handled = box;
    Box seen{box->windowTitle(), box->text(), box->icon(), {}};
    for (QAbstractButton* button : box->buttons()) {
        seen.buttons << button->text();
    }
    m_seen.boxes.push_back(seen);
    if (m_answered == 0 && m_script.inFirstBox) {
        m_script.inFirstBox();
    }
    // m_answered is this box's index: answers {Ok, Cancel} give Ok to the first box, Cancel to the
    // second and Ok to a third.
    const QMessageBox::StandardButton answer =
        m_answered < m_script.answers.size() ? m_script.answers[m_answered] : QMessageBox::Ok;
    ++m_answered;
    // button() returns null when the box has no such button; the box is then rejected, so that its
    // loop still ends.
    if (QAbstractButton* button = box->button(answer)) {
        Click(button);
    } else {
        QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
    }
}

} // namespace ft
