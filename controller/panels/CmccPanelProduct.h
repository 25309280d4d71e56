// SPDX-License-Identifier: MIT
#pragma once
// CmccPanelProduct, the Product panel: starts a firmware update, resets the unit, opens the
// user's manual (each a request posted to the main window), and shows the versions of the
// unit's firmware and of this program.

#include "panels/CmccPanel.h"

#include <string_view>

class CmccPanelProduct : public CmccPanel {
    Q_OBJECT
public:
    // This program's version, as the Product panel and the about box show it.
    static constexpr const char* kControllerVersion = "1.08";

    explicit CmccPanelProduct(QWidget* parent);
    ~CmccPanelProduct() override;

    // The firmware update and reset buttons follow `enable`, except with a wide-band unit
    // (device type 3), where they stay disabled. The help button always works.
    void EnableControls(bool enable) override;
    // A unit in its firmware-update state: the update and help buttons on, reset off.
    void ShowFirmwareUpdateState();
    bool LayoutControls() override;

    // Shows the unit's firmware version (a single leading zero is dropped: "01.08" shows
    // "1.08", "0.99" stays). -1, and the line unchanged, when the text has more than seven
    // characters; else 0.
    int SetFirmwareVersion(std::string_view version);

    // Set when a reset request has been posted; the control window clears it once the unit's
    // settings have been read again, so that further clicks meanwhile post nothing.
    bool m_resetPending = false;

protected:
    bool OnInitDialog() override;

private:
    void OnReset();
};
