// SPDX-License-Identifier: MIT
// The Product panel's help button: the user's manual found beside the program or in its data
// folder, opened with the PDF reader that the desktop's associations name, message 1081 once
// where there is none, and nothing but a line in the log where the manual is missing.

#include "DeviceFixture.h"
#include "LauncherFixture.h"
#include "launcher/Launcher.h"
#include "platform/Autostart.h"
#include "platform/DataDirs.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "res/Resources.h"
#include "widgets/DlgItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kManual = QStringLiteral("TLX-27N_en.pdf");

class OpenManualTest : public lt::LauncherTest {
protected:
    void SetUp() override {
        lt::LauncherTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would go on to use a window that may not have been made.
        if (HasFatalFailure()) {
            return;
        }
        m_manual = m_folder.Write(QStringLiteral("program/") + kManual, "%PDF-1.4\n");
        // Read before SetManualDirs replaces the list; the last test compares this saved value
        // with the program's real folders.
        m_programDirs = m_dlg->Launch().ManualDirs();
        // The share folder is only named here. It stays without a manual until the last test
        // writes one, so elsewhere the copy in the program folder is the one to find.
        m_dlg->Launch().SetManualDirs(
            {m_folder.Path(QStringLiteral("program")), m_folder.Path(QStringLiteral("share"))});
    }

    // An installed application for PDF files (below the data home, or the system's folder).
    void InstallReader(const char* id, const QByteArray& keys, const char* dataDir = "data") const {
        // The keys are appended as they stand, so each must be a whole line ending in a newline.
        // Every entry claims application/pdf; what differs between cases is the Exec, TryExec and
        // Hidden lines, the id and the folder.
        m_folder.Write(
            QString::fromLatin1(dataDir) + QStringLiteral("/applications/") +
                QString::fromLatin1(id),
            "[Desktop Entry]\nType=Application\nName=Reader\nMimeType=application/pdf;\n" + keys);
    }
    // Clears both levels between the rounds of a table, so no round inherits an entry. A
    // mimeapps.list in the data folder goes with them, while the programs in bin stay.
    void RemoveReaders() const {
        QDir(m_folder.Path(QStringLiteral("data/applications"))).removeRecursively();
        QDir(m_folder.Path(QStringLiteral("sys/applications"))).removeRecursively();
    }

    // A click on the Product panel's help button, and what it led to.
    void ClickHelp() {
        // The window has to be visible, with the panel chosen, before a simulated click can land
        // on the button. The ASSERTs leave only this function when they fail; the calling test
        // runs on.
        m_frame->ShowControlWindow();
        m_dlg->ShowPanel(PANEL_PRODUCT);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg));
        QWidget* help = widgets::GetDlgItem(m_dlg->Panels().GetPanel(PANEL_PRODUCT), 1033);
        ASSERT_NE(help, nullptr);
        QTest::mouseClick(help, Qt::LeftButton, {}, help->rect().center());
        // Lets whatever the click posted be handled before the caller looks at the outcome.
        support::DrainPostedEvents();
    }

    // Full path of the manual that SetUp wrote; tests delete this file to play a missing manual.
    QString m_manual;
    QStringList m_programDirs; // where the window's launcher looked before the test's folders
};

TEST_F(OpenManualTest, TheHelpButtonStartsTheAssociatedReaderWithTheManual) {
    const QString out = m_folder.Path(QStringLiteral("argv"));
    // The blank in the program's name makes the quoting matter: an Exec line that was not quoted
    // would be split at "pdf".
    const QString reader = Recorder(QStringLiteral("readers/pdf reader"), out);
    InstallReader("reader.desktop",
                  "Exec=" + platform::autostart::ExecValue(reader).toUtf8() + " --page 1 %f\n");
    ClickHelp();
    const QStringList recorded = Recorded(out);
    ASSERT_EQ(recorded.size(), 5) << recorded.join(u'|').toStdString();
    // The first of the five recorded items is skipped. Then come the program and its three
    // arguments, each in brackets, so %f must have turned into one argument holding exactly the
    // manual's path.
    EXPECT_EQ(recorded.mid(1), (QStringList{reader, QStringLiteral("[--page]"),
                                            QStringLiteral("[1]"), u'[' + m_manual + u']'}));
}

TEST_F(OpenManualTest, TheReaderIsTheOneTheAssociationsName) {
    // Both programs exist in every round, so the desktop entries alone decide which one is
    // started.
    const QString reader = m_folder.Program(QStringLiteral("bin/reader"));
    const QString viewer = m_folder.Program(QStringLiteral("bin/viewer"));
    const struct {
        const char* name;
        std::function<void()> install;
        QString program;
    } cases[] = {
        {"the only one installed", [this] { InstallReader("reader.desktop", "Exec=reader %U\n"); },
         reader},
        {"the default over another",
         [this] {
             InstallReader("reader.desktop", "Exec=reader %U\n");
             InstallReader("viewer.desktop", "Exec=viewer %f\n");
             // Both entries claim application/pdf, so it is this default that settles the choice
             // on viewer.
             m_folder.Write(QStringLiteral("data/applications/mimeapps.list"),
                            "[Default Applications]\napplication/pdf=viewer.desktop\n");
         },
         viewer},
        {"a system one", [this] { InstallReader("viewer.desktop", "Exec=viewer %f\n", "sys"); },
         viewer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveReaders();
        c.install();
        const platform::ShellSpy shell;
        // Posts the message straight to the frame, so these rounds do not depend on the panel or
        // the mouse.
        m_frame->Post(WM_OPEN_MANUAL);
        support::DrainPostedEvents();
        // Exactly one request, naming the program by its full path. The manual is passed as a
        // plain path for %U as well as for %f.
        EXPECT_EQ(shell.Requests(),
                  (std::vector<platform::ShellRequest>{{{}, c.program, {m_manual}, {}}}));
    }
}

TEST_F(OpenManualTest, WithoutAReaderTheHelpButtonShowsMessage1081Once) {
    const struct {
        const char* name;
        std::function<void()> install;
    } cases[] = {
        {"no application for PDF files", [] {}},
        {"a reader that is not installed",
         [this] { InstallReader("reader.desktop", "TryExec=missing\nExec=missing %f\n"); }},
        {"a reader this user deleted",
         [this] {
             // The program itself is there, so the only thing that can rule this reader out is the
             // user's entry: it has the same id as the system's and hides it with Hidden=true.
             m_folder.Program(QStringLiteral("bin/reader"));
             InstallReader("reader.desktop", "Exec=reader %f\n", "sys");
             InstallReader("reader.desktop", "Exec=reader %f\nHidden=true\n");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveReaders();
        c.install();
        const platform::ShellSpy shell;
        // Set up before the click, because the message box is modal and has to be answered while
        // the click is still being handled.
        const auto box = support::AnswerNextMessageBox(QMessageBox::Ok);
        ClickHelp();
        EXPECT_TRUE(box->shown);
        EXPECT_EQ(box->text, res::String(1081));
        EXPECT_EQ(box->icon, QMessageBox::Information);
        EXPECT_EQ(box->buttonTexts.size(), 1);
        EXPECT_TRUE(shell.Requests().empty());
    }
    // One press, one message.
    const dt::ModalCounter boxes;
    // The entries of the last round are still in place, so this press finds no reader either.
    ClickHelp();
    EXPECT_TRUE(support::WaitUntil([&] { return boxes.Count() > 0; }));
    // A second box would come from events still waiting, so they are handled before the count is
    // compared with 1.
    support::DrainPostedEvents();
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_FALSE(m_app.m_bModalPrompt);
}

TEST_F(OpenManualTest, AMissingManualShowsNothingAndIsLogged) {
    // Entry and program are both in order, which leaves the deleted manual as the only reason for
    // nothing to open.
    InstallReader("reader.desktop", "Exec=reader %f\n");
    m_folder.Program(QStringLiteral("bin/reader"));
    QFile::remove(m_manual);
    const dt::ModalCounter boxes;
    const platform::ShellSpy shell;
    const support::LogCapture log;
    ClickHelp();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_TRUE(shell.Requests().empty());
    // Only warnings of the launcher's own category count; there must be one, and it has to name
    // the file.
    const QStringList warnings = log.Warnings(QStringLiteral("tlx27n.launcher"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(kManual)) << warnings[0].toStdString();
}

TEST_F(OpenManualTest, TheManualIsLookedForBesideTheProgramThenInItsDataFolder) {
    const QString program = m_folder.Path(QStringLiteral("program"));
    const QString share = m_folder.Path(QStringLiteral("share"));
    const QString inShare = m_folder.Write(QStringLiteral("share/") + kManual, "%PDF-1.4\n");
    // Both copies exist here, so the result shows that the order of the folders decides.
    EXPECT_EQ(platform::FindDataFile(kManual, {program, share}), m_manual);
    QFile::remove(m_manual);
    EXPECT_EQ(platform::FindDataFile(kManual, {program, share}), inShare);
    QDir().mkpath(m_manual); // a folder of that name is no manual
    EXPECT_EQ(platform::FindDataFile(kManual, {program, share}), inShare);
    QFile::remove(inShare);
    EXPECT_EQ(platform::FindDataFile(kManual, {program, share}), QString());

    // The program's own folder, then its data folder as the install lays it out.
    const QString dir = QCoreApplication::applicationDirPath();
    // cleanPath folds the parent step: a program in /opt/x/bin gets /opt/x/share/tlx27n-controller
    // as its second folder.
    EXPECT_EQ(
        platform::ProgramDataDirs(),
        (QStringList{dir, QDir::cleanPath(dir + QStringLiteral("/../share/tlx27n-controller"))}));
    // The list SetUp saved shows that the launcher starts out with these same folders.
    EXPECT_EQ(m_programDirs, platform::ProgramDataDirs());
}

} // namespace
