// SPDX-License-Identifier: MIT
// The control window's firmware update: the Product panel's request runs the licence
// agreement and, when it is accepted, the update dialog, each inside the modal-prompt
// procedure. While the update dialog is open the main frame refuses to close; while the update
// runs the call indicator is kept from the unit, whose library is busy with the transfer.

#include "device/DeviceSession.h"
#include "firmware/CFirmUpdateDlg.h"
#include "firmware/CLicenseDlg.h"
#include "platform/AppGlobals.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "window/CcontrollerDlg.h"

#include <cstring>

namespace {

// Of the unit's version text the update dialog takes at most this many characters.
constexpr std::size_t kVersionChars = 15;

} // namespace

LRESULT CcontrollerDlg::OnStartFirmwareUpdate(WPARAM, LPARAM) {
    // A request that arrives while the dialogs show (a second click queued behind the first)
    // opens nothing more.
    if (std::exchange(m_firmwareDialogsOpen, true)) {
        qCInfo(lcFirmware) << "the firmware update dialogs are open already";
        return 0;
    }
    CLicenseDlg licence(this);
    const int accepted = platform::App().ModalPrompt([&licence] { return licence.exec(); });
    if (accepted != QDialog::Accepted) {
        m_firmwareDialogsOpen = false;
        return 0;
    }
    CFirmUpdateDlg update(this);
    update.m_strCurrentVersion = QString::fromLatin1(
        g_szFirmwareVersion, static_cast<qsizetype>(strnlen(g_szFirmwareVersion, kVersionChars)));
    update.m_strUrl = m_strFirmwareUrl;
    update.m_onBusy = [this](bool running) { m_device->HoldCallIndicator(running); };
    m_bUpdatingFirmware = true;
    platform::App().ModalPrompt([&update] { return update.exec(); });
    m_bUpdatingFirmware = false;
    m_strFirmwareUrl = update.m_strUrl;
    m_firmwareDialogsOpen = false;
    // A unit left in its firmware-update state (a failed transfer) gets that state's display
    // back, whose update button lets the user try again.
    if (g_nDeviceType == TLX27N_TYPE_FIRMWARE_UPDATE && g_bDeviceOpen) {
        m_device->EnterFirmwareUpdateMode();
    }
    return 0;
}
