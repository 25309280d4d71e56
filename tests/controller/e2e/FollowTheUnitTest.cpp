// SPDX-License-Identifier: MIT
// The controller follows a simulated unit from plugging in to unplugging: the real main frame
// with its presence watcher, the control window and its panels, the library and the PC's audio
// endpoints on a private PulseAudio server.

#include "PulseTestServer.h"
#include "TestSupport.h"
#include "device/DeviceSession.h"
#include "panels/CmccPanelMain.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelProduct.h"
#include "panels/PanelSupport.h"
#include "platform/AppGlobals.h"
#include "shell/ControllerApp.h"
#include "shell/MainFrame.h"
#include "sim/SimUnit.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/CxStaticLabel.h"
#include "window/CcontrollerDlg.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace sim = tlx27n::sim;
using tlx27n_test::PulseKind;
using tlx27n_test::PulseTestServer;
using E = CmccPanelMain;

class FollowTheUnitTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.Running()) << m_server.Error();
        sim::SimOptions options;
        options.plugged = false;
        options.restartDelay = std::chrono::milliseconds(300);
        m_unit = std::make_unique<sim::SimUnit>(
            qEnvironmentVariable("TLX27N_HID_ROOT").toStdString(), options);
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = m_app.MainFrame();
        m_dlg = m_frame->ControlWindow();
    }
    void TearDown() override { g_nDeviceType = 0; }

    DeviceSession& Session() const { return m_dlg->Device(); }
    CmccPanelMain& Home() const {
        return *qobject_cast<CmccPanelMain*>(m_dlg->Panels().GetPanel(PANEL_HOME));
    }
    CmccPanelOptGeneral& General() const {
        return *qobject_cast<CmccPanelOptGeneral*>(m_dlg->Panels().GetPanel(PANEL_GENERAL));
    }
    QString FirmwareLine() const {
        const QWidget* product = m_dlg->Panels().GetPanel(PANEL_PRODUCT);
        return panels::Item<CxStaticLabel>(*product, 1041)->GetWindowText();
    }
    bool On(E::Element element) const { return Home().ElementLabel(element)->isEnabled(); }
    bool SourceMuted() const {
        return m_server.Muted(PulseKind::Source, PulseTestServer::kUnitSource) == true;
    }

    PulseTestServer m_server;
    std::unique_ptr<sim::SimUnit> m_unit;
    CcontrollerApp m_app; // ends before the unit goes
    CMainFrame* m_frame = nullptr;
    CcontrollerDlg* m_dlg = nullptr;
};

TEST_F(FollowTheUnitTest, FromPluggingInToUnplugging) {
    using support::WaitUntil;
    // No unit: the first presence report shows the tray state for a missing unit.
    ASSERT_TRUE(WaitUntil([&] { return m_frame->m_nTrayState == CMainFrame::TRAY_NO_DEVICE; }));
    EXPECT_EQ(Home().DisplayState(), 6);

    // Plugged in: the connection opens, the version is shown, the unit's state arrives.
    m_unit->Plug();
    ASSERT_TRUE(WaitUntil([&] {
        return FirmwareLine() == QStringLiteral("Main unit firmware: 1.08") &&
               Home().DisplayState() == 1;
    }));
    EXPECT_EQ(g_nDeviceType, 1);
    EXPECT_EQ(m_frame->m_nTrayState, CMainFrame::TRAY_SKYPE_NOT_DETECTED);
    EXPECT_FALSE(On(E::ELEMENT_MONO_LOCK));

    // The unit's microphone-mute key mutes the PC's microphone and lights the indicator.
    m_unit->PressMicMuteKey();
    ASSERT_TRUE(WaitUntil([&] { return SourceMuted() && On(E::ELEMENT_MIC_MUTE); }));

    // Turning the unit changes the Home picture: lying with the microphone muted, lying,
    // upright again.
    m_unit->Turn(sim::Orientation::Lying);
    ASSERT_TRUE(WaitUntil([&] { return Home().DisplayState() == 5; }));
    m_unit->PressMicMuteKey();
    ASSERT_TRUE(WaitUntil([&] { return Home().DisplayState() == 4 && !SourceMuted(); }));
    m_unit->Turn(sim::Orientation::Upright);
    ASSERT_TRUE(WaitUntil([&] { return Home().DisplayState() == 1; }));

    // Narrow band chosen on the General panel and confirmed: the unit restarts and comes back
    // as a narrow-band unit with the mono-lock badge.
    const auto box = support::AnswerNextMessageBox(QMessageBox::Ok);
    General().BandwidthButton()->Menu()->actions().at(1)->trigger();
    EXPECT_TRUE(box->shown);
    ASSERT_TRUE(WaitUntil([&] {
        return g_nDeviceType == 2 && Session().State().m_hDevice != nullptr &&
               On(E::ELEMENT_MONO_LOCK);
    }));
    EXPECT_EQ(General().BandwidthButton()->m_nValue, CmccPanelOptGeneral::kBandNarrow);
    EXPECT_EQ(m_unit->State().productId, sim::kProductNarrowBand);

    // Unplugged: the connection closes, the panels grey out, the tray shows no unit.
    m_unit->Unplug();
    ASSERT_TRUE(WaitUntil([&] { return Session().State().m_hDevice == nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return m_frame->m_nTrayState == CMainFrame::TRAY_NO_DEVICE; }));
    EXPECT_EQ(Home().DisplayState(), 6);
    for (const E::Element element : {E::ELEMENT_MIC_MUTE, E::ELEMENT_MONO_LOCK}) {
        EXPECT_FALSE(On(element)) << element;
    }
    EXPECT_FALSE(Home().LevelSlider()->isEnabled());
    EXPECT_EQ(FirmwareLine(), QStringLiteral("Main unit firmware: ---"));
    EXPECT_FALSE(g_bDeviceOpen);
}

} // namespace
