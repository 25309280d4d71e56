// SPDX-License-Identifier: MIT
#pragma once
// Helpers for the controller tests (see CMakeLists.txt for the process set-up).
//
//   support::TempRoot()            the process's private temporary tree
//   support::DrainPostedEvents()   deliver every posted message, also those posted meanwhile
//   support::WaitUntil(cond)       run the event loop until cond() holds (false on time-out)
//   support::AnswerNextMessageBox  answer the next modal message box and say what it showed
//   support::WhenModal(act)        run act on the next modal widget (then close it yourself)
//   support::ChooseFile            choose a file in a shown file dialog, as the user would
//   support::ExpectAllHandled(spy) a test failure for each message that found no handler
//   support::LogCapture            the lines the controller logs while it exists
//
// AppFixture.h: support::StartedAppTest, a fixture with the application started.

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class MsgSpy;
class QFileDialog;

namespace support {

QString TempRoot();

// Removes the program's profile (the organisation's folder below XDG_CONFIG_HOME), for a test
// that wrote values to it.
void RemoveProfile();

// Fails the running test for every message the spy saw reach a window without a handler (a
// test that knowingly sends one says so with MsgSpy::AllowUnhandled).
void ExpectAllHandled(const MsgSpy& spy);

void DrainPostedEvents();

// A generous limit: it only catches hangs.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);

// Arms a watch: as soon as a modal widget is active, act(widget) runs once, inside the modal
// loop. Call it right before the code that opens the modal widget and blocks.
void WhenModal(std::function<void(QWidget*)> act);

// Chooses the file in a file dialog that shows, and accepts it. The file name field takes the
// path even while it has the focus (QFileDialog::selectFile leaves a focused field as it is).
void ChooseFile(QFileDialog& dialog, const QString& path);

// While it exists, collects every line logged in one of the controller's categories (tlx27n.*)
// and passes it on to the handler before it. One at a time.
class LogCapture {
public:
    struct Line {
        QtMsgType type;
        QString category;
        QString text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    // The texts of one category's warnings (and worse), in order.
    QStringList Warnings(const QString& category) const;
    void Clear();

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler m_previous;
    std::vector<Line> m_lines;
};

struct MessageBoxSeen {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;          // in the box's button order
    std::function<void()> whileShown; // optional: runs while the box is showing
};

// Answers the next modal QMessageBox with the given button and records what it showed.
std::shared_ptr<MessageBoxSeen> AnswerNextMessageBox(QMessageBox::StandardButton answer);

namespace internal {
void SetTempRoot(const QString& path);
} // namespace internal

} // namespace support
