// A fake call client for the bridge's tests: its calls are a list the test sets, every action
// on them is recorded, and each operation can be made to fail.
#pragma once

#include "skype/SkypeApi.h"

#include <QString>
#include <QStringList>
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
    std::vector<FakeCallState> calls; // what ActiveCalls lists, in this order
    bool keyFails = false;
    // The ringer's answer; nullopt keeps the request until AnswerRinger().
    std::optional<SkypeOutcome<QString>> ringer = SkypeOutcome<QString>(QStringLiteral("x"));

    // What the fake saw: "answer ID", "finish ID", "key YES", "ringer TIMEOUT".
    QStringList actions;

    void AddCall(int32_t id, SkypeCallType type, SkypeCallStatus status) {
        calls.push_back({{id, type, status}});
    }
    // Answers the ringer request held back; false when none waits.
    bool AnswerRinger(const SkypeOutcome<QString>& answer);

    void SetEventSink(SkypeEvents*) override {}
    SkypeResult Attach(int) override { return SkypeDone{}; }
    SkypeOutcome<SkypeCallCollection> ActiveCalls() override;
    void SendCommand(const SkypeCommand&, SkypeTextHandler done) override {
        done(SkypeFailure{SkypeError::Unsupported, QStringLiteral("fake")});
    }
    SkypeSettings& Settings() override { return *this; }
    SkypeClient& Client() override { return *this; }

private:
    class Call;

    SkypeResult Start(const QString&, const QStringList&) override { return SkypeDone{}; }
    bool IsRunning() const override { return true; }
    SkypeResult Focus() override { return SkypeDone{}; }
    SkypeResult PressKey(const QString& key) override;
    void RingerDevice(int timeoutMs, SkypeTextHandler done) override;

    SkypeTextHandler m_heldRinger;
};

} // namespace skype_test
