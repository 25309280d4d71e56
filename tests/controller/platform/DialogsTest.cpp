// SPDX-License-Identifier: MIT
// Dialogs: message boxes with their types, answers and replaced button texts, boxes asked for
// by a worker thread, and the open-file dialog with its filters (one that also lists programs).

#include "platform/Dialogs.h"

#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Drives modal dialogs from within a test. Since MessageBox and OpenFileDialog return only once
// their dialog is closed, a test first arms a helper, AnswerNextMessageBox or WhenModal, and then
// makes the call; the helper acts while the dialog shows. What it saw is compared after the call
// has returned. Here a table pairs the MB_ flags with the icon, the number of buttons and the
// answer they must give.
TEST(Dialogs, MessageBoxesShowTheirTypeAndReportTheAnswer) {
    const struct {
        unsigned type;
        QMessageBox::StandardButton press;
        QMessageBox::Icon icon;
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
        // Has to come before the call below, which would otherwise wait for an answer that nobody
        // gives.
        const auto seen = support::AnswerNextMessageBox(c.press);
        const int answer = platform::MessageBox(nullptr, QStringLiteral("<b>Text</b>"),
                                                QStringLiteral("Caption"), c.type);
        EXPECT_EQ(answer, c.answer) << c.type;
        // The fields compared next are filled only by a box that was shown.
        ASSERT_TRUE(seen->shown);
        EXPECT_EQ(seen->title, QStringLiteral("Caption"));
        // The tags come back just as they were passed.
        EXPECT_EQ(seen->text, QStringLiteral("<b>Text</b>"));
        EXPECT_EQ(seen->icon, c.icon);
        EXPECT_EQ(seen->buttonTexts.size(), c.buttons);
    }
}

TEST(Dialogs, ButtonTextsCanBeReplaced) {
    const auto seen = support::AnswerNextMessageBox(QMessageBox::Cancel);
    // The replacement is keyed by the answer it belongs to. Just the label changes: pressing that
    // button still returns IDCANCEL.
    const int answer =
        platform::MessageBox(nullptr, QStringLiteral("Update?"), QStringLiteral("TLX-27N"),
                             MB_OKCANCEL, {{IDCANCEL, QStringLiteral("No thanks")}});
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_TRUE(seen->buttonTexts.contains(QStringLiteral("No thanks")));
}

TEST(Dialogs, AWorkerThreadsBoxShowsOnTheUiThreadWhileTheWorkerWaits) {
    bool shownOnUiThread = false;
    const auto seen = support::AnswerNextMessageBox(QMessageBox::Ok);
    // Set before the worker starts, so that it is in place when the box appears.
    seen->whileShown = [&] { shownOnUiThread = QThread::currentThread() == qApp->thread(); };
    int answer = 0;
    // Polled by this thread while the worker runs, hence atomic. The answer can be a plain int
    // because it is read only after the join.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        answer = platform::MessageBox(nullptr, QStringLiteral("From the worker"),
                                      QStringLiteral("TLX-27N"), MB_OKCANCEL);
        done = true;
    });
    // The box needs this thread's event loop while the worker waits for the answer. Joining
    // straight away would leave both threads waiting for each other.
    ASSERT_TRUE(support::WaitUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(shownOnUiThread);
    EXPECT_EQ(seen->text, QStringLiteral("From the worker"));
}

TEST(Dialogs, ADialogWhoseOwnerGoesWhileItShowsIsCancelled) {
    auto* owner = new QWidget;
    // Deletes the owner from inside the dialog's own event loop. The call still has to return
    // normally, with IDCANCEL for a box and an empty path for the file dialog.
    support::WhenModal([owner](QWidget*) { delete owner; });
    EXPECT_EQ(
        platform::MessageBox(owner, QStringLiteral("?"), QStringLiteral("TLX-27N"), MB_OKCANCEL),
        IDCANCEL);
    // The first widget is gone by now, so the second dialog needs an owner of its own.
    owner = new QWidget;
    support::WhenModal([owner](QWidget*) { delete owner; });
    EXPECT_EQ(platform::OpenFileDialog(owner, QStringLiteral("Open"), QString()), QString());
}

TEST(Dialogs, TheOpenFileDialogReturnsTheChosenFileOrNothing) {
    const QString file = support::TempRoot() + QStringLiteral("/work/image.bin");
    QFile(file).open(QIODevice::WriteOnly);

    QString title;
    // Runs while OpenFileDialog below is still waiting, so the title has to be copied here, before
    // the dialog is gone.
    support::WhenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        support::ChooseFile(*dialog, file);
    });
    EXPECT_EQ(platform::OpenFileDialog(nullptr, QStringLiteral("Open"),
                                       QStringLiteral("Binary Files (*.bin);;All files (*)")),
              file);
    EXPECT_EQ(title, QStringLiteral("Open"));

    // Closing without a choice gives an empty path.
    support::WhenModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(platform::OpenFileDialog(nullptr, QStringLiteral("Open"), QString()), QString());
    QFile::remove(file);
}

TEST(Dialogs, TheProgramsFilterListsFoldersProgramsAndTheNamesOfItsPatterns) {
    const QTemporaryDir dir(support::TempRoot() + QStringLiteral("/work/files-XXXXXX"));
    const QString folder = dir.path();
    QDir(folder).mkdir(QStringLiteral("sub"));
    // Together with the folder "sub" these make five names. The two spellings of tool.desktop are
    // separate files only where the file system tells case apart.
    for (const char* name : {"program", "tool.desktop", "TOOL.DESKTOP", "notes.txt"}) {
        QFile(folder + u'/' + QLatin1String(name)).open(QIODevice::WriteOnly);
    }
    // The one file with the execute permission. It has no extension, so only that permission can
    // bring it into the list.
    QFile::setPermissions(folder + QStringLiteral("/program"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QStringList filters;
    QStringList programsListed;
    QStringList allListed;
    support::WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        QAbstractProxyModel* proxy = dialog->proxyModel();
        ASSERT_NE(proxy, nullptr);
        auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
        ASSERT_NE(files, nullptr);
        dialog->setDirectory(folder);
        // Reads what the dialog would list: the folder's index belongs to the file model and has
        // to be mapped to the proxy, whose rows are the ones left after filtering.
        const auto listed = [&] {
            QStringList names;
            const QModelIndex at = proxy->mapFromSource(files->index(folder));
            for (int row = 0; row < proxy->rowCount(at); ++row) {
                names << proxy->index(row, 0, at).data().toString();
            }
            // Sorted by character code, so TOOL.DESKTOP comes before the names in small letters.
            names.sort();
            return names;
        };
        // QFileSystemModel reads a folder in the background. Without the wait for all five rows, a
        // name could be missing because it was not loaded yet, not because it was filtered out.
        EXPECT_TRUE(support::WaitUntil([&] { return files->rowCount(files->index(folder)) == 5; }));
        programsListed = listed();
        // Selecting a filter from code does not send filterSelected, so the signal is emitted by
        // hand in the next line.
        dialog->selectNameFilter(filters.value(1));
        emit dialog->filterSelected(QStringLiteral("All files")); // as the user's choice says it
        allListed = listed();
        modal->close();
    });
    platform::OpenFileDialog(
        nullptr, QStringLiteral("Open"),
        QStringLiteral("Programs and desktop entries (*.desktop);;All files (*)"),
        platform::FirstFilter::AndPrograms);
    // The model gets every name; the filter's own patterns are the proxy's.
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Programs and desktop entries (*)"),
                                    QStringLiteral("All files (*)")}));
    // "program" is listed for its permission, "sub" as a folder and tool.desktop for the pattern.
    // TOOL.DESKTOP stays out because the pattern is matched with case, and notes.txt fits none of
    // the three.
    EXPECT_EQ(programsListed, (QStringList{QStringLiteral("program"), QStringLiteral("sub"),
                                           QStringLiteral("tool.desktop")}));
    EXPECT_EQ(allListed, (QStringList{QStringLiteral("TOOL.DESKTOP"), QStringLiteral("notes.txt"),
                                      QStringLiteral("program"), QStringLiteral("sub"),
                                      QStringLiteral("tool.desktop")}));
}

} // namespace
