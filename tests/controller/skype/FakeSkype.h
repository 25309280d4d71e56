// SPDX-License-Identifier: MIT
// A fake call client for the bridge's tests: its calls are a list the test sets, every action
// on them is recorded, and each operation can be made to fail.
#pragma once

#include "skype/SkypeApi.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

namespace skype_test {

using namespace skype;

struct FakeCallState {
    SkypeCallInfo info;
    bool typeFails = false;
    bool statusFails = false;
    bool actionFails = false; // Answer and Finish
};

class FakeSkype final : public Skype, private SkypeClient, private SkypeSettings {
public:
    FakeSkype() = default;

    // What the test sets.
    bool attached = true;
    std::vector<FakeCallState> calls; // ActiveCalls lists those not ended, in this order
    bool keyFails = false;
    bool running = true;      // what the client's IsRunning says
    bool attachFails = false; // Attach() refuses the request
    bool startFails = false;  // Start() cannot start the program
    bool focusFails = false;
    // The ringer's answer; nullopt keeps the request until AnswerRinger().
    std::optional<SkypeOutcome<QString>> ringer = SkypeOutcome<QString>(QStringLiteral("x"));

    // What the fake saw: "answer ID", "finish ID", "key YES", "ringer TIMEOUT", "attach 7",
    // "start PROGRAM ARGUMENTS...", "focus".
    QStringList actions;

    void AddCall(int32_t id, SkypeCallType type, SkypeCallStatus status) {
        calls.push_back({{id, type, status}});
    }
    // Answers the ringer request held back; false when none waits.
    bool AnswerRinger(const SkypeOutcome<QString>& answer);

    // The events, as the client reports them to the sink that was set (none: nothing).
    void ReportAttachment(SkypeAttachmentStatus status);
    // The call at `index` of `calls`, with the status the event carries.
    void ReportCall(std::size_t index, SkypeCallStatus status);
    SkypeEvents* Sink() const { return m_pSink; }

    void SetEventSink(SkypeEvents* sink) override { m_pSink = sink; }
    SkypeResult Attach(int protocol) override;
    SkypeOutcome<SkypeCallCollection> ActiveCalls() override;
    void SendCommand(const SkypeCommand&, SkypeTextHandler done) override {
        done(SkypeFailure{SkypeError::Unsupported, QStringLiteral("fake")});
    }
    SkypeSettings& Settings() override { return *this; }
    SkypeClient& Client() override { return *this; }

private:
    class Call;

    SkypeResult Start(const QString& program, const QStringList& arguments) override;
    bool IsRunning() const override { return running; }
    SkypeResult Focus() override;
    SkypeResult PressKey(const QString& key) override;
    void RingerDevice(int timeoutMs, SkypeTextHandler done) override;

    SkypeTextHandler m_heldRinger;
    SkypeEvents* m_pSink = nullptr;
};

} // namespace skype_test
