// SPDX-License-Identifier: MIT
#include "FakeSkype.h"

namespace skype_test {
namespace {

SkypeFailure Fails(const char* what) {
    return {SkypeError::Refused, QString::fromLatin1(what)};
}

} // namespace

class FakeSkype::Call final : public SkypeCall {
public:
    // Keeps an index, not a pointer to the element, so the test may append to calls while handles
    // are held. Removing or reordering entries would make a handle show another call, and the fake
    // must outlive its handles.
    Call(FakeSkype& fake, std::size_t index) : m_fake(fake), m_index(index) {}

    int32_t Id() const override { return State().info.m_nId; }
    SkypeOutcome<SkypeCallType> Type() override {
        if (State().typeFails) {
            return Fails("type");
        }
        return State().info.m_nType;
    }
    SkypeOutcome<SkypeCallStatus> Status() override {
        if (State().statusFails) {
            return Fails("status");
        }
        return State().info.m_nStatus;
    }
    SkypeResult Answer() override { return Act("answer"); }
    SkypeResult Finish() override { return Act("finish"); }

private:
    const FakeCallState& State() const { return m_fake.calls[m_index]; }
    SkypeResult Act(const char* action) {
        m_fake.actions << QStringLiteral("%1 %2").arg(QLatin1String(action)).arg(Id());
        if (State().actionFails) {
            return Fails(action);
        }
        return SkypeDone{};
    }

    FakeSkype& m_fake;
    std::size_t m_index;
};

SkypeOutcome<SkypeCallCollection> FakeSkype::ActiveCalls() {
    if (!attached) {
        return SkypeFailure{SkypeError::NotAttached, QStringLiteral("fake")};
    }
    // As every client lists them: the calls in an ended status are not active.
    SkypeCallCollection collection;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!IsEndedStatus(calls[i].info.m_nStatus)) {
            // The index is the position in calls, not in the result: with an ended call first and
            // a ringing one second, the only entry returned holds index 1.
            collection.push_back(std::make_shared<Call>(*this, i));
        }
    }
    return collection;
}

SkypeResult FakeSkype::Attach(int protocol) {
    actions << QStringLiteral("attach %1").arg(protocol);
    if (attachFails) {
        return Fails("attach");
    }
    return SkypeDone{};
}

void FakeSkype::ReportAttachment(SkypeAttachmentStatus status) {
    if (m_pSink != nullptr) {
        m_pSink->AttachmentStatus(status);
    }
}

void FakeSkype::ReportCall(std::size_t index, SkypeCallStatus status) {
    if (m_pSink != nullptr) {
        // The handle lives only for this callback. The status passed is not written to calls, so
        // Status() on the handle still gives what the list holds.
        Call call(*this, index);
        m_pSink->CallStatus(call, status);
    }
}

SkypeResult FakeSkype::Start(const QString& program, const QStringList& arguments) {
    actions << (QStringList{QStringLiteral("start"), program} + arguments).join(u' ');
    if (startFails) {
        return SkypeFailure{SkypeError::CannotStart, program};
    }
    return SkypeDone{};
}

SkypeResult FakeSkype::Focus() {
    actions << QStringLiteral("focus");
    if (focusFails) {
        return Fails("focus");
    }
    return SkypeDone{};
}

SkypeResult FakeSkype::PressKey(const QString& key) {
    actions << QStringLiteral("key ") + key;
    if (keyFails) {
        return Fails("key");
    }
    return SkypeDone{};
}

void FakeSkype::RingerDevice(int timeoutMs, SkypeTextHandler done) {
    actions << QStringLiteral("ringer %1").arg(timeoutMs);
    if (ringer) {
        done(*ringer);
    } else {
        m_heldRinger = std::move(done);
    }
}

bool FakeSkype::AnswerRinger(const SkypeOutcome<QString>& answer) {
    if (!m_heldRinger) {
        return false;
    }
    // The member is emptied before the handler runs, so a handler that asks for the ringer again
    // can leave a new request here without losing it.
    std::exchange(m_heldRinger, {})(answer);
    return true;
}

} // namespace skype_test
