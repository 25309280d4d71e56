// SPDX-License-Identifier: MIT
#pragma once
// The call client over a SIP softphone's control port (baresip's ctrl_tcp, through
// softphone::BaresipControl), served as the Skype-shaped interface, so that the call bridge's
// rules apply to it unchanged.
//
// Attachment follows the control connection: connected is Success, the connection opening is
// Available (the bridge then attaches, which gives Success), not connected is NotAvailable,
// reported once per change. IsRunning() is whether the connection is open.
//
// Calls are the softphone's live calls in the order it made them known; each softphone call id
// gets a number of its own (from 1, never reused in a run), which the bridge sees as the call's
// id. Direction gives the type (incoming: IncomingP2P, outgoing: OutgoingP2P, unknown after a
// reconnection: Unknown); the state gives the status (ringing: Ringing, established:
// InProgress, closed after it was established: Finished, closed before: Failed). Answer() and
// Finish() send accept and hangup for that call's id and are Ok once the request has gone out;
// a later refusal is logged, and the call's events tell the rest.
//
// The softphone does not say over its control port which device it rings on; the unit is the
// ringer the call bridge is for, so RingerDevice() answers with the name it is given (the
// unit's audio device name), and an incoming call rings on the unit. There is no client window
// or key: Start(), Focus(), PressKey() and SendCommand() fail with Unsupported.
//
// Events and the ringer's answer are queued and delivered from the event loop, one per turn,
// in order (the ringer's answer before events that came after its question); none after the
// object is gone.

#include "skype/SkypeApi.h"
#include "softphone/BaresipControl.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace calls {

class SoftphoneSkype final : public QObject,
                             public skype::Skype,
                             private skype::SkypeClient,
                             private skype::SkypeSettings {
    Q_OBJECT

public:
    // Starts following the control port at `controlSetting` (loopback or a Unix socket path
    // only; a refused setting is logged, and the client stays NotAvailable). `ringerName`: what
    // RingerDevice() answers.
    SoftphoneSkype(const QString& controlSetting, const QString& ringerName,
                   const softphone::BaresipControl::Timing& timing = {}, QObject* parent = nullptr);
    ~SoftphoneSkype() override;

    // The setting was accepted: the client follows the softphone there.
    bool HasAddress() const { return m_control.Address().has_value(); }

    void SetEventSink(skype::SkypeEvents* sink) override { m_sink = sink; }
    skype::SkypeResult Attach(int protocol = skype::kSkypeProtocol) override;
    skype::SkypeOutcome<skype::SkypeCallCollection> ActiveCalls() override;
    void SendCommand(const skype::SkypeCommand& command, skype::SkypeTextHandler done) override;
    skype::SkypeSettings& Settings() override { return *this; }
    skype::SkypeClient& Client() override { return *this; }

private:
    class Call;
    friend class Call;

    // SkypeClient
    skype::SkypeResult Start(const QString& program, const QStringList& arguments) override;
    bool IsRunning() const override { return m_control.IsConnected(); }
    skype::SkypeResult Focus() override;
    skype::SkypeResult PressKey(const QString& key) override;
    // SkypeSettings
    void RingerDevice(int timeoutMs, skype::SkypeTextHandler done) override;

    std::optional<skype::SkypeFailure> NotConnected(const char* what) const;
    int32_t NumberOf(const QString& softphoneId);
    std::optional<softphone::SoftphoneCall> FindCall(const QString& softphoneId) const;
    skype::SkypeResult Request(const QString& softphoneId, bool answer);

    void OnConnectionChanged(bool connected);
    void OnCallEvent(const softphone::CallEvent& event);
    void Report(skype::SkypeAttachmentStatus status);
    // NotAvailable, unless it is what was reported last.
    void ReportNotAvailable();

    // What waits for its turn in the event loop.
    void Queue(std::function<void()> delivery, bool first = false);
    void DeliverOne();

    softphone::BaresipControl m_control;
    QString m_ringerName;
    skype::SkypeEvents* m_sink = nullptr;
    std::optional<skype::SkypeAttachmentStatus> m_reported;
    std::map<QString, int32_t> m_numbers; // softphone call id -> the bridge's call id
    int32_t m_lastNumber = 0;
    std::deque<std::function<void()>> m_queue;
    QTimer m_delivery;
};

} // namespace calls
