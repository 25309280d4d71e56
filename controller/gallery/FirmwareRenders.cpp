// SPDX-License-Identifier: MIT
// The firmware update's dialogs as the user sees them: the licence agreement declined and
// accepted, the server settings, and the update dialog idle, downloading, writing with its
// progress and with each outcome. The states come from the messages the worker posts.

#include "FirmwareVersion.h"
#include "Gallery.h"
#include "Renders.h"
#include "firmware/CFirmUpdateDlg.h"
#include "firmware/CLicenseDlg.h"
#include "firmware/CSettingsDlg.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "shell/ControllerApp.h"
#include "widgets/DlgItem.h"

#include <QAbstractButton>
#include <QSettings>
#include <QTemporaryDir>

namespace gallery {

namespace {

// Draws the dialogs without a worker or a unit: application-wide values describe the unit, and
// hand-made messages put the update dialog into each state. Every dialog is constructed while its
// row is being built, so those values must be set before the row that depends on them. Shoot shows
// each dialog as a window of its own, grabs it and hides it again. RenderFirmwareUpdate sets up
// the surroundings, adds the rows and clears the unit's values at the end.
QImage Shoot(QWidget& window) {
    window.show();
    Settle();
    window.repaint();
    QImage image = window.grab().toImage();
    window.hide();
    return image;
}

Row Licence() {
    CLicenseDlg declined(nullptr);
    CLicenseDlg accepted(nullptr);
    // Clicked rather than set, so that the dialog reacts as it does to the user. The cast is
    // unchecked: the item must be a QAbstractButton.
    static_cast<QAbstractButton*>(widgets::GetDlgItem(&accepted, CLicenseDlg::IDC_ACCEPT))->click();
    return {QStringLiteral("Licence agreement"),
            {{QStringLiteral("declined"), Shoot(declined)},
             {QStringLiteral("accepted"), Shoot(accepted)}}};
}

Row Settings() {
    CSettingsDlg settings(nullptr);
    settings.m_strAddress = QString::fromLatin1(kDefaultFirmwareUrl);
    return {QStringLiteral("Server settings"), {{QStringLiteral("default"), Shoot(settings)}}};
}

// The update dialog after these worker messages (the running ones as Start leaves it).
struct UpdateState {
    const char* caption;
    bool running;
    // Sent in this order, each as the message with its wParam and lParam.
    std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> messages;
};

Row UpdateDialog(const char* title, const std::vector<UpdateState>& states) {
    Row row{QString::fromLatin1(title), {}};
    for (const UpdateState& state : states) {
        // A new dialog for each state, so nothing from the previous tile's messages carries over.
        CFirmUpdateDlg dialog(nullptr);
        if (state.running) {
            dialog.ShowRunning();
        }
        for (const auto& [message, parameters] : state.messages) {
            dialog.Send(message, parameters.first, parameters.second);
        }
        row.tiles.push_back({QString::fromLatin1(state.caption), Shoot(dialog)});
    }
    return row;
}

} // namespace

int RenderFirmwareUpdate(const QString& folder) {
    // Settings in the user's INI format go to a temporary folder, so the pictures do not depend on
    // the user's own and leave them unchanged. It is declared before the application object and so
    // outlives it.
    QTemporaryDir profile;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
    CcontrollerApp app;
    g_nDeviceType = TLX27N_TYPE_STANDARD;
    g_fFirmwareVersion = 1.08F;
    // Packed as WM_FW_DONE carries it, and newer than the installed 1.08 set above.
    const auto version = static_cast<LPARAM>(tlx27n::ParseVersion("01.09"));
    // A wParam of 1 reports the file as obtained, 0 as not. WM_FW_FILE_LOADED below works
    // differently: 0 is success and a negative value an error.
    const std::pair<UINT, std::pair<WPARAM, LPARAM>> obtained{WM_FW_FILE_OBTAINED, {1, 0}};
    const std::pair<UINT, std::pair<WPARAM, LPARAM>> loaded{WM_FW_FILE_LOADED, {0, 0}};
    const auto progress = [](WPARAM percent) {
        return std::pair<UINT, std::pair<WPARAM, LPARAM>>{WM_FW_PROGRESS, {percent, 0}};
    };
    const auto done = [](int result, LPARAM packed) {
        return std::pair<UINT, std::pair<WPARAM, LPARAM>>{WM_FW_DONE,
                                                          {static_cast<WPARAM>(result), packed}};
    };

    Album album(folder);
    album.AddRow(Licence());
    album.AddRow(Settings());
    album.AddRow(UpdateDialog("Firmware update running",
                              {{"idle", false, {}},
                               {"downloading", true, {}},
                               {"file checked", true, {obtained, loaded}},
                               {"unit restarting", true, {obtained, loaded, progress(12)}},
                               {"writing", true, {obtained, loaded, progress(35)}},
                               {"reading back", true, {obtained, loaded, progress(76)}}}));
    // The error -5 is widened to LPARAM before it becomes the unsigned WPARAM, so casting back to
    // a signed type of that width gives -5 again. Runs that end early carry 0 in place of a
    // version.
    album.AddRow(UpdateDialog(
        "Firmware update outcomes",
        {{"updated",
          true,
          {obtained, loaded, progress(100), progress(99), progress(100),
           done(firmware::kUpdated, version)}},
         {"cancelled",
          true,
          {obtained, loaded, progress(100), done(firmware::kCancelled, version)}},
         {"failed to write",
          true,
          {obtained, loaded, progress(99), progress(100), done(firmware::kFailed, version)}},
         {"failed to download",
          true,
          {{WM_FW_FILE_OBTAINED, {0, 0}},
           progress(99),
           progress(100),
           done(firmware::kEndedEarly, 0)}},
         {"failed to read",
          true,
          {obtained,
           {WM_FW_FILE_LOADED, {static_cast<WPARAM>(LPARAM{-5}), 0}},
           progress(99),
           progress(100),
           done(firmware::kEndedEarly, 0)}}}));
    // Must come before the next row, whose dialog is constructed inside the call.
    g_nDeviceType = TLX27N_TYPE_FIRMWARE_UPDATE;
    album.AddRow(
        UpdateDialog("Firmware update of a unit in its update state", {{"idle", false, {}}}));
    // Leaves no unit behind for whatever runs next in this process.
    g_nDeviceType = TLX27N_TYPE_NONE;
    g_fFirmwareVersion = 0.0F;
    // The rows have 2, 1, 6, 5 and 1 tiles, so a complete run saves 15 tiles and the sheet.
    return album.Write(QStringLiteral("Firmware update")) ? album.Files() : -1;
}

} // namespace gallery
