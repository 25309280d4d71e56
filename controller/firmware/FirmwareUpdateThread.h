// SPDX-License-Identifier: MIT
#pragma once
// The firmware update worker: everything the update does that waits (the download, the unit's
// restarts, the library's transfer), on a thread of its own beside the user-interface thread.
//
// It talks to its dialog only through posted messages (WM_FW_FILE_OBTAINED, WM_FW_FILE_LOADED,
// WM_FW_PROGRESS, WM_FW_DONE) and the dialog's WorkerChannel (its message boxes and the file
// dialog, shown by the dialog while the worker waits), and to the main window through
// WM_ENABLE_PANELS and WM_PRESENCE_WATCH. It reads the unit through the application-wide values
// (g_nDeviceType, g_bDeviceOpen, g_hDevice), polling them; it never waits for an event.
//
// The run: obtain the image file (download or local file), check it, ask for confirmation with
// the installed and the new version (and again when the new one is not newer), restart the unit
// into its firmware-update state, transfer (once more after 5 s when the first transfer fails),
// wait for the unit to come back in its normal state. Every wait watches the channel's stop
// request; the library's transfer itself is never cut short.

#include "platform/Types.h"
#include "tlx27n.h"

#include <QString>
#include <chrono>

class MsgWnd;

namespace firmware {

class WorkerChannel;

// Results of a run (WM_FW_DONE's wParam).
enum UpdateResult : int {
    kEndedEarly = 0, // the reason is already shown (file not obtained or not valid)
    kUpdated = 1,
    kCancelled = 2, // by the user
    kFailed = 3,    // the unit did not answer, did not come back, or the transfer failed twice
};

// The worker's waits.
struct UpdateTimings {
    std::chrono::milliseconds poll{200};         // between two looks at the unit
    int restartPolls = 551;                      // looks for a restarting unit (about 110 s)
    int reopenPolls = 26;                        // looks before a transfer (about 5 s)
    std::chrono::milliseconds progressStep{500}; // between the steps 1 to 20 of the restart
    std::chrono::milliseconds retryWait{5000};   // before the second transfer
};

// What the worker is given when the user starts the update.
struct UpdateJob {
    MsgWnd* dialog = nullptr;         // where the worker's messages go
    WorkerChannel* channel = nullptr; // the dialog's prompts and stop request
    bool download = true;             // from the address, else a local file chosen by the user
    QString url;                      // the download address
    QString installedVersion;         // the unit's version text when the dialog opened
    UpdateTimings timings;
};

// A standard or narrow-band unit: one that runs the firmware an update replaces and tells its
// version (a wide-band unit cannot be updated; a unit in its update state runs none).
inline bool StandardOrNarrowBand(int type) {
    return type == TLX27N_TYPE_STANDARD || type == TLX27N_TYPE_NARROW_BAND;
}

// The worker's whole run; it ends after posting WM_FW_DONE.
void FirmwareUpdateThread(const UpdateJob& job);

} // namespace firmware
