// SPDX-License-Identifier: MIT
// The firmware update as the user runs it, end to end: the Product panel's request, the licence,
// the update dialog, the file dialog and the confirmation, the unit restarted into its
// firmware-update state and written by the library, and the unit back with its new version.

#include "TestSupport.h"
#include "UpdateFixture.h"
#include "device/DeviceSession.h"
#include "firmware/CFirmUpdateDlg.h"
#include "panels/CmccPanelMain.h"
#include "panels/PanelSupport.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "shell/MainFrame.h"
#include "window/CcontrollerDlg.h"

#include <QTest>
#include <csignal>

namespace {

using ft::FirmwareUpdateTest;
using ft::UpdateScript;
using ft::UpdateSeen;
namespace sim = tlx27n::sim;

// The progress bar from the file's arrival to the end: 100 when the file arrived, 0 when it was
// accepted, 1 to 20 while the unit restarts, the library's values (rising, 21 to 98) and its
// 100, then 99 and 100.
void ExpectProgressOfAnUpdate(const std::vector<int>& progress) {
    ASSERT_GT(progress.size(), 25u);
    std::vector<int> start{100, 0};
    for (int step = 1; step <= 20; ++step) {
        start.push_back(step);
    }
    EXPECT_EQ(std::vector<int>(progress.begin(), progress.begin() + 22), start);
    EXPECT_EQ(std::vector<int>(progress.end() - 3, progress.end()),
              (std::vector<int>{100, 99, 100}));
    int last = 20;
    for (auto it = progress.begin() + 22; it != progress.end() - 3; ++it) {
        EXPECT_GT(*it, last);
        EXPECT_LE(*it, 98);
        last = *it;
    }
}

void ExpectUpdated(const UpdateSeen& seen) {
    EXPECT_TRUE(seen.finished);
    EXPECT_EQ(seen.status, QStringLiteral("Firmware updated successfully."));
    EXPECT_EQ(seen.versionLine, QStringLiteral("Current Firmware Version : 1.09"));
    EXPECT_EQ(seen.startText, QStringLiteral("Close"));
    EXPECT_TRUE(seen.startEnabled);
    ExpectProgressOfAnUpdate(seen.progress);
}

TEST_F(FirmwareUpdateTest, AStandardUnitIsUpdatedFromALocalFile) {
    Start(sim::kProductStandard);
    const QString url = m_dlg->m_strFirmwareUrl;
    UpdateScript script;
    script.file = ft::ImageFile("01.09");
    const UpdateSeen seen = RunUpdate(script);

    EXPECT_TRUE(seen.licenceDeclineCheckedAtStart);
    EXPECT_FALSE(seen.licenceOkEnabledAtStart);
    EXPECT_EQ(seen.versionLineAtStart, QStringLiteral("Current Firmware Version : 1.08"));
    EXPECT_EQ(seen.statusAtStart, QStringLiteral("Updating TLX-27N firmware. Close all related "
                                                 "applications, and press the Start button."));
    EXPECT_TRUE(seen.fileDialogShown);
    ASSERT_EQ(seen.boxes.size(), 1u);
    EXPECT_EQ(seen.boxes[0].title, QStringLiteral("TLX-27N"));
    EXPECT_EQ(seen.boxes[0].text, ft::Confirmation(1.08, 1.09));
    EXPECT_EQ(seen.boxes[0].buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    ExpectUpdated(seen);

    // The unit is back in its normal state with the new firmware, the watcher runs again (it
    // was stopped for the transfer only) and the panels work.
    EXPECT_EQ(m_unit->State().version, "01.09");
    EXPECT_EQ(m_unit->State().productId, sim::kProductStandard);
    EXPECT_EQ(g_nDeviceType, 1);
    EXPECT_EQ(FirmwareLine(), QStringLiteral("Main unit firmware: 1.09"));
    EXPECT_TRUE(m_frame->IsWatcherRunning());
    EXPECT_EQ(WatcherRequests(), (std::vector<WPARAM>{0, 1}));
    const auto* home = static_cast<CmccPanelMain*>(m_dlg->Panels().GetPanel(PANEL_HOME));
    EXPECT_TRUE(support::WaitUntil([&] { return home->DisplayState() == 1; }));
    EXPECT_FALSE(m_dlg->m_bUpdatingFirmware);
    EXPECT_EQ(m_dlg->m_strFirmwareUrl, url);
    EXPECT_FALSE(m_app->m_bModalPrompt);
}

TEST_F(FirmwareUpdateTest, WhileTheUpdateRunsKeysAndClosingDoNothingAndAskedCloseComesAtTheEnd) {
    sim::SimOptions options;
    options.pacing = true; // a transfer of some seconds, as over USB
    Start(sim::kProductNarrowBand, options);
    UpdateScript script;
    script.file = ft::ImageFile("01.09");
    script.closeAtEnd = false; // the close asked for during the run closes the dialog
    bool checked = false;
    script.whileRunning = [&](CFirmUpdateDlg& dialog) {
        checked = true;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.m_bCloseRequested);
        EXPECT_TRUE(dialog.m_bBusy);
        // The tray's Exit is refused, from the menu and as a close of the main frame.
        m_frame->Send(WM_COMMAND, ID_APP_EXIT);
        m_frame->Send(WM_CLOSE);
        EXPECT_FALSE(m_frame->IsDestroyed());
        EXPECT_TRUE(m_dlg->m_bUpdatingFirmware);
    };
    // A call's indicator changes while the library writes: the window goes on at once (the
    // change is kept, not sent to the unit the transfer holds).
    bool transferring = false;
    script.whileTransferring = [&](CFirmUpdateDlg& dialog) {
        transferring = true;
        m_dlg->Post(WM_SET_SKYPE_INDICATOR, 3);
        support::DrainPostedEvents();
        EXPECT_EQ(m_dlg->Device().State().m_nSkypeIndicator, 3);
        EXPECT_EQ(dialog.m_nState, CFirmUpdateDlg::STATE_WRITING);
        EXPECT_EQ(m_unit->State().productId, sim::kProductFirmwareUpdate) << "still writing";
    };
    const UpdateSeen seen = RunUpdate(script);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(transferring);
    EXPECT_FALSE(seen.finished) << "closed at the end without Close being pressed";
    ExpectProgressOfAnUpdate(seen.progress);
    EXPECT_EQ(m_unit->State().version, "01.09");
    EXPECT_EQ(g_nDeviceType, 2);
    EXPECT_EQ(FirmwareLine(), QStringLiteral("Main unit firmware: 1.09"));
    EXPECT_FALSE(m_frame->IsDestroyed());
}

TEST_F(FirmwareUpdateTest, AUnitInItsUpdateStateIsAskedOnlyAboutTheNewVersion) {
    Start(sim::kProductFirmwareUpdate);
    UpdateScript script;
    script.file = ft::ImageFile("01.09");
    const UpdateSeen seen = RunUpdate(script);
    EXPECT_EQ(seen.versionLineAtStart, QStringLiteral("Current Firmware Version : ---"));
    ASSERT_EQ(seen.boxes.size(), 1u);
    EXPECT_EQ(seen.boxes[0].text, QStringLiteral(" New Firmware Version : 1.09 \n Start update?"));
    ExpectUpdated(seen);
    EXPECT_EQ(g_nDeviceType, 1);
    EXPECT_EQ(FirmwareLine(), QStringLiteral("Main unit firmware: 1.09"));
}

TEST_F(FirmwareUpdateTest, AFirstFailedTransferIsTriedOnceMoreThenTheUpdateFails) {
    sim::SimOptions options;
    // Every transfer writes the image and is then refused at the version check.
    options.modeOptions["firmware.check_version"] = "00.00";
    Start(sim::kProductFirmwareUpdate, options);
    support::LogCapture log;
    UpdateScript script;
    script.file = ft::ImageFile("01.09");
    const UpdateSeen seen = RunUpdate(script);
    EXPECT_EQ(seen.status,
              QStringLiteral("Failed to write firmware.\nDisconnect from PC and try again."));
    // Stopped for each transfer and started again after each.
    EXPECT_EQ(WatcherRequests(), (std::vector<WPARAM>{0, 1, 0, 1}));
    EXPECT_TRUE(m_frame->IsWatcherRunning());
    const QStringList warnings = log.Warnings(QStringLiteral("tlx27n.firmware"));
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("trying once more")))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("transfer failed")))
        << warnings[1].toStdString();
    EXPECT_EQ(g_nDeviceType, 4);
    EXPECT_EQ(seen.progress.back(), 100);
    // The unit stays in its firmware-update state, whose display lets the user try again.
    const QWidget* product = m_dlg->Panels().GetPanel(PANEL_PRODUCT);
    EXPECT_TRUE(panels::Item<QWidget>(*product, 1035)->isEnabled());  // update
    EXPECT_FALSE(panels::Item<QWidget>(*product, 1034)->isEnabled()); // reset
    EXPECT_TRUE(panels::Item<QWidget>(*product, 1033)->isEnabled());  // help
    EXPECT_FALSE(m_dlg->Tab(PANEL_HOME)->isEnabled());
}

TEST_F(FirmwareUpdateTest, TheSessionsEndDuringTheConfirmationEndsTheUpdateWithoutAHang) {
    Start(sim::kProductStandard);
    UpdateScript script;
    script.file = ft::ImageFile("01.09");
    script.inFirstBox = [] { ::raise(SIGTERM); };
    const UpdateSeen seen = RunUpdate(script);
    ASSERT_EQ(seen.boxes.size(), 1u);
    // The box counted as Cancel: the unit was never restarted.
    EXPECT_EQ(m_unit->State().version, "01.08");
    EXPECT_EQ(g_nDeviceType, 1);
    EXPECT_FALSE(m_dlg->m_bUpdatingFirmware);
    // The program's end goes on once the loops have unwound.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace
