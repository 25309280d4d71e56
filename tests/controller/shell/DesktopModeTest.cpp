// SPDX-License-Identifier: MIT
// Desktops with and without a tray: how the control window shows itself at the first presence
// report, when the tray goes away and comes back, and what a second start is answered.

#include "FrameFixture.h"
#include "platform/Messages.h"
#include "platform/TrayHost.h"

#include <QContextMenuEvent>
#include <QCoreApplication>

namespace {

using namespace std::chrono_literals;

// A tray that the test switches on and off.
struct TestTray {
    bool available = false;
    platform::TrayHost* host = nullptr;

    void UseIn(CMainFrame& frame) {
        auto made = std::make_unique<platform::TrayHost>([this] { return available; }, 0ms);
        host = made.get();
        frame.SetTrayHost(std::move(made));
    }
    void Set(bool now) {
        available = now;
        host->Recheck();
    }
};

void ReportNoUnit(CMainFrame& frame) {
    frame.Post(WM_DEVICE_PRESENCE, 0, 0);
    support::DrainPostedEvents();
}

// An ordinary window the task switcher lists, or the tray program's dialog.
void ExpectOrdinary(const CcontrollerDlg& dlg, bool ordinary) {
    EXPECT_EQ(dlg.IsOrdinaryWindow(), ordinary);
    EXPECT_EQ(dlg.windowType(), ordinary ? Qt::Window : Qt::Dialog);
    EXPECT_EQ(dlg.windowFlags().testFlag(Qt::WindowMinimizeButtonHint), ordinary);
    EXPECT_TRUE(dlg.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(DesktopMode, TheFirstReportOpensTheWindowWhereThereIsNoTrayOrWhenAsked) {
    const struct {
        bool tray;
        bool show; // --show
        bool shown;
    } cases[] = {
        {true, false, false}, {true, true, true}, {false, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tray " << c.tray << ", --show " << c.show);
        CcontrollerApp app;
        app.m_bShowAtFirstReport = c.show;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame& frame = *app.MainFrame();
        CcontrollerDlg& dlg = *frame.ControlWindow();
        TestTray tray{c.tray};
        tray.UseIn(frame);
        EXPECT_FALSE(dlg.isVisible());
        ExpectOrdinary(dlg, !c.tray);

        ReportNoUnit(frame);
        EXPECT_EQ(dlg.isVisible(), c.shown);
        EXPECT_FALSE(app.m_bShowAtFirstReport);

        // Closing hides it; later reports leave it hidden.
        dlg.close();
        EXPECT_FALSE(dlg.isVisible());
        ReportNoUnit(frame);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_FALSE(frame.IsDestroyed());
    }
}

class DesktopModeTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_tray.available = true;
        m_tray.UseIn(*m_frame);
    }
    TestTray m_tray;
};

TEST_F(DesktopModeTest, WhenTheTrayGoesTheWindowOpensAndStaysAnOrdinaryWindow) {
    ReportNoUnit(*m_frame);
    ASSERT_FALSE(m_dlg->isVisible());
    support::LogCapture log;

    m_tray.Set(false); // the panel went away for good
    ASSERT_TRUE(support::WaitUntil([&] { return m_dlg->isVisible(); }));
    ExpectOrdinary(*m_dlg, true);
    EXPECT_TRUE(log.Warnings(QStringLiteral("tlx27n.tray"))
                    .filter(QStringLiteral("the system tray went away"))
                    .size() == 1)
        << log.Warnings(QStringLiteral("tlx27n.tray")).join(u'\n').toStdString();

    // The tray menu is the window's context menu now.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                 m_dlg->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(m_dlg, &rightClick);
    EXPECT_TRUE(m_frame->TrayMenu().isVisible());
    m_frame->TrayMenu().hide();

    // The tray comes back: the window stays where it is, as the tray program's dialog.
    m_dlg->move(40, 30);
    const QPoint at = m_dlg->pos();
    m_tray.Set(true);
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->pos(), at);
    ExpectOrdinary(*m_dlg, false);
    QCoreApplication::sendEvent(m_dlg, &rightClick);
    EXPECT_FALSE(m_frame->TrayMenu().isVisible());
}

TEST_F(DesktopModeTest, ATrayGoneBeforeTheFirstReportOpensTheWindowAtTheReport) {
    m_tray.Set(false);
    ASSERT_TRUE(support::WaitUntil([&] { return !m_frame->TrayAvailable(); }));
    support::DrainPostedEvents();
    EXPECT_FALSE(m_dlg->isVisible());
    ReportNoUnit(*m_frame);
    EXPECT_TRUE(m_dlg->isVisible());
}

TEST_F(DesktopModeTest, ASecondStartShowsTheWindowWhereItIsTheOnlyWayToIt) {
    const struct {
        bool tray;
        const char* question;
        const char* answer;
        bool shown;
    } cases[] = {
        {true, "start", "running", false},  {true, "show", "shown", true},
        {false, "start", "shown", true},    {false, "show", "shown", true},
        {false, "raise", "unknown", false}, {true, "", "unknown", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tray " << c.tray << ", " << c.question);
        m_tray.Set(c.tray);
        ASSERT_TRUE(support::WaitUntil([&] { return m_frame->TrayAvailable() == c.tray; }));
        m_dlg->hide();
        EXPECT_EQ(m_frame->AnswerSecondStart(c.question), QByteArray(c.answer));
        EXPECT_EQ(m_dlg->isVisible(), c.shown);
    }
    // A minimized window comes back as it was.
    m_dlg->showMinimized();
    EXPECT_EQ(m_frame->AnswerSecondStart("show"), QByteArray("shown"));
    EXPECT_TRUE(m_dlg->isVisible());
    EXPECT_FALSE(m_dlg->isMinimized());
}

} // namespace
