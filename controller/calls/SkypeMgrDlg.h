// SPDX-License-Identifier: MIT
#pragma once
// CSkypeMgrDlg: the Skype manager, the control window's link to the call client. It makes the
// client chosen (Skype or the softphone, through the one factory, CallClient.h), follows its
// attachment, starts, shows and ends it, carries out the unit's hook keys on its calls, and relays
// the client's events to the control window as WM_SKYPE_EVENT, sent:
// - an attachment status: (SKYPE_EVENT_ATTACHMENT, status); only after the window has handled
//   it does m_bAttached follow (Success sets it; Unknown, Refused and NotAvailable clear it;
//   the others leave it), so the handler still sees the previous value;
// - a call's status: (SKYPE_EVENT_CALL_STATUS, pointer to a SkypeCallInfo read from the call,
//   valid only during the send).
// No failure of the client leaves an operation: each returns its failure value and the log
// says why.
//
// User-interface thread only. Calling order: InitSkype, then AttachToSkype once; the others at
// any time after; ExitSkype once at the end (the destructor does it when that was left out).

#include "calls/CallClient.h"
#include "platform/MsgWnd.h"
#include "skype/CallBridge.h"
#include "skype/SkypeApi.h"

#include <QString>
#include <QStringList>
#include <memory>

class CSkypeMgrDlg final : private skype::SkypeEvents {
public:
    CSkypeMgrDlg() = default;
    ~CSkypeMgrDlg();
    CSkypeMgrDlg(const CSkypeMgrDlg&) = delete;
    CSkypeMgrDlg& operator=(const CSkypeMgrDlg&) = delete;

    // Makes the client and subscribes to its events; notifyWnd (may be null) gets the relays.
    // 0, or -1 when the client cannot be made (nothing is remembered then).
    int InitSkype(MsgWnd* notifyWnd);
    // Asks the client to let the controller in; the outcome comes as attachment statuses.
    // 0 when the request was made, -1 without a client or when it was refused.
    int AttachToSkype();
    bool IsSkypeRunning() const;
    // Starts the client program (an absolute path of an executable file) without a shell.
    bool StartSkype(const QString& program, const QStringList& arguments);
    // Brings the client's window to the front; false at once when not attached.
    bool ShowSkype();
    // Ends the link: no events after it. Always 0.
    int ExitSkype();

    // The hook lifted (key 5) and put down (key 6): 0 when a call was answered or finished or
    // the client's key pressed, -1 when not attached or the key press failed, -3 when the call
    // could not be answered or finished.
    int OffHook();
    int OnHook();

    bool IsAttached() const { return m_bAttached; }
    // The kind of client chosen at the last InitSkype (Skype before it).
    calls::CallClientKind ClientKind() const { return m_clientKind; }
    // The client while it is made (for the bridge's rules), null before InitSkype and after
    // ExitSkype.
    skype::Skype* Client() const { return m_pSkype.get(); }

private:
    void AttachmentStatus(skype::SkypeAttachmentStatus status) override;
    void CallStatus(skype::SkypeCall& call, skype::SkypeCallStatus status) override;
    int Hook(skype::HookResult (*carry)(skype::Skype&), const char* what);

    std::unique_ptr<skype::Skype> m_pSkype;
    bool m_bAttached = false;
    MsgWnd* m_hNotifyWnd = nullptr;
    calls::CallClientKind m_clientKind = calls::CallClientKind::Skype;
};
