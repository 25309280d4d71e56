// Dialogs: message boxes with their types, answers and replaced button texts, boxes asked for
// by a worker thread, and the open-file dialog.

#include "platform/Dialogs.h"

#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Opens real dialogs and answers them from code that is arranged beforehand, since the dialog
// functions return only once there is an answer. AnswerNextMessageBox() presses a button and
// records what the box showed, while WhenModal() hands the open dialog to a callback. The tests
// then compare the returned value with the recorded one, also for a call from a worker thread and
// for an owner that is deleted meanwhile.
TEST(Dialogs, MessageBoxesShowTheirTypeAndReportTheAnswer) {
    const struct {
        unsigned type;
        QMessageBox::StandardButton press;
        QMessageBox::Icon icon;
        // The number of buttons: one for MB_OK and two for MB_OKCANCEL, so a button too many is
        // noticed even when the answer is right.
        int buttons;
        int answer;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, QMessageBox::Information, 1, IDOK},
        {MB_OKCANCEL | MB_ICONWARNING, QMessageBox::Ok, QMessageBox::Warning, 2, IDOK},
        {MB_OKCANCEL | MB_ICONWARNING, QMessageBox::Cancel, QMessageBox::Warning, 2, IDCANCEL},
        {MB_OKCANCEL | MB_ICONQUESTION, QMessageBox::Cancel, QMessageBox::Question, 2, IDCANCEL},
        {MB_OK | MB_ICONERROR, QMessageBox::Ok, QMessageBox::Critical, 1, IDOK},
        {MB_OK, QMessageBox::Ok, QMessageBox::NoIcon, 1, IDOK},
    };
    for (const auto& c : cases) {
        const auto seen = support::AnswerNextMessageBox(c.press);
        const int answer = platform::MessageBox(nullptr, QStringLiteral("<b>Text</b>"),
                                                QStringLiteral("Caption"), c.type);
        EXPECT_EQ(answer, c.answer) << c.type;
        ASSERT_TRUE(seen->shown);
        EXPECT_EQ(seen->title, QStringLiteral("Caption"));
        // The markup must reach the box as it was passed in, neither stripped nor escaped.
        EXPECT_EQ(seen->text, QStringLiteral("<b>Text</b>"));
        EXPECT_EQ(seen->icon, c.icon);
        EXPECT_EQ(seen->buttonTexts.size(), c.buttons);
    }
}

TEST(Dialogs, ButtonTextsCanBeReplaced) {
    // The replaced text belongs to IDCANCEL, so pressing that button must still report IDCANCEL:
    // the label changes, the answer does not.
    const auto seen = support::AnswerNextMessageBox(QMessageBox::Cancel);
    const int answer =
        platform::MessageBox(nullptr, QStringLiteral("Update?"), QStringLiteral("TLX-27N"),
                             MB_OKCANCEL, {{IDCANCEL, QStringLiteral("No thanks")}});
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_TRUE(seen->buttonTexts.contains(QStringLiteral("No thanks")));
}

TEST(Dialogs, AWorkerThreadsBoxShowsOnTheUiThreadWhileTheWorkerWaits) {
    bool shownOnUiThread = false;
    const auto seen = support::AnswerNextMessageBox(QMessageBox::Ok);
    seen->whileShown = [&] { shownOnUiThread = QThread::currentThread() == qApp->thread(); };
    int answer = 0;
    // The worker writes `answer` before it sets this flag, and the test reads `answer` after
    // join(), so the plain int needs no lock.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        answer = platform::MessageBox(nullptr, QStringLiteral("From the worker"),
                                      QStringLiteral("TLX-27N"), MB_OKCANCEL);
        done = true;
    });
    // Waits here before join() because this is the UI thread, which has to keep handling events
    // for the box to appear. Joining at once would block both threads, each waiting for the other.
    ASSERT_TRUE(support::WaitUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(shownOnUiThread);
    EXPECT_EQ(seen->text, QStringLiteral("From the worker"));
}

TEST(Dialogs, ADialogWhoseOwnerGoesWhileItShowsIsCancelled) {
    auto* owner = new QWidget;
    // The callback deletes the owner, so the test must not do it again; the second half needs a
    // new widget for the same reason.
    support::WhenModal([owner](QWidget*) { delete owner; });
    EXPECT_EQ(
        platform::MessageBox(owner, QStringLiteral("?"), QStringLiteral("TLX-27N"), MB_OKCANCEL),
        IDCANCEL);
    owner = new QWidget;
    support::WhenModal([owner](QWidget*) { delete owner; });
    EXPECT_EQ(platform::OpenFileDialog(owner, QStringLiteral("Open"), QString()), QString());
}

TEST(Dialogs, TheOpenFileDialogReturnsTheChosenFileOrNothing) {
    const QString file = support::TempRoot() + QStringLiteral("/work/image.bin");
    QFile(file).open(QIODevice::WriteOnly);

    QString title;
    support::WhenModal([&](QWidget* modal) {
        // Taken while the dialog is open, to be compared after the call has returned.
        title = modal->windowTitle();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(file);
        // accept() is virtual, so the call through QDialog still runs the file dialog's own
        // version.
        static_cast<QDialog*>(dialog)->accept(); // public in QDialog
    });
    EXPECT_EQ(platform::OpenFileDialog(nullptr, QStringLiteral("Open"),
                                       QStringLiteral("Binary Files (*.bin);;All files (*)")),
              file);
    EXPECT_EQ(title, QStringLiteral("Open"));

    // Closing the dialog without a choice must give an empty path, the same result as a dialog
    // whose owner went away.
    support::WhenModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(platform::OpenFileDialog(nullptr, QStringLiteral("Open"), QString()), QString());
    QFile::remove(file);
}

} // namespace
