// SPDX-License-Identifier: MIT
#include "firmware/FirmwareUpdateThread.h"

#include "FirmFile.h"
#include "FirmwareVersion.h"
#include "firmware/FirmwareSource.h"
#include "firmware/WorkerChannel.h"
#include "platform/AppGlobals.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "res/Resources.h"
#include "unit/Results.h"

#include <array>
#include <functional>

namespace firmware {

namespace {

using tlx27n::CFirmFile;

constexpr int kRestartTries = 4;   // code 41: the first call and up to 3 more
constexpr int kProgressSteps = 20; // shown while the unit restarts
// Finish posts this whatever the outcome, so reaching 99 does not mean that the transfer
// succeeded.
constexpr int kProgressFileDone = 99;
constexpr int kProgressEnd = 100;
constexpr std::size_t kNewVersionBytes = 5; // of the image's version field

// The transfer's progress callback: posts WM_FW_PROGRESS (percent, 0) to the MsgWnd that
// `user` points to.
void OnFirmwareProgress(std::int32_t percent, std::uintptr_t user) {
    // The user value is the dialog pointer that Transfer put into the update request. It must be
    // cast from a MsgWnd pointer, because it is cast back to exactly that type here.
    reinterpret_cast<MsgWnd*>(user)->Post(WM_FW_PROGRESS, static_cast<WPARAM>(percent), 0);
}

bool InUpdateState() {
    return g_nDeviceType == TLX27N_TYPE_FIRMWARE_UPDATE && g_bDeviceOpen;
}

bool BackInNormalState() {
    return StandardOrNarrowBand(g_nDeviceType) && g_bDeviceOpen;
}

// One run of the worker; each step returns false when the run goes to its end.
class UpdateRun {
public:
    explicit UpdateRun(const UpdateJob& job) : m_job(job) {}

    // The && chain stops at the first step that returns false, and the later steps rely on what
    // the earlier ones stored: the file, its version and the unit's type. Finish runs on every
    // path, so restoring the watcher and panels and reporting the result belong there.
    void Go() {
        if (ObtainFile() && LoadFile() && Confirm() && EnterUpdateState()) {
            ShowRestartProgress();
            Transfer();
        }
        Finish();
    }

private:
    bool ObtainFile();
    bool LoadFile();
    bool Confirm();
    bool EnterUpdateState();
    void ShowRestartProgress();
    void Transfer();
    void Finish();

    // Ends the run as failed (result 3), with why in the log.
    bool Fail(const QString& why) {
        // Replaces any earlier result, including the kUpdated that Transfer sets in advance. The
        // constant false lets a step end the run with "return Fail(...)".
        m_result = kFailed;
        qCWarning(lcFirmware).noquote() << "firmware update failed:" << why;
        return false;
    }
    // Looks at the unit before each of `polls` waits; false when it never held or the worker
    // was asked to stop.
    bool WaitForUnit(const std::function<bool()>& ready, int polls) const {
        // The condition is tested before each wait, not after the last one. With polls = 3 it is
        // tested at about 0, 1 and 2 poll intervals, and the call gives up after the third wait.
        // With polls = 0 it is never tested.
        for (int i = 0; i < polls; ++i) {
            if (ready()) {
                return true;
            }
            if (!m_job.channel->Sleep(m_job.timings.poll)) {
                return false;
            }
        }
        return false;
    }
    int Ask(const QString& text, unsigned type) const {
        return m_job.channel->Ask({Prompt::Kind::MessageBox, text, type}).button;
    }
    void PostToDialog(UINT message, WPARAM wParam, LPARAM lParam = 0) const {
        m_job.dialog->Post(message, wParam, lParam);
    }
    static void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
        if (platform::MainFrameBase* frame = platform::App().MainWindow()) {
            frame->Post(message, wParam, lParam);
        }
    }

    // Held by reference, so the job has to outlive the run.
    const UpdateJob& m_job;
    QByteArray m_file;
    CFirmFile m_image;
    int m_type = TLX27N_TYPE_NONE; // the unit's type when the versions were compared
    std::uint32_t m_newVersion = 0;
    bool m_fileRead = false;
    // Stays as it is when no file is obtained or the file is not a usable image; the later steps
    // set a more specific result.
    int m_result = kEndedEarly;
    // True while the presence watcher is switched off for a transfer, which tells Finish to switch
    // it on again.
    bool m_transferStarted = false;
    bool m_panelsDisabled = false;
};

bool UpdateRun::ObtainFile() {
    SourceResult source;
    if (m_job.download) {
        source = DownloadFirmware(m_job.url, [this] { return m_job.channel->StopRequested(); });
    } else {
        const PromptAnswer chosen = m_job.channel->Ask({Prompt::Kind::OpenFile, {}, 0});
        // An empty path means that no file was chosen, and it is turned into Stopped so that both
        // sources share the check below.
        source = chosen.path.isEmpty()
                     ? SourceResult{SourceStatus::Stopped, {}, QStringLiteral("no file chosen")}
                     : ReadFirmwareFile(chosen.path);
    }
    if (source.status != SourceStatus::Ok) {
        // The sources have logged their failures.
        qCInfo(lcFirmware).noquote() << "firmware update ended: no image file:" << source.why;
        PostToDialog(WM_FW_FILE_OBTAINED, 0);
        return false;
    }
    // The bytes are kept for the whole run because Transfer hands the unit this file, not the
    // parsed image.
    m_file = std::move(source.bytes);
    PostToDialog(WM_FW_FILE_OBTAINED, 1);
    return true;
}

bool UpdateRun::LoadFile() {
    std::int32_t loaded = m_image.Load(reinterpret_cast<const std::uint8_t*>(m_file.constData()),
                                       static_cast<std::size_t>(m_file.size()));
    if (loaded == CFirmFile::kOk && m_image.GetType() != tlx27n::firmformat::kTypeTlx27n) {
        loaded = CFirmFile::kBadFormat; // an image of another product
    }
    // Posted before the result is checked, so the dialog hears of a refused file too. Going
    // through LPARAM keeps the sign of a negative result.
    PostToDialog(WM_FW_FILE_LOADED, static_cast<WPARAM>(static_cast<LPARAM>(loaded)));
    if (loaded != CFirmFile::kOk) {
        qCWarning(lcFirmware) << "firmware update ended: the file is not an image for the unit,"
                              << "result" << loaded;
        return false;
    }
    std::array<std::uint8_t, tlx27n::firmformat::kVersionSize> version{};
    m_image.GetVersion(version);
    m_newVersion = tlx27n::ParseVersion(
        std::string_view(reinterpret_cast<const char*>(version.data()), kNewVersionBytes));
    m_fileRead = true;
    return true;
}

bool UpdateRun::Confirm() {
    // A unit that has gone since the dialog opened cannot be updated: no question is asked.
    m_type = g_nDeviceType;
    if (m_type == TLX27N_TYPE_NONE || !g_bDeviceOpen) {
        return Fail(QStringLiteral("the unit is not connected"));
    }
    if (m_type == TLX27N_TYPE_FIRMWARE_UPDATE) {
        // Only the success of this call matters: the version read is not used, and the question
        // for such a unit names the new version alone.
        std::array<char, 5> version{};
        const std::int32_t result =
            tlx27nDeviceControl(g_hDevice, TLX27N_CTL_FIRMWARE_VERSION, version.data());
        if (result != TLX27N_OK) {
            return Fail(QStringLiteral("the unit does not tell its firmware version: %1")
                            .arg(QString::fromStdString(tlx27n::unit::ResultName(result))));
        }
    }
    const std::uint32_t installed =
        tlx27n::ParseVersion(m_job.installedVersion.toLatin1().toStdString());
    const double fresh = tlx27n::VersionNumber(m_newVersion);
    const QString question =
        m_type == TLX27N_TYPE_FIRMWARE_UPDATE
            ? res::FormatDecimals(30026, {fresh})
            : res::FormatDecimals(30014, {tlx27n::VersionNumber(installed), fresh});
    if (Ask(question, MB_OKCANCEL) != IDOK) {
        m_result = kCancelled;
        return false;
    }
    // Equal versions count as well, so installing the same version again needs this second
    // confirmation. A unit already in its update state is not asked.
    if (StandardOrNarrowBand(m_type) && installed >= m_newVersion &&
        Ask(res::String(30023), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
        m_result = kCancelled;
        return false;
    }
    if (m_type == TLX27N_TYPE_WIDE_BAND) {
        return Fail(QStringLiteral("a unit in wide band cannot be updated"));
    }
    return true;
}

bool UpdateRun::EnterUpdateState() {
    PostToMainWindow(WM_ENABLE_PANELS, 0, 0);
    // Remembered so that Finish can give the panels back if the run does not end as updated.
    m_panelsDisabled = true;
    if (m_type == TLX27N_TYPE_FIRMWARE_UPDATE) {
        return true;
    }
    std::int32_t result = TLX27N_OK;
    // Any result other than TLX27N_OK leads to another call without a wait in between. The request
    // is built anew for each one, and after four failures the last result goes into the log.
    for (int attempt = 0; attempt < kRestartTries; ++attempt) {
        std::array<std::uint8_t, 64> request{};
        request[0] = 1; // restart into the firmware-update state
        result = tlx27nDeviceControl(g_hDevice, TLX27N_CTL_RESTART, request.data());
        if (result == TLX27N_OK) {
            break;
        }
    }
    if (result != TLX27N_OK) {
        return Fail(QStringLiteral("the unit does not restart into its firmware-update state: %1")
                        .arg(QString::fromStdString(tlx27n::unit::ResultName(result))));
    }
    if (!WaitForUnit(InUpdateState, m_job.timings.restartPolls)) {
        return Fail(QStringLiteral("the unit did not come back in its firmware-update state"));
    }
    return true;
}

void UpdateRun::ShowRestartProgress() {
    for (int step = 1; step <= kProgressSteps; ++step) {
        PostToDialog(WM_FW_PROGRESS, static_cast<WPARAM>(step));
        if (!m_job.channel->Sleep(m_job.timings.progressStep)) {
            return;
        }
    }
}

void UpdateRun::Transfer() {
    // Runs at most twice: retried is false on the first pass and true on the second, where a
    // failure is final.
    for (bool retried = false;; retried = true) {
        if (!WaitForUnit(InUpdateState, m_job.timings.reopenPolls)) {
            Fail(QStringLiteral("the unit is not open in its firmware-update state"));
            return;
        }
        // The watcher stays away from the unit while the library writes to it.
        PostToMainWindow(WM_PRESENCE_WATCH, 0, 0);
        m_transferStarted = true;
        // Set before the call, so a successful transfer can simply return. Each way out after a
        // failed one goes through Fail, which replaces it.
        m_result = kUpdated;
        // The request points into m_file, so the array must not be changed or cleared until the
        // call returns.
        TLX27N_FWUPDATE update{reinterpret_cast<const std::uint8_t*>(m_file.constData()),
                               static_cast<std::uint32_t>(m_file.size()), &OnFirmwareProgress,
                               reinterpret_cast<std::uintptr_t>(m_job.dialog)};
        const std::int32_t result =
            tlx27nDeviceControl(g_hDevice, TLX27N_CTL_FIRMWARE_UPDATE, &update);
        if (result == TLX27N_OK) {
            return;
        }
        const QString why = QStringLiteral("the transfer failed: %1")
                                .arg(QString::fromStdString(tlx27n::unit::ResultName(result)));
        if (retried) {
            Fail(why);
            return;
        }
        qCWarning(lcFirmware).noquote() << why << "- trying once more";
        // The watcher is switched on again here, for the wait before the second try. Clearing the
        // flag keeps Finish from doing it twice if the run ends before that try begins.
        m_transferStarted = false;
        PostToMainWindow(WM_PRESENCE_WATCH, 1, 1);
        if (!m_job.channel->Sleep(m_job.timings.retryWait)) {
            Fail(QStringLiteral("stopped before the second transfer"));
            return;
        }
    }
}

void UpdateRun::Finish() {
    m_file.clear();
    PostToDialog(WM_FW_PROGRESS, kProgressFileDone);
    if (m_transferStarted) {
        PostToMainWindow(WM_PRESENCE_WATCH, 1, 1);
        // Success is reported only once the unit is open again as standard or narrow band. After a
        // failed transfer the watcher is restored but nothing is waited for.
        if (m_result == kUpdated && !WaitForUnit(BackInNormalState, m_job.timings.restartPolls)) {
            Fail(QStringLiteral("the unit did not come back after the transfer"));
        }
    }
    // A unit that is still there as it was (the restart refused, a wide-band unit) gets its
    // panels back; one that came back updated got them when it was opened.
    const int type = g_nDeviceType;
    if (m_panelsDisabled && m_result != kUpdated && g_bDeviceOpen && type >= TLX27N_TYPE_STANDARD &&
        type <= TLX27N_TYPE_WIDE_BAND) {
        PostToMainWindow(WM_ENABLE_PANELS, 0, 1);
    }
    if (m_result == kUpdated) {
        qCInfo(lcFirmware).noquote()
            << "firmware updated to" << QString::fromStdString(tlx27n::FormatVersion(m_newVersion));
    }
    PostToDialog(WM_FW_PROGRESS, kProgressEnd);
    // The last message of the run. The version is 0 unless LoadFile accepted an image, and a
    // cancelled or failed run still carries the image's version.
    PostToDialog(WM_FW_DONE, static_cast<WPARAM>(m_result),
                 m_fileRead ? static_cast<LPARAM>(m_newVersion) : 0);
}

} // namespace

// Runs the whole update on the calling thread and returns only after Finish has posted the result.
void FirmwareUpdateThread(const UpdateJob& job) {
    UpdateRun(job).Go();
}

} // namespace firmware
