// SPDX-License-Identifier: MIT
#include "calls/CallSession.h"

#include "calls/CallClient.h"
#include "platform/AppGlobals.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "res/Resources.h"
#include "skype/SkypeLog.h"

#include <chrono>
#include <optional>
#include <utility>

namespace {

using skype::SkypeAttachmentStatus;

// Ties the control window to the call client. Window messages bring in the client's attachment
// changes and call states; functions in the skype namespace decide how to react, and the results
// go back to the window as indicator messages. HookKeyPressed carries the handset's state the
// other way, to the client. LaunchSkype starts the desktop program and leaves a timer to watch for
// it. Close ends all this once, whether it is called directly or by the destructor.
constexpr unsigned kNotInstalledText = 30044;
constexpr unsigned kAccessDeniedText = 30045;

// Without a main window the message is dropped.
void PostToMainWindow(UINT message) {
    if (platform::MainFrameBase* frame = platform::App().MainWindow()) {
        frame->Post(message);
    }
}

} // namespace

CallSession::CallSession(CallView& view) : m_view(view) {
    // The handlers come before InitSkype and AttachToSkype, so that an event raised by attaching
    // already finds them in place.
    RegisterHandlers();
    FindSkype();
    m_skypeMgr.InitSkype(&m_view.Window());
    m_skypeMgr.AttachToSkype();
}

CallSession::~CallSession() {
    Close();
}

void CallSession::RegisterHandlers() {
    m_view.AddHandler(WM_SKYPE_EVENT,
                      [this](WPARAM code, LPARAM value) { return OnSkypeEvent(code, value); });
    m_view.AddHandler(WM_REFRESH_SKYPE_INDICATOR,
                      [this](WPARAM w, LPARAM l) { return OnRefreshSkypeIndicator(w, l); });
    m_view.AddTimer(TIMER_SKYPE_START, [this] { OnSkypeStartTimer(); });
}

void CallSession::Close() {
    // The exchange sets the flag and yields its old value in one step, so the destructor does
    // nothing after an explicit Close.
    if (std::exchange(m_closed, true)) {
        return;
    }
    if (const std::optional<skype::SkypeIndicator> closing =
            skype::ClosingIndicator(g_bSkypeMode)) {
        // Sent, where SetIndicator posts, so that the closing state does not wait in the queue
        // while the session is being taken down.
        m_view.Window().Send(WM_SET_SKYPE_INDICATOR, *closing);
    }
    m_view.Window().KillTimer(TIMER_SKYPE_START);
    m_skypeMgr.ExitSkype();
}

bool CallSession::FindSkype() {
    const std::optional<calls::SkypeProgram> program = calls::FindSkypeProgram();
    // Path and arguments are emptied when no program is found, so nothing remains of an earlier
    // search.
    m_strSkypePath = program ? program->path : QString();
    m_skypeArguments = program ? program->arguments : QStringList();
    return program.has_value();
}

LRESULT CallSession::OnSkypeEvent(WPARAM code, LPARAM value) {
    switch (code) {
    case SKYPE_EVENT_ATTACHMENT:
        OnAttachment(static_cast<int>(value));
        break;
    case SKYPE_EVENT_CALL_STATUS:
        // The message value is the address of a SkypeCallInfo, which must stay alive until this
        // handler returns; zero is ignored.
        if (value != 0) {
            ApplyCallState(*reinterpret_cast<const skype::SkypeCallInfo*>(value));
        }
        break;
    default:
        qCDebug(skype::SkypeLog) << "Skype event" << code << "left";
        break;
    }
    return 0;
}

void CallSession::OnAttachment(int status) {
    m_nSkypeStatus = status; // every value, also those the table does not name
    qCInfo(skype::SkypeLog) << "attachment status" << status;
    const skype::AttachmentReaction reaction = skype::ReactToAttachment(
        static_cast<SkypeAttachmentStatus>(status), g_bSkypeMode, m_skypeMgr.IsSkypeRunning());
    if (reaction.updateTray) {
        PostToMainWindow(WM_UPDATE_TRAY_STATUS);
    }
    // This only posts a message. The indicators set by the loop below are therefore queued ahead
    // of any that the refresh handler posts once it runs.
    if (reaction.refreshIndicator) {
        RefreshIndicator();
    }
    if (reaction.attachAgain) {
        m_skypeMgr.AttachToSkype();
    }
    for (const skype::SkypeIndicator state : reaction.indicators) {
        SetIndicator(state);
    }
}

int CallSession::ApplyCallState(const skype::SkypeCallInfo& call) {
    skype::Skype* client = m_skypeMgr.Client();
    if (client == nullptr) {
        return 0; // no client, no calls: nothing can come
    }
    return skype::ApplyCallState(*client, call, g_nDeviceType,
                                 res::String(calls::kUnitDeviceNameText), *this);
}

LRESULT CallSession::OnRefreshSkypeIndicator(WPARAM, LPARAM) {
    skype::Skype* client = m_skypeMgr.Client();
    // Without an attached client there are no calls to ask about, so the indicator goes to idle.
    if (client == nullptr || !m_skypeMgr.IsAttached()) {
        SetIndicator(skype::SKYPE_IND_IDLE);
        return 0;
    }
    skype::RefreshIndicator(*client, g_nDeviceType, res::String(calls::kUnitDeviceNameText), *this);
    return 0;
}

void CallSession::HookKeyPressed(bool lifted) {
    // The results are in the log; the unit is told nothing more.
    if (lifted) {
        m_skypeMgr.OffHook();
    } else {
        m_skypeMgr.OnHook();
    }
}

// Returns 0 when the client is running or its start is under way, and -1 when nothing was launched
// or access was refused.
int CallSession::LaunchSkype() {
    if (m_skypeMgr.ClientKind() == calls::CallClientKind::Softphone) {
        // Skype would not be the call client, and the softphone is started by its user.
        qCInfo(skype::SkypeLog) << "the call client is the softphone: the Skype item launches "
                                   "nothing";
        return -1;
    }
    // Searched again at each launch, so a program installed or moved since the session began is
    // found, and StartSkype below gets the current path.
    if (!FindSkype()) {
        ShowMessage(kNotInstalledText);
        return -1;
    }
    if (m_skypeMgr.IsSkypeRunning()) {
        if (m_nSkypeStatus == static_cast<int>(SkypeAttachmentStatus::Success)) {
            m_skypeMgr.ShowSkype();
        } else if (m_nSkypeStatus == static_cast<int>(SkypeAttachmentStatus::Refused)) {
            ShowMessage(kAccessDeniedText);
            return -1;
        }
        return 0; // waiting for the user's decision in the client, or for its answer
    }
    // A program just started may not yet count as running; without this test a second click in
    // that time would start it again.
    if (m_startWait.Waiting()) {
        return 0; // a start is awaited already
    }
    if (!m_skypeMgr.StartSkype(m_strSkypePath, m_skypeArguments)) {
        return -1;
    }
    // Begun only after a successful start, so a failed one does not block the next attempt. The
    // timer then looks once a second.
    m_startWait.Begin();
    m_view.Window().SetTimer(TIMER_SKYPE_START, std::chrono::milliseconds(1000));
    return 0;
}

void CallSession::OnSkypeStartTimer() {
    // Poll returns true while the wait goes on; false ends it, and the timer with it.
    if (!m_startWait.Poll(m_skypeMgr.IsSkypeRunning())) {
        m_view.Window().KillTimer(TIMER_SKYPE_START);
    }
}

void CallSession::ShowMessage(unsigned stringId) {
    platform::App().MessageBox(m_view.PromptOwner(), res::String(stringId), MB_OK);
}

void CallSession::SetIndicator(skype::SkypeIndicator state) {
    // Posted, so the window handles it later and not within the client event or refresh that
    // caused it.
    m_view.Window().Post(WM_SET_SKYPE_INDICATOR, state);
}

void CallSession::RefreshIndicator() {
    m_view.Window().Post(WM_REFRESH_SKYPE_INDICATOR);
}
