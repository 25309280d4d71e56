// SPDX-License-Identifier: MIT
// The about box: its contents, one box for every way of asking for it, its place, and its
// hiding for OK, Esc and modal prompts.

#include "WindowFixture.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "res/Resources.h"
#include "widgets/DlgItem.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// Checks the one about box that the control window hands out through AboutBox(), which the tests
// read both hidden and shown. Commands are posted to the frame or the window and take effect when
// the posted events are drained, so visibility is checked after that. Counting the top-level
// widgets of the box's type shows whether a command made a second box.
int AboutBoxes() {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        count += qobject_cast<CAboutDlg*>(window) != nullptr ? 1 : 0;
    }
    return count;
}

} // namespace

TEST_F(WindowTest, TheAboutBoxNamesTheProgramItsVersionTheMakerAndTheSupportLink) {
    CAboutDlg& about = m_dlg->AboutBox();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.parentWidget(), m_dlg);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("TLX-27N Controller"));
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        // Labels without text, such as one that holds a picture, have nothing to compare.
        if (!label->text().isEmpty()) {
            texts << label->text();
        }
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("TLX-27N Controller")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Version 1.08")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Support information")));
    EXPECT_TRUE(texts.filter(QStringLiteral("Morvane")).size() == 1);
    EXPECT_EQ(widgets::GetDlgItem(&about, CAboutDlg::IDC_SUPPORT_LINK), &about.m_link);
    EXPECT_EQ(about.m_link.GetLinkText(), res::String(435));
    EXPECT_EQ(about.m_link.GetLinkUrl(), res::String(435));

    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect box = about.frameGeometry();
    // Both halves are rounded down on their own: a screen 1920 wide and a box 301 wide give 960 -
    // 150 = 810, where halving the difference would give 809.
    EXPECT_EQ(box.x(), screen.width() / 2 - box.width() / 2);
    EXPECT_EQ(box.y(), screen.height() / 2 - box.height() / 2);

    // Its link opens the support page.
    platform::ShellSpy shell;
    // The spy above must exist before the click, or the request to open the page would not be
    // recorded.
    m_dlg->ShowAboutBox();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(&about.m_link, Qt::LeftButton, {}, QPoint(3, about.m_link.height() / 2));
    ASSERT_EQ(shell.Requests().size(), 1U);
    EXPECT_EQ(shell.Requests()[0].url, QUrl(res::String(435)));
}

TEST_F(WindowTest, EveryAboutCommandShowsTheSameBoxAtTheSamePlace) {
    struct Case {
        const char* name;
        std::function<void()> ask;
    };
    // The low four bits of a WM_SYSCOMMAND's wParam belong to the system, so IDM_ABOUTBOX | 0xF
    // has to count as IDM_ABOUTBOX.
    const Case cases[] = {
        {"tray menu", [this] { m_frame->Post(WM_COMMAND, ID_APP_ABOUT, 0); }},
        {"system menu", [this] { m_dlg->Post(WM_SYSCOMMAND, IDM_ABOUTBOX, 0); }},
        {"system menu, low bits set",
         [this] { m_dlg->Post(WM_SYSCOMMAND, IDM_ABOUTBOX | 0xF, 0); }},
        {"the window's menu",
         [this] {
             QMenu* menu = m_dlg->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
             // A failed ASSERT leaves only this lambda; the loop below goes on to its own checks.
             ASSERT_NE(menu, nullptr);
             ASSERT_EQ(menu->actions().size(), 1);
             EXPECT_EQ(menu->actions()[0]->text(), res::String(101));
             menu->actions()[0]->trigger();
         }},
    };
    CAboutDlg& about = m_dlg->AboutBox();
    // Taken while the box is still hidden, so the first showing is held to the same place as the
    // later ones.
    const QPoint place = about.pos();
    for (const Case& c : cases) {
        c.ask();
        support::DrainPostedEvents();
        EXPECT_TRUE(about.isVisible()) << c.name;
        EXPECT_EQ(about.pos(), place) << c.name;
        EXPECT_EQ(AboutBoxes(), 1) << c.name;
        // Also hides the box for the next case, whose visibility check would otherwise pass
        // without its command doing anything.
        QTest::mouseClick(about.findChild<QPushButton*>(), Qt::LeftButton); // OK
        EXPECT_FALSE(about.isVisible()) << c.name;
    }
    // Another system command does not show it.
    m_dlg->Post(WM_SYSCOMMAND, 0xF020, 0);
    support::DrainPostedEvents();
    EXPECT_FALSE(about.isVisible());
}

TEST_F(WindowTest, TheAboutBoxHidesForEnterEscAndEveryModalPrompt) {
    struct Case {
        const char* name;
        std::function<void()> hide;
    };
    const Case cases[] = {
        {"Enter", [this] { QTest::keyClick(&m_dlg->AboutBox(), Qt::Key_Return); }},
        {"Esc", [this] { QTest::keyClick(&m_dlg->AboutBox(), Qt::Key_Escape); }},
        {"modal prompt relayed", [this] { m_frame->Post(WM_MODAL_PROMPT, 0, 0); }},
        {"modal prompt begun", [this] { m_app.BeginModalPrompt(); }},
    };
    for (const Case& c : cases) {
        m_dlg->ShowAboutBox();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dlg->AboutBox())) << c.name;
        c.hide();
        // Two of the cases act by a direct key click, one by a posted message and one by a call;
        // the drain lets the posted one arrive before the check.
        support::DrainPostedEvents();
        EXPECT_FALSE(m_dlg->AboutBox().isVisible()) << c.name;
        // Cleared so that no case leaves the flag set for the next showing.
        m_app.m_bModalPrompt = false;
    }
}
