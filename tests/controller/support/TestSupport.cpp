// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include "platform/Messages.h"
#include "platform/MsgWnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace support {

namespace {
// Empty until main() sets it, which it does before the QApplication exists and the tests run.
QString g_tempRoot;
} // namespace

void internal::SetTempRoot(const QString& path) {
    g_tempRoot = path;
}

QString TempRoot() {
    return g_tempRoot;
}

// Reads XDG_CONFIG_HOME at the time of the call. main() has pointed it into the temporary tree, so
// the user's own settings stay untouched. The result of the removal is ignored.
void RemoveProfile() {
    QDir(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Morvane Corporation"))
        .removeRecursively();
}

void ExpectAllHandled(const MsgSpy& spy) {
    for (const MsgRecord& record : spy.Unhandled()) {
        ADD_FAILURE() << "no handler for " << MessageName(record.message) << " (" << record.wParam
                      << ", " << record.lParam << ")";
    }
}

namespace {
// Qt's message handler is a plain function with no user data, so Handle can reach the capture only
// through this pointer. A second capture would overwrite it.
LogCapture* g_capture = nullptr;
} // namespace

// The pointer is set in the body, after m_lines has been built, so Handle cannot add to a list
// that does not exist yet. A message that arrives before then is dropped.
LogCapture::LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::Handle)) {
    g_capture = this;
}

LogCapture::~LogCapture() {
    // The old handler goes back before the pointer is cleared. The other way round, a message
    // logged in between would reach Handle and be lost.
    qInstallMessageHandler(m_previous);
    g_capture = nullptr;
}

void LogCapture::Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    LogCapture* capture = g_capture;
    if (capture == nullptr) {
        return;
    }
    // A null category becomes an empty string, which fails the prefix test, but the line is still
    // passed on below.
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    if (category.startsWith(QStringLiteral("tlx27n."))) {
        capture->m_lines.push_back({type, category, text});
    }
    if (capture->m_previous != nullptr) {
        capture->m_previous(type, context, text);
    }
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    return m_lines;
}

QStringList LogCapture::Warnings(const QString& category) const {
    QStringList texts;
    for (const Line& line : m_lines) {
        // The types are excluded by name because QtInfoMsg has a higher number than QtWarningMsg,
        // so a "warning or above" comparison would let it in.
        if (line.category == category && line.type != QtDebugMsg && line.type != QtInfoMsg) {
            texts << line.text;
        }
    }
    return texts;
}

void LogCapture::Clear() {
    m_lines.clear();
}

void DrainPostedEvents() {
    // Handlers may post further messages (a relay queues twice): run until nothing is left.
    for (int round = 0; round < 16; ++round) {
        // The number of rounds is fixed, so handlers that keep posting to each other cannot hang
        // the test.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The condition comes before the deadline, so one that already holds gives true even with a
    // limit of 0.
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void WhenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        // Stopped before act runs: act may run an event loop of its own, where a live timer would
        // fire again. The timer owns this lambda and act with it, so it is deleted later and not
        // here.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

void ChooseFile(QFileDialog& dialog, const QString& path) {
    // The field gets the focus once the window is active, maybe before this runs.
    if (QWidget* focused = dialog.focusWidget()) {
        focused->clearFocus();
    }
    dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept(); // the file dialog's, public in QDialog
}

// The caller and the watch share the record, so it lives until both are done with it. Set
// whileShown on the returned record before the box opens.
std::shared_ptr<MessageBoxSeen> AnswerNextMessageBox(QMessageBox::StandardButton answer) {
    auto seen = std::make_shared<MessageBoxSeen>();
    WhenModal([seen, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Another kind of modal widget is closed so that the blocked code can go on; shown stays
        // false, which the test can check.
        if (box == nullptr) {
            modal->close();
            return;
        }
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            seen->buttonTexts << button->text();
        }
        if (seen->whileShown) {
            seen->whileShown();
        }
        // A box without the wanted button is rejected, so it does not stay open and block the
        // test.
        if (QAbstractButton* button = box->button(answer)) {
            button->click();
        } else {
            box->reject();
        }
    });
    return seen;
}

} // namespace support
