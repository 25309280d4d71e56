// SPDX-License-Identifier: MIT
// The control window itself: its creation and fixed size, the tabs and panels, closing,
// Enter, Esc and the other keys, the profile it reads, the sound settings command and the
// surface the device side uses.

#include "WindowFixture.h"
#include "firmware/CSettingsDlg.h"
#include "panels/CmccPanelMain.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "res/Resources.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/DlgItem.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Drives the control window by posted messages, clicks, keys and direct calls, then reads back its
// tabs, shown panel, geometry and recorded messages. Posted messages are handled only when events
// run, so the tests drain or wait before they check the outcome. ShowWindow shows the window
// through the frame and clears the spy, which leaves only the records of the steps that follow.
// This table is indexed by panel number minus one and follows the tabs from left to right, which
// is not the numeric order of the ids.
constexpr int kTabIds[] = {1005, 1007, 1006, 1008}; // Home, Sound, General, Product

QPoint Centre(const QRect& r) {
    // Differs from QRect::center(), which takes the middle of the first and last pixel: for x 0
    // and width 10 this gives 5, center() gives 4.
    return {r.x() + r.width() / 2, r.y() + r.height() / 2};
}

} // namespace

TEST_F(WindowTest, StartsHiddenWithTheTabsInARowAboveTheHomePanel) {
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->windowTitle(), res::String(405));
    EXPECT_FALSE(m_dlg->windowIcon().isNull());
    for (const int size : {16, 32}) { // the small and the big icon are the program's icon
        EXPECT_EQ(m_dlg->windowIcon().pixmap(size).toImage(), res::Icon(110).pixmap(size).toImage())
            << size;
    }

    // Left to right Home, Sound, General, Product, each as large as its face, with its word.
    struct Tab {
        int panel;
        int control;
        unsigned text;
        unsigned face;
    };
    const Tab tabs[] = {{PANEL_HOME, 1005, 401, 205},
                        {PANEL_SOUND, 1007, 403, 218},
                        {PANEL_GENERAL, 1006, 402, 200},
                        {PANEL_PRODUCT, 1008, 404, 207}};
    // Running left edge: each tab must begin where the one before it ended, and after the loop x
    // is the width of the whole row.
    int x = 0;
    for (const Tab& t : tabs) {
        const CxBitmapSelectSwitchButton* tab = m_dlg->Tab(t.panel);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetDlgCtrlID(), t.control);
        EXPECT_EQ(tab->pos(), QPoint(x, 0)) << t.control;
        EXPECT_EQ(tab->size(), res::ButtonFace(t.face).size()) << t.control;
        EXPECT_EQ(widgets::GetWindowText(tab), res::String(t.text));
        EXPECT_EQ(tab->toolTip(), res::String(t.text));
        x += tab->width();
    }
    const int tabHeight = m_dlg->Tab(PANEL_HOME)->height();
    const CmccPanel* home = m_dlg->Panels().GetPanel(PANEL_HOME);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->pos(), QPoint(0, tabHeight));
    // The stored size and the real size are both checked, since other tests use the stored one as
    // the fixed size to return to.
    EXPECT_EQ(QSize(m_dlg->m_nWindowWidth, m_dlg->m_nWindowHeight),
              QSize(x, tabHeight + home->height()));
    EXPECT_EQ(m_dlg->size(), QSize(x, tabHeight + home->height()));

    EXPECT_EQ(TabsOn(), std::vector<int>{PANEL_HOME});
    EXPECT_EQ(ShownPanel(), home);
    EXPECT_EQ(m_dlg->Panels().m_nCurrent, PANEL_HOME);
    // Without a device the Home panel shows the unit greyed.
    EXPECT_EQ(static_cast<const CmccPanelMain*>(home)->DisplayState(), 6);
}

TEST_F(WindowTest, TheViewCommandShowsItCentredOnceAndLaterWhereTheUserLeftIt) {
    m_frame->Post(WM_COMMAND, ID_VIEW_CONTROLLER, 0);
    ASSERT_TRUE(support::WaitUntil([this] { return m_dlg->isVisible(); }));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offset = Centre(m_dlg->frameGeometry()) - Centre(work);
    // Halving odd sizes can move a centre by a pixel, so an exact match is not asked for.
    EXPECT_LE(std::abs(offset.x()), 2);
    EXPECT_LE(std::abs(offset.y()), 2);
    EXPECT_EQ(m_dlg->size(), QSize(m_dlg->m_nWindowWidth, m_dlg->m_nWindowHeight));
    EXPECT_EQ(ShownPanel(), m_dlg->Panels().GetPanel(PANEL_HOME));

    m_dlg->move(m_dlg->pos() + QPoint(40, 30));
    // Read back instead of computed, so the later comparison uses the place the window really
    // reports.
    const QPoint moved = m_dlg->pos();
    // Closing only hides the window, so the same window, with its position, comes back for the
    // next view command.
    m_dlg->Post(WM_CLOSE);
    support::DrainPostedEvents();
    m_frame->Post(WM_COMMAND, ID_VIEW_CONTROLLER, 0);
    ASSERT_TRUE(support::WaitUntil([this] { return m_dlg->isVisible(); }));
    EXPECT_EQ(m_dlg->pos(), moved);
}

TEST_F(WindowTest, EachTabShowsItsPanelAndExactlyOneTabIsOn) {
    struct Step {
        int tab;   // control id clicked
        int panel; // panel shown afterwards
    };
    // 1008 comes twice in a row so that the second click meets a tab that is already on. The other
    // steps each change the panel.
    const Step steps[] = {{1007, PANEL_SOUND},   {1006, PANEL_GENERAL}, {1008, PANEL_PRODUCT},
                          {1008, PANEL_PRODUCT}, {1005, PANEL_HOME},    {1006, PANEL_GENERAL}};
    ShowWindow();
    for (const Step& step : steps) {
        auto* tab = static_cast<CxBitmapSelectSwitchButton*>(widgets::GetDlgItem(m_dlg, step.tab));
        // Must be read before the click, which turns the tab on. It is true only in the fourth
        // step, where the window must get no WM_COMMAND; in the other five it must get at least
        // one.
        const bool wasOn = tab->IsOn();
        // Drops the records of the earlier steps, so the check below counts this click alone.
        m_spy.Clear();
        QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(10, 10));
        support::DrainPostedEvents();
        EXPECT_EQ(TabsOn(), std::vector<int>{step.panel}) << step.tab;
        EXPECT_EQ(ShownPanel(), m_dlg->Panels().GetPanel(step.panel)) << step.tab;
        EXPECT_EQ(m_dlg->Panels().m_nCurrent, step.panel) << step.tab;
        // A click on the selected tab tells nobody anything.
        EXPECT_EQ(To(*m_dlg, WM_COMMAND).empty(), wasOn) << step.tab;
    }
}

TEST_F(WindowTest, EachTabShowsItsOwnFaceOnWhenSelectedAndOffOtherwise) {
    struct Faces {
        int panel;
        unsigned off;
        unsigned on;
    };
    const Faces faces[] = {{PANEL_HOME, 205, 206},
                           {PANEL_SOUND, 218, 219},
                           {PANEL_GENERAL, 200, 201},
                           {PANEL_PRODUCT, 207, 208}};
    // Loads the expected face through CxImage as well, so that both sides of the comparison are
    // pictures as CxImage holds them.
    const auto face = [](unsigned id) {
        CxImage image;
        image.Load(res::ButtonFace(id));
        return image.Image();
    };
    for (const Faces& selected : faces) {
        m_dlg->ShowPanel(selected.panel);
        support::DrainPostedEvents();
        for (const Faces& f : faces) {
            const QImage shown = m_dlg->Tab(f.panel)->CurrentFace().Image();
            const unsigned expected = f.panel == selected.panel ? f.on : f.off;
            EXPECT_EQ(shown, face(expected)) << "tab " << f.panel << " with " << selected.panel;
            // The opposite face must differ. If the on and off faces looked alike, the check above
            // would pass whichever one the tab showed.
            EXPECT_NE(shown, face(f.panel == selected.panel ? f.off : f.on)) << f.panel;
        }
    }
}

TEST_F(WindowTest, TabCommandsPostedToTheWindowSelectTheirPanels) {
    // Home is shown at the start, so the order begins elsewhere and each command has to change the
    // panel; one that did nothing would fail.
    for (const int panel : {PANEL_PRODUCT, PANEL_SOUND, PANEL_HOME, PANEL_GENERAL}) {
        m_dlg->Post(WM_COMMAND, static_cast<WPARAM>(kTabIds[panel - 1]), 0);
        support::DrainPostedEvents();
        EXPECT_EQ(TabsOn(), std::vector<int>{panel});
        EXPECT_EQ(ShownPanel(), m_dlg->Panels().GetPanel(panel));
    }
    // ShowPanel of an unknown id turns every tab off and leaves the panel shown.
    m_dlg->ShowPanel(7);
    EXPECT_TRUE(TabsOn().empty());
    // General was the last panel selected in the loop, so it is the one that must still be shown.
    EXPECT_EQ(ShownPanel(), m_dlg->Panels().GetPanel(PANEL_GENERAL));
}

TEST_F(WindowTest, EnterEscAndCloseRequestsOnlyHideTheWindow) {
    struct Case {
        const char* name;
        std::function<void(CcontrollerDlg*)> act;
        bool hides;
    };
    // Enter and Esc, whether as commands or as keys, leave the window shown; WM_CLOSE and close()
    // hide it.
    const Case cases[] = {
        {"IDOK command", [](CcontrollerDlg* d) { d->Post(WM_COMMAND, IDOK, 0); }, false},
        {"IDCANCEL command", [](CcontrollerDlg* d) { d->Post(WM_COMMAND, IDCANCEL, 0); }, false},
        {"Enter", [](CcontrollerDlg* d) { QTest::keyClick(d, Qt::Key_Return); }, false},
        {"Esc", [](CcontrollerDlg* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"WM_CLOSE", [](CcontrollerDlg* d) { d->Post(WM_CLOSE); }, true},
        {"close button", [](CcontrollerDlg* d) { d->close(); }, true},
    };
    for (const Case& c : cases) {
        // Needed in each turn, because a case that hides the window would leave the next one
        // nothing to act on.
        ShowWindow();
        c.act(m_dlg);
        support::DrainPostedEvents();
        EXPECT_EQ(m_dlg->isVisible(), !c.hides) << c.name;
        // The frame must outlive each of these requests: hiding the window does not end the
        // program.
        EXPECT_FALSE(m_frame->IsDestroyed()) << c.name;
    }
}

TEST_F(WindowTest, KeyPressesDoNotOperateTheWindowOrItsPanels) {
    ShowWindow();
    // Disabled widgets get no key events from Qt, so with the panels disabled the test would pass
    // without showing anything about the slider.
    m_dlg->EnableAllPanels(true);
    support::DrainPostedEvents(); // the Home panel asks for the unit's status
    auto* home = static_cast<CmccPanelMain*>(m_dlg->Panels().GetPanel(PANEL_HOME));
    CxSliderCtrl* slider = home->LevelSlider();
    ASSERT_NE(slider, nullptr);
    // Taken after the drain, so that a change caused by enabling the panels does not count as one
    // caused by a key.
    const int position = slider->m_nPos;
    QWidget* targets[] = {m_dlg, m_dlg->Tab(PANEL_SOUND), home, slider};
    const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Left,  Qt::Key_Up,     Qt::Key_PageDown,
                            Qt::Key_Tab,   Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape};
    for (QWidget* target : targets) {
        target->setFocus();
        for (const Qt::Key key : keys) {
            m_spy.Clear();
            QTest::keyClick(target, key);
            support::DrainPostedEvents();
            // The spy records messages to every window, so no records at all means that the key
            // made neither the window nor its panel send anything.
            EXPECT_TRUE(m_spy.Records().empty()) << key;
            EXPECT_EQ(slider->m_nPos, position) << key;
            EXPECT_EQ(TabsOn(), std::vector<int>{PANEL_HOME}) << key;
            EXPECT_TRUE(m_dlg->isVisible()) << key;
        }
    }
}

TEST_F(WindowTest, TheSizeSnapsBackWhereTheFrameIgnoresTheFixedSize) {
    ShowWindow();
    const QSize fixed(m_dlg->m_nWindowWidth, m_dlg->m_nWindowHeight);
    m_dlg->resize(fixed + QSize(50, 20));
    EXPECT_EQ(m_dlg->size(), fixed);
    // As a window manager that ignores the size hints would do it.
    m_dlg->setMinimumSize(0, 0);
    // With the limits lifted, QWidget::resize no longer bounds the size by itself, and the window
    // has to restore it on its own.
    m_dlg->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // One size far off, one a single pixel too wide and one a single pixel too low: the smallest
    // deviation counts too.
    for (const QSize size : {QSize(200, 100), fixed + QSize(1, 0), fixed + QSize(0, -1)}) {
        m_dlg->resize(size);
        // Checked without a drain: the size has to be back by the time resize returns.
        EXPECT_EQ(m_dlg->size(), fixed) << size.width() << "x" << size.height();
    }
}

TEST_F(WindowTest, ReadsTheWarningChoiceAndTheFirmwareAddressFromTheProfile) {
    // Nothing has been written to the profile by this test yet, so these are the defaults: warning
    // on and the built-in address.
    EXPECT_TRUE(m_dlg->m_bShowMicMuteWarnMsg);
    EXPECT_EQ(m_dlg->m_strFirmwareUrl, QString::fromLatin1(kDefaultFirmwareUrl));

    struct Case {
        int warn;
        const char* url;
        bool expectedWarn;
    };
    const Case cases[] = {{0, "https://example.org/fw.bin", false},
                          {1, "file:///srv/fw/TLX-27N.bin", true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteProfileInt(QStringLiteral("ShowMicMuteWarnMsg"), c.warn));
        ASSERT_TRUE(
            platform::WriteProfileString(QStringLiteral("URL"), QString::fromLatin1(c.url)));
        // A new window is made after the writes because m_dlg was created before them. It lives
        // for one turn, so each case reads its own values.
        CcontrollerDlg second(m_frame);
        EXPECT_EQ(second.m_bShowMicMuteWarnMsg, c.expectedWarn) << c.url;
        EXPECT_EQ(second.m_strFirmwareUrl, QString::fromLatin1(c.url));
    }
}

TEST_F(WindowTest, AudioDevicePropertiesOpensTheFirstSoundSettingsInstalled) {
    struct Case {
        std::vector<const char*> installed;
        const char* program; // expected, nullptr for none
        const char* argument;
    };
    // The first case lists systemsettings first and still expects pavucontrol: the choice follows
    // a fixed preference, not the order of installation. With nothing installed, no request may be
    // made.
    const Case cases[] = {
        {{"systemsettings", "pavucontrol"}, "pavucontrol", "--tab=3"},
        {{"gnome-control-center"}, "gnome-control-center", "sound"},
        {{"systemsettings"}, "systemsettings", "kcm_pulseaudio"},
        {{}, nullptr, nullptr},
    };
    const QByteArray path = qgetenv("PATH");
    for (const Case& c : cases) {
        // This directory becomes the whole PATH, so programs installed on the test machine cannot
        // be found and change the result.
        QTemporaryDir bin;
        ASSERT_TRUE(bin.isValid());
        for (const char* name : c.installed) {
            QFile program(QDir(bin.path()).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
            // A search of the PATH counts only files that may be executed, so the empty file gets
            // its executable bit.
            program.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
        }
        qputenv("PATH", bin.path().toLocal8Bit());
        platform::ShellSpy shell;
        m_frame->Post(WM_COMMAND, ID_AUDIO_PROPERTIES, 0); // through the frame, as the menu does
        support::DrainPostedEvents();
        // Restored before the checks, since a failed ASSERT leaves the test at once and would
        // otherwise leave the PATH replaced for the tests after it.
        qputenv("PATH", path);
        if (c.program == nullptr) {
            EXPECT_TRUE(shell.Requests().empty());
            continue;
        }
        ASSERT_EQ(shell.Requests().size(), 1U) << c.program;
        // The full path is expected, which shows that the program was found in this case's
        // directory.
        EXPECT_EQ(shell.Requests()[0].program,
                  QDir(bin.path()).filePath(QString::fromLatin1(c.program)));
        EXPECT_EQ(shell.Requests()[0].arguments, QStringList{QString::fromLatin1(c.argument)});
    }
}

TEST_F(WindowTest, TheDeviceSideRegistersHandlersAndTimersAndDrivesTabsAndPanels) {
    std::vector<std::pair<WPARAM, LPARAM>> seen;
    m_dlg->AddHandler(WM_DEVICE_NOTIFY, [&seen](WPARAM w, LPARAM l) -> LRESULT {
        seen.emplace_back(w, l);
        return 7;
    });
    m_dlg->Post(WM_DEVICE_NOTIFY, 50, 3);
    support::DrainPostedEvents();
    EXPECT_EQ(seen, (std::vector<std::pair<WPARAM, LPARAM>>{{50, 3}}));
    // Send returns the handler's own result, 7, where Post returns before the handler has run. The
    // call also adds {1, 2} to seen, so the comparison above has to come first.
    EXPECT_EQ(m_dlg->Send(WM_DEVICE_NOTIFY, 1, 2), 7);

    int fired = 0;
    m_dlg->AddTimer(0x5050, [this, &fired] {
        // The timer repeats until it is killed, so the handler stops it first; otherwise later
        // ticks would raise fired above 1.
        m_dlg->KillTimer(0x5050);
        ++fired;
    });
    m_dlg->SetTimer(0x5050, std::chrono::milliseconds(1));
    ASSERT_TRUE(support::WaitUntil([&fired] { return fired > 0; }));
    // Lets a tick that is already waiting arrive, so that it would be counted.
    support::DrainPostedEvents();
    EXPECT_EQ(fired, 1);

    // The firmware-update state's tabs: only Product usable and on.
    for (const int id : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL}) {
        m_dlg->CheckTab(id, false);
        m_dlg->EnableTab(id, false);
    }
    m_dlg->ShowPanel(PANEL_PRODUCT);
    EXPECT_EQ(TabsOn(), std::vector<int>{PANEL_PRODUCT});
    // Without a disabled face, a disabled tab shows its face faded.
    EXPECT_NE(m_dlg->Tab(PANEL_SOUND)->graphicsEffect(), nullptr);
    EXPECT_EQ(m_dlg->Tab(PANEL_PRODUCT)->graphicsEffect(), nullptr);
    ShowWindow();
    // The tab is disabled, so the click must leave Product shown. The same click after EnableTab
    // must switch to Home.
    QTest::mouseClick(m_dlg->Tab(PANEL_HOME), Qt::LeftButton, {}, QPoint(10, 10));
    support::DrainPostedEvents();
    EXPECT_EQ(ShownPanel(), m_dlg->Panels().GetPanel(PANEL_PRODUCT));
    m_dlg->EnableTab(PANEL_HOME, true);
    EXPECT_EQ(m_dlg->Tab(PANEL_HOME)->graphicsEffect(), nullptr);
    QTest::mouseClick(m_dlg->Tab(PANEL_HOME), Qt::LeftButton, {}, QPoint(10, 10));
    support::DrainPostedEvents();
    EXPECT_EQ(ShownPanel(), m_dlg->Panels().GetPanel(PANEL_HOME));
    // An unknown panel number gives null, so callers have to check before they use the result.
    EXPECT_EQ(m_dlg->Tab(9), nullptr);
}
