// SPDX-License-Identifier: MIT
#pragma once
// CallSession: the control window's call bridge, between the unit and the call client. It owns
// the Skype manager (CSkypeMgrDlg), follows the client's attachment for the tray, turns the
// client's call statuses, its attachment and the unit's connection into the unit's call
// indicator, carries out the unit's hook keys, and makes the client available when the user
// asks for it (the Home panel's go button with Skype chosen).
//
// The control window owns one (made after the device side, ended before it) and is its view
// (CallView.h): the session registers its handlers there and runs from the window's queue:
// - WM_SKYPE_EVENT, sent by the manager: an attachment status is kept in m_nSkypeStatus (the
//   tray's Skype state) and acted on (ReactToAttachment); a call's status becomes indicator
//   states (ApplyCallState), unless no unit is there or it is in its firmware-update state;
// - WM_REFRESH_SKYPE_INDICATOR: the state again from the client's calls (posted on Success and
//   by the device side each time the unit's connection opens);
// - timer TIMER_SKYPE_START: the wait after a start of the client.
// Indicator states go to the unit as WM_SET_SKYPE_INDICATOR (the device side sends them with
// control code 73): posted, so that they reach the unit in order, and sent at the end, so that
// the closing state reaches the unit before its connection closes.
//
// Creation finds the Skype program, makes the client and asks it once to attach.

#include "calls/CallView.h"
#include "calls/SkypeMgrDlg.h"
#include "calls/SkypeProgram.h"
#include "platform/Types.h"
#include "skype/CallBridge.h"

#include <QString>
#include <QStringList>

// The control window's timer that waits for the client after a start.
inline constexpr UINT TIMER_SKYPE_START = 105;

class CallSession final : private skype::IndicatorHost {
public:
    explicit CallSession(CallView& view);
    // Close(), unless that was done.
    ~CallSession();
    CallSession(const CallSession&) = delete;
    CallSession& operator=(const CallSession&) = delete;

    // Whether Skype is installed; m_strSkypePath gets its program, or is emptied.
    bool FindSkype();
    // Makes the client available: "Skype is not installed." when it is not, brought to the
    // front when it runs and lets the controller in, "Access to Skype denied." when it runs and
    // refused, else started (once: a start already awaited is not repeated). -1 when it
    // reported a failure (one of the two messages shown, or the start refused), else 0. With
    // the softphone as the call client nothing is launched (-1, logged).
    int LaunchSkype();
    // The unit's hook key: lifted answers (or presses YES), put down ends (or presses NO).
    void HookKeyPressed(bool lifted);
    // A call's new status on the unit; -1 when no unit is there or it is in its firmware-update
    // state, else 0.
    int ApplyCallState(const skype::SkypeCallInfo& call);
    // The control window's end: the closing indicator (Skype mode: 8) sent to the unit, then
    // the link ended. Only the first call acts.
    void Close();

    CSkypeMgrDlg& SkypeMgr() { return m_skypeMgr; }
    const QString& SkypePath() const { return m_strSkypePath; }
    const calls::SkypeStartWait& StartWait() const { return m_startWait; }

    int m_nSkypeStatus = -1; // the last attachment status received, -1 before any

private:
    void RegisterHandlers();
    LRESULT OnSkypeEvent(WPARAM code, LPARAM value);
    LRESULT OnRefreshSkypeIndicator(WPARAM, LPARAM);
    void OnAttachment(int status);
    void OnSkypeStartTimer();
    // A message box of the launch, within the modal-prompt procedure.
    void ShowMessage(unsigned stringId);

    // IndicatorHost
    void SetIndicator(skype::SkypeIndicator state) override;
    void RefreshIndicator() override;

    CallView& m_view;
    CSkypeMgrDlg m_skypeMgr;
    QString m_strSkypePath; // the Skype program, empty when it is not installed
    QStringList m_skypeArguments;
    calls::SkypeStartWait m_startWait;
    bool m_closed = false;
};
