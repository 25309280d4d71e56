// SPDX-License-Identifier: MIT
#pragma once
// A started controller (application, main frame with its presence watcher, control window)
// beside a simulated unit in the process's device root, and image files made for the test:
// the firmware update is run as the user runs it, from the Product panel's request through the
// dialogs (UpdateDriver).

#include "UpdateDriver.h"
#include "platform/MsgWnd.h"
#include "shell/ControllerApp.h"
#include "sim/SimUnit.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CcontrollerDlg;

namespace ft {

namespace sim = tlx27n::sim;

class FirmwareUpdateTest : public testing::Test {
protected:
    void TearDown() override;

    // Plugs in a unit of this product (a unit in its firmware-update state comes back as a
    // standard one), starts the controller and waits until the unit is open. Called again, it
    // ends the controller and the unit it started before.
    void Start(std::uint16_t product, sim::SimOptions options = {});
    // Asks for the update as the Product panel does and plays the script until the dialogs
    // have closed.
    UpdateSeen RunUpdate(const UpdateScript& script);

    // What the Product panel shows as the unit's firmware.
    QString FirmwareLine() const;
    // The presence watcher's starts and stops that reached the main frame, in order (1, 0).
    std::vector<WPARAM> WatcherRequests() const;

    MsgSpy m_spy; // outlives the application and its threads
    std::unique_ptr<sim::SimUnit> m_unit;
    std::unique_ptr<CcontrollerApp> m_app; // ends before the unit goes
    CMainFrame* m_frame = nullptr;
    CcontrollerDlg* m_dlg = nullptr;
};

// A file in the test's folder with these bytes; its path.
QString WriteFile(const QString& name, const std::vector<std::uint8_t>& bytes);
// A TLX-27N image file of this version.
QString ImageFile(const std::string& version);

// The confirmation of a unit in its normal state, as the user reads it.
QString Confirmation(double installed, double fresh);

} // namespace ft
