// SPDX-License-Identifier: MIT
// Start-up: what InitInstance leaves running, the refusal of a second instance in the user's
// language, and the modal-prompt procedure around message boxes and the open-file dialog.

#include "AppFixture.h"
#include "TestSupport.h"
#include "platform/InstanceLock.h"
#include "platform/Messages.h"
#include "shell/ControllerApp.h"
#include "shell/MainFrame.h"
#include "window/CcontrollerDlg.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Starts the application object in the test process and checks what it leaves running, when it
// refuses to start and how its prompts behave. Prompts block until answered, so each test arranges
// the answer first and opens the prompt after. Prompts are also opened from a worker thread, while
// the test's thread goes on handling events. The default locale, the environment and the current
// folder belong to the whole process; ScopedLocale puts the locale back at the end of its scope,
// and the tests reset the others themselves.
class ScopedLocale {
public:
    // A default-constructed QLocale is the current default, so it is saved here before the body
    // replaces it.
    explicit ScopedLocale(QLocale::Language language) : m_saved(QLocale()) {
        QLocale::setDefault(QLocale(language));
    }
    ~ScopedLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

// Other messages may be among the records, so neither position nor count matters.
bool ContainsMessage(const std::vector<MsgRecord>& records, UINT message) {
    return std::any_of(records.begin(), records.end(),
                       [message](const MsgRecord& r) { return r.message == message; });
}

TEST(App, StartsWithAHiddenFrameItsHiddenControlWindowAndTheWatcher) {
    // InitInstance takes the system version from this variable, so it has to be set before the
    // call. It is unset afterwards so that later tests do not see it.
    qputenv("TLX27N_OS_VERSION", "5.1");
    CcontrollerApp app;
    ASSERT_TRUE(app.InitInstance());
    qunsetenv("TLX27N_OS_VERSION");

    EXPECT_EQ(app.m_dwOsMajor, 5u);
    EXPECT_EQ(app.m_dwOsMinor, 1u);
    // The major version goes in the high four bits and the minor in the low four: 5 * 16 + 1 =
    // 0x51.
    EXPECT_EQ(app.OsVersion(), 0x51u);
    EXPECT_FALSE(app.m_bModalPrompt);
    EXPECT_EQ(app.m_pLangResource, nullptr); // the tests' locale is not one of the six
    // The frame stays hidden, so with Qt's default the closing of the last visible window would
    // end the program.
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());

    CMainFrame* frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("TLX27NCTRLWND"));
    EXPECT_FALSE(frame->isVisible());
    ASSERT_NE(frame->ControlWindow(), nullptr);
    EXPECT_FALSE(frame->ControlWindow()->isVisible());
    // It has to be a top-level window, because a plain child of the hidden frame could not be seen
    // while the frame is hidden.
    EXPECT_TRUE(frame->ControlWindow()->isWindow());
    EXPECT_TRUE(frame->IsWatcherRunning());
    EXPECT_TRUE(frame->m_bFirstShow);
    // The tray icon waits for the first presence report.
    EXPECT_EQ(frame->m_nTrayState, 0);
    EXPECT_FALSE(frame->TrayIcon().isVisible());
}

TEST(App, ASecondInstanceIsRefusedWithTheMessageInTheUsersLanguage) {
    const struct {
        QLocale::Language language;
        const char* text;
        bool translated;
    } cases[] = {
        {QLocale::English, "Controller is already running.", false},
        {QLocale::French, "Le contrôleur est déjà lancé.", true},
        {QLocale::Italian, "Controller is already running.", false}, // no Italian file
        {QLocale::Greek, "Controller is already running.", false},
    };
    // Held for the whole loop under the name the application uses, so each InitInstance below
    // finds an instance running already.
    InstanceLock running;
    ASSERT_EQ(running.Acquire(QStringLiteral("TLX-27N_Controller")),
              InstanceLock::Result::Acquired);
    for (const auto& c : cases) {
        // Set before the application is made, since the language of the refusal follows the
        // default locale.
        const ScopedLocale locale(c.language);
        CcontrollerApp app;
        // InitInstance does not return until the box is closed, so the answer is arranged
        // beforehand.
        const auto seen = support::AnswerNextMessageBox(QMessageBox::Ok);
        EXPECT_FALSE(app.InitInstance());
        ASSERT_TRUE(seen->shown) << c.language;
        EXPECT_EQ(seen->text, QString::fromUtf8(c.text));
        EXPECT_EQ(seen->icon, QMessageBox::Information);
        EXPECT_EQ(seen->title, QStringLiteral("TLX-27N Controller"));
        EXPECT_EQ(seen->buttonTexts.size(), 1);
        // The refusal comes before a main frame is made.
        EXPECT_EQ(app.MainFrame(), nullptr);
        // Only French loads a translation here. Italian and Greek leave the pointer null and show
        // the English text.
        EXPECT_EQ(app.m_pLangResource != nullptr, c.translated);
    }
}

class ModalPromptTest : public support::StartedAppTest {
protected:
    // About and Exit as the menu would show them now.
    bool AboutAndExitEnabled() {
        // The enabled state is worked out on request, so without this call the items could still
        // show an earlier state.
        m_frame->UpdateMenuItems();
        return m_frame->MenuItem(ID_APP_ABOUT)->isEnabled() &&
               m_frame->MenuItem(ID_APP_EXIT)->isEnabled();
    }
};

TEST_F(ModalPromptTest, AMessageBoxDisablesAboutAndExitAndHidesTheAboutBox) {
    for (const bool fromWorker : {false, true}) {
        // Without this the second pass could be satisfied by messages recorded in the first.
        m_spy.Clear();
        ASSERT_TRUE(AboutAndExitEnabled());
        // Both start at the opposite of what is expected, so the test fails if the callback does
        // not run.
        bool flagWhileShown = false;
        bool enabledWhileShown = true;
        const auto seen = support::AnswerNextMessageBox(QMessageBox::Cancel);
        seen->whileShown = [&] {
            flagWhileShown = m_app.m_bModalPrompt;
            enabledWhileShown = AboutAndExitEnabled();
        };
        int answer = 0;
        auto show = [&] {
            answer = m_app.MessageBox(m_frame->ControlWindow(), QStringLiteral("Restart?"),
                                      MB_OKCANCEL | MB_ICONWARNING);
        };
        if (fromWorker) {
            std::atomic<bool> done{false};
            std::thread worker([&] {
                show();
                done = true;
            });
            // Qt shows widgets only on the GUI thread, so this thread must go on handling events
            // while the worker waits. Joining at once would leave both waiting for each other.
            ASSERT_TRUE(support::WaitUntil([&] { return done.load(); }));
            worker.join();
        } else {
            show();
        }
        EXPECT_EQ(answer, IDCANCEL);
        EXPECT_TRUE(flagWhileShown);
        EXPECT_FALSE(enabledWhileShown);
        EXPECT_FALSE(m_app.m_bModalPrompt);
        EXPECT_TRUE(AboutAndExitEnabled());
        // The notices to the two windows are posted, so they reach the spy only when the queue is
        // drained.
        support::DrainPostedEvents();
        EXPECT_TRUE(ContainsMessage(m_spy.To(*m_frame), WM_MODAL_PROMPT));
        EXPECT_TRUE(ContainsMessage(m_spy.To(*m_frame->ControlWindow()), WM_MODAL_PROMPT));
    }
}

// The end of the inner prompt must put back the flag it found, not clear it. Clearing it would
// enable About and Exit while the outer prompt is still open.
TEST_F(ModalPromptTest, ANestedPromptLeavesTheOuterPromptsFlag) {
    bool flagAfterInner = false;
    const auto seen = support::AnswerNextMessageBox(QMessageBox::Ok);
    m_app.ModalPrompt([&] {
        m_app.MessageBox(nullptr, QStringLiteral("inner"), MB_OK);
        flagAfterInner = m_app.m_bModalPrompt;
        return 0;
    });
    EXPECT_TRUE(seen->shown);
    EXPECT_TRUE(flagAfterInner);
    EXPECT_FALSE(m_app.m_bModalPrompt);
}

TEST_F(ModalPromptTest, PromptOpenFileChoosesAFileAndResetsTheCurrentFolder) {
    // The cases create and delete this folder with all its contents, so HOME must point to a
    // folder made for the tests.
    const QString documents = qEnvironmentVariable("HOME") + QStringLiteral("/Documents");
    const QString file = support::TempRoot() + QStringLiteral("/work/app");
    QFile(file).open(QIODevice::WriteOnly);
    // The current folder is reset after a cancelled prompt as well as after a choice. The third
    // case has no Documents folder, and there the program's own folder is used.
    const struct {
        bool withDocuments;
        bool choose;
        bool fromWorker;
    } cases[] = {
        {true, false, false}, {true, true, false}, {false, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        if (c.withDocuments) {
            QDir().mkpath(documents);
        } else {
            QDir(documents).removeRecursively();
        }
        // This is neither of the two expected folders, so the check at the end passes only if the
        // prompt moved the current folder.
        QDir::setCurrent(support::TempRoot());
        QString title;
        bool enabledWhileShown = true;
        support::WhenModal([&](QWidget* modal) {
            title = modal->windowTitle();
            enabledWhileShown = AboutAndExitEnabled();
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (c.choose && dialog != nullptr) {
                support::ChooseFile(*dialog, file);
            } else {
                // A cancelled case ends here, and so does a dialog of another kind, which would
                // otherwise stay open and block the test.
                modal->close();
            }
        });
        // A leftover value shows that a cancelled prompt empties the path instead of leaving it
        // alone.
        QString path = QStringLiteral("stale");
        bool chosen = false;
        if (c.fromWorker) {
            std::atomic<bool> done{false};
            std::thread worker([&] {
                chosen = m_app.PromptOpenFile(path, nullptr, QStringLiteral("All files (*)"));
                done = true;
            });
            ASSERT_TRUE(support::WaitUntil([&] { return done.load(); }));
            worker.join();
        } else {
            chosen = m_app.PromptOpenFile(path, nullptr, QStringLiteral("All files (*)"));
        }
        EXPECT_EQ(chosen, c.choose);
        EXPECT_EQ(path, c.choose ? file : QString());
        EXPECT_EQ(title, QStringLiteral("Open"));
        EXPECT_FALSE(enabledWhileShown);
        EXPECT_FALSE(m_app.m_bModalPrompt);
        EXPECT_EQ(QDir::currentPath(),
                  c.withDocuments ? documents : QCoreApplication::applicationDirPath());
    }
    // The last case leaves Documents as the current folder, so the process moves out before that
    // folder is deleted.
    QDir::setCurrent(support::TempRoot() + QStringLiteral("/work"));
    QDir(documents).removeRecursively();
    QFile::remove(file);
}

} // namespace
