// SPDX-License-Identifier: MIT
#include "calls/SkypeMgrDlg.h"

#include "calls/CallClient.h"
#include "platform/Messages.h"
#include "skype/SkypeLog.h"

using skype::SkypeAttachmentStatus;

CSkypeMgrDlg::~CSkypeMgrDlg() {
    ExitSkype();
}

int CSkypeMgrDlg::InitSkype(MsgWnd* notifyWnd) {
    ExitSkype(); // a client made earlier goes first
    const calls::CallClientChoice choice = calls::ChosenCallClient();
    // The choice is kept before the client is made, so ClientKind() tells what was chosen even
    // when this returns -1.
    m_clientKind = choice.kind;
    m_pSkype = calls::MakeCallClient(choice);
    if (!m_pSkype) {
        qCInfo(skype::SkypeLog) << "no call client: the call bridge stays off";
        return -1;
    }
    m_pSkype->SetEventSink(this);
    m_hNotifyWnd = notifyWnd;
    return 0;
}

int CSkypeMgrDlg::AttachToSkype() {
    if (!m_pSkype) {
        return -1;
    }
    // The result tells only whether the request was accepted; m_bAttached is set in
    // AttachmentStatus(), when the client reports Success.
    const skype::SkypeResult done = m_pSkype->Attach(skype::kSkypeProtocol);
    if (!done.Ok()) {
        qCWarning(skype::SkypeLog).noquote() << "attach refused:" << done.Failure().detail;
        return -1;
    }
    return 0;
}

bool CSkypeMgrDlg::IsSkypeRunning() const {
    return m_pSkype && m_pSkype->Client().IsRunning();
}

bool CSkypeMgrDlg::StartSkype(const QString& program, const QStringList& arguments) {
    return m_pSkype && m_pSkype->Client().Start(program, arguments).Ok();
}

bool CSkypeMgrDlg::ShowSkype() {
    if (!m_bAttached || !m_pSkype) {
        return false;
    }
    const skype::SkypeResult done = m_pSkype->Client().Focus();
    if (!done.Ok()) {
        qCInfo(skype::SkypeLog).noquote()
            << "the client did not come to the front:" << done.Failure().detail;
    }
    return done.Ok();
}

int CSkypeMgrDlg::ExitSkype() {
    if (m_pSkype) {
        // The sink is taken away before the client is destroyed, so that nothing the client does
        // while it ends can call back into this object.
        m_pSkype->SetEventSink(nullptr);
        m_pSkype.reset();
    }
    m_bAttached = false;
    m_hNotifyWnd = nullptr;
    return 0;
}

// The shared path of both hook keys: carry is the rule to run on the client, and what names the
// key in the log. The result goes back as the number behind HookResult; while not attached, carry
// is not run.
int CSkypeMgrDlg::Hook(skype::HookResult (*carry)(skype::Skype&), const char* what) {
    if (!m_bAttached || !m_pSkype) {
        qCInfo(skype::SkypeLog) << what << "while not attached: nothing done";
        return static_cast<int>(skype::HookResult::Failed);
    }
    const skype::HookResult result = carry(*m_pSkype);
    if (result != skype::HookResult::Done) {
        qCWarning(skype::SkypeLog) << what << "failed with" << static_cast<int>(result);
    }
    return static_cast<int>(result);
}

int CSkypeMgrDlg::OffHook() {
    // The qualified name is needed: inside this class a plain OffHook is the member itself.
    return Hook(&skype::OffHook, "the hook lifted");
}

int CSkypeMgrDlg::OnHook() {
    return Hook(&skype::OnHook, "the hook put down");
}

void CSkypeMgrDlg::AttachmentStatus(SkypeAttachmentStatus status) {
    // The window's handler runs before the switch below, so an OffHook() called from the handler
    // of the first Success still finds m_bAttached false and returns -1.
    if (m_hNotifyWnd != nullptr) {
        m_hNotifyWnd->Send(WM_SKYPE_EVENT, SKYPE_EVENT_ATTACHMENT, static_cast<LPARAM>(status));
    }
    switch (status) {
    case SkypeAttachmentStatus::Success:
        m_bAttached = true;
        break;
    case SkypeAttachmentStatus::Unknown:
    case SkypeAttachmentStatus::Refused:
    case SkypeAttachmentStatus::NotAvailable:
        m_bAttached = false;
        break;
    default:
        break; // waiting for the user's decision, or the client has just come: unchanged
    }
}

void CSkypeMgrDlg::CallStatus(skype::SkypeCall& call, skype::SkypeCallStatus status) {
    if (m_hNotifyWnd == nullptr) {
        return;
    }
    // The status is read again from the call; the event's stands when it cannot be.
    skype::SkypeCallInfo info = skype::ReadCallInfo(call, status);
    // info lives in this stack frame, so the message has to be sent; a posted one would be handled
    // after the pointer had gone stale.
    m_hNotifyWnd->Send(WM_SKYPE_EVENT, SKYPE_EVENT_CALL_STATUS, reinterpret_cast<LPARAM>(&info));
}
