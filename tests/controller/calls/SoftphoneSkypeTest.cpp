// SPDX-License-Identifier: MIT
// The softphone's control client served as the call client, against a scripted control port:
// the attachment statuses follow the connection, each event type gives the calls and statuses
// the call bridge sees, the hook keys answer and end calls by their id, the ringer's answer
// comes before later events, and what the softphone does not have fails as Unsupported.

#include "calls/SoftphoneSkype.h"

#include "ScriptedPeer.h"
#include "SkypePrinters.h"
#include "TestSupport.h"
#include "skype/CallBridge.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;
using calls::SoftphoneSkype;
using skype::SkypeAttachmentStatus;
using skype::SkypeCallInfo;
using skype::SkypeCallStatus;
using skype::SkypeCallType;
using skype::SkypeError;
using softphone_test::ScriptedPeer;
using Attachments = std::vector<SkypeAttachmentStatus>;

const QString kRinger = QStringLiteral("Morvane TLX-27N");

softphone::BaresipControl::Timing FastTiming() {
    softphone::BaresipControl::Timing timing;
    timing.firstRetry = 20ms;
    timing.maxRetry = 160ms;
    return timing;
}

// Records what the client reports, as the Skype manager reads it: a call's record is read
// from the call during its event. Optionally asks for the ringer on each ringing call, as the
// bridge does.
class Recorder final : public skype::SkypeEvents {
public:
    void AttachmentStatus(SkypeAttachmentStatus status) override {
        attachments.push_back(status);
        log.push_back(QStringLiteral("attachment %1").arg(static_cast<int>(status)));
    }
    void CallStatus(skype::SkypeCall& call, SkypeCallStatus status) override {
        const SkypeCallInfo info = skype::ReadCallInfo(call, status);
        calls.push_back(info);
        log.push_back(QStringLiteral("call %1").arg(info.m_nId));
        if (askRinger != nullptr && info.m_nStatus == SkypeCallStatus::Ringing) {
            skype::GetRingerDevice(*askRinger, [this](const QString& name) {
                log.push_back(QStringLiteral("ringer ") + name);
            });
        }
    }

    Attachments attachments;
    std::vector<SkypeCallInfo> calls;
    QStringList log;
    skype::Skype* askRinger = nullptr;
};

class SoftphoneSkypeTest : public testing::Test {
protected:
    // The client at the peer, attached as the Skype manager attaches (again on NotAvailable
    // and Available), until it reports Success.
    void Make() {
        m_client = std::make_unique<SoftphoneSkype>(m_peer.Address(), kRinger, FastTiming());
        m_client->SetEventSink(&m_sink);
        ASSERT_TRUE(m_client->Attach().Ok());
        AttachWhenAvailable();
        ASSERT_TRUE(Until([&] { return Reported(SkypeAttachmentStatus::Success); }));
    }

    // Attaches again on each Available that arrives, as the bridge does.
    void AttachWhenAvailable() {
        ASSERT_TRUE(Until([&] { return Reported(SkypeAttachmentStatus::Available); }));
        ASSERT_TRUE(m_client->Attach().Ok());
    }

    bool Reported(SkypeAttachmentStatus status) const {
        return !m_sink.attachments.empty() && m_sink.attachments.back() == status;
    }

    static bool Until(const std::function<bool()>& condition) {
        return support::WaitUntil(condition);
    }

    // The peer's commands from the n-th on (from 1), "name params".
    QStringList CommandsFrom(qsizetype n) const {
        QStringList words;
        for (qsizetype i = n - 1; i < m_peer.Commands().size(); ++i) {
            const QJsonObject& c = m_peer.Commands()[i];
            words << (c.value("command").toString() + u' ' + c.value("params").toString());
        }
        return words;
    }

    // Answers every command the peer has not answered yet, ok.
    void AnswerUpTo(qsizetype n) {
        for (; m_answered < n; ++m_answered) {
            ASSERT_TRUE(Until([&] { return m_peer.Commands().size() > m_answered; }));
            m_peer.Answer(m_peer.Commands()[m_answered], true);
        }
    }

    std::vector<SkypeCallInfo> Active() {
        const skype::SkypeOutcome<std::vector<SkypeCallInfo>> calls =
            skype::GetActiveCalls(*m_client);
        EXPECT_TRUE(calls.Ok()) << (calls.Ok() ? "" : calls.Failure().detail.toStdString());
        return calls.Ok() ? calls.Value() : std::vector<SkypeCallInfo>{};
    }

    ScriptedPeer m_peer;
    Recorder m_sink;
    std::unique_ptr<SoftphoneSkype> m_client;
    qsizetype m_answered = 0;
};

TEST_F(SoftphoneSkypeTest, AttachmentFollowsTheConnection) {
    m_peer.Shut();
    m_client = std::make_unique<SoftphoneSkype>(m_peer.Address(), kRinger, FastTiming());
    m_client->SetEventSink(&m_sink);
    EXPECT_TRUE(m_client->HasAddress());

    // Nobody there: NotAvailable once, however often the bridge attaches.
    ASSERT_TRUE(m_client->Attach().Ok());
    ASSERT_TRUE(m_client->Attach().Ok());
    ASSERT_TRUE(Until([&] { return Reported(SkypeAttachmentStatus::NotAvailable); }));
    support::DrainPostedEvents();
    EXPECT_EQ(m_sink.attachments, Attachments{SkypeAttachmentStatus::NotAvailable});
    EXPECT_FALSE(m_client->Client().IsRunning());
    EXPECT_EQ(m_client->ActiveCalls().Failure().error, SkypeError::NotRunning);

    // The softphone comes: Available, and the bridge's attach gives Success.
    ASSERT_TRUE(m_peer.Listen());
    AttachWhenAvailable();
    ASSERT_TRUE(Until([&] { return Reported(SkypeAttachmentStatus::Success); }));
    EXPECT_TRUE(m_client->Client().IsRunning());

    // It goes (with a call ringing) and comes back: the call is gone with the connection.
    m_peer.SendEvent("CALL_INCOMING", "gone", "incoming");
    ASSERT_TRUE(Until([&] { return m_sink.calls.size() == 1; }));
    const std::shared_ptr<skype::SkypeCall> call = m_client->ActiveCalls().Value().at(0);
    m_peer.Shut();
    ASSERT_TRUE(Until([&] { return Reported(SkypeAttachmentStatus::NotAvailable); }));
    ASSERT_TRUE(m_client->Attach().Ok());
    EXPECT_EQ(call->Status().Failure().error, SkypeError::NotRunning);
    EXPECT_EQ(call->Answer().Failure().error, SkypeError::NotRunning);
    ASSERT_TRUE(m_peer.Listen());
    AttachWhenAvailable();
    ASSERT_TRUE(Until([&] { return Reported(SkypeAttachmentStatus::Success); }));
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(call->Status().Failure().error, SkypeError::BadReply);
    EXPECT_EQ(m_sink.attachments,
              (Attachments{SkypeAttachmentStatus::NotAvailable, SkypeAttachmentStatus::Available,
                           SkypeAttachmentStatus::Success, SkypeAttachmentStatus::NotAvailable,
                           SkypeAttachmentStatus::Available, SkypeAttachmentStatus::Success}));
}

TEST_F(SoftphoneSkypeTest, ARefusedAddressIsNeverReached) {
    for (const char* setting : {"192.0.2.1:4444", "relative/socket", ""}) {
        SCOPED_TRACE(setting);
        Recorder sink;
        SoftphoneSkype client(QString::fromLatin1(setting), kRinger, FastTiming());
        client.SetEventSink(&sink);
        EXPECT_FALSE(client.HasAddress());
        ASSERT_TRUE(client.Attach().Ok());
        ASSERT_TRUE(Until([&] { return !sink.attachments.empty(); }));
        EXPECT_EQ(sink.attachments, Attachments{SkypeAttachmentStatus::NotAvailable});
        EXPECT_FALSE(client.Client().IsRunning());
    }
}

TEST_F(SoftphoneSkypeTest, EachEventGivesTheCallsTheBridgeSees) {
    Make();
    const SkypeCallType in = SkypeCallType::IncomingP2P;
    const SkypeCallType out = SkypeCallType::OutgoingP2P;
    const struct {
        const char* type;
        const char* id;
        const char* direction;
        std::optional<SkypeCallInfo> reported; // nothing: the event is ignored
        std::vector<int32_t> active;           // the call ids listed afterwards
    } steps[] = {
        {"CALL_INCOMING", "a", "incoming", SkypeCallInfo{1, in, SkypeCallStatus::Ringing}, {1}},
        {"CALL_OUTGOING", "b", "outgoing", SkypeCallInfo{2, out, SkypeCallStatus::Ringing}, {1, 2}},
        {"CALL_RINGING", "b", "outgoing", SkypeCallInfo{2, out, SkypeCallStatus::Ringing}, {1, 2}},
        {"CALL_PROGRESS", "b", "outgoing", SkypeCallInfo{2, out, SkypeCallStatus::Ringing}, {1, 2}},
        {"CALL_LOCAL_SDP", "a", "incoming", std::nullopt, {1, 2}},
        {"CALL_RTCP", "a", "incoming", std::nullopt, {1, 2}},
        {"SOMETHING_NEW", "a", "incoming", std::nullopt, {1, 2}},
        {"CALL_ESTABLISHED",
         "a",
         "incoming",
         SkypeCallInfo{1, in, SkypeCallStatus::InProgress},
         {1, 2}},
        {"CALL_RINGING", "a", "incoming", std::nullopt, {1, 2}}, // an established call stays
        {"CALL_CLOSED", "b", "outgoing", SkypeCallInfo{2, out, SkypeCallStatus::Failed}, {1}},
        {"CALL_PROGRESS", "b", "outgoing", std::nullopt, {1}}, // nothing brings it back
        {"CALL_CLOSED", "a", "incoming", SkypeCallInfo{1, in, SkypeCallStatus::Finished}, {}},
        {"CALL_CLOSED", "nobody", "incoming", std::nullopt, {}},
        {"CALL_INCOMING", "c", "incoming", SkypeCallInfo{3, in, SkypeCallStatus::Ringing}, {3}},
        // Learnt from a later event (after a reconnection, say): the direction is unknown.
        {"CALL_ESTABLISHED",
         "d",
         "",
         SkypeCallInfo{4, SkypeCallType::Unknown, SkypeCallStatus::InProgress},
         {3, 4}},
    };
    std::vector<SkypeCallInfo> expected;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.type) + " " + step.id);
        m_peer.SendEvent(QString::fromLatin1(step.type), QString::fromLatin1(step.id),
                         QString::fromLatin1(step.direction), QStringLiteral("some reason"));
        if (step.reported) {
            expected.push_back(*step.reported);
        }
        // An ignored event is followed by the next step's, which must come alone.
        ASSERT_TRUE(Until([&] { return m_sink.calls.size() >= expected.size(); }));
        support::DrainPostedEvents();
        EXPECT_EQ(m_sink.calls, expected);
        std::vector<int32_t> ids;
        for (const SkypeCallInfo& call : Active()) {
            ids.push_back(call.m_nId);
        }
        EXPECT_EQ(ids, step.active);
    }
}

TEST_F(SoftphoneSkypeTest, TheHookKeysAnswerAndEndCallsByTheirId) {
    Make();
    m_peer.SendEvent("CALL_INCOMING", "first", "incoming");
    m_peer.SendEvent("CALL_INCOMING", "second", "incoming");
    m_peer.SendEvent("CALL_OUTGOING", "third", "outgoing");
    ASSERT_TRUE(Until([&] { return m_sink.calls.size() == 3; }));

    // Lifted: the last ringing incoming call, made the softphone's current call first.
    EXPECT_EQ(skype::OffHook(*m_client), skype::HookResult::Done);
    AnswerUpTo(2);
    EXPECT_EQ(CommandsFrom(1), (QStringList{"callfind second", "accept second"}));
    m_peer.SendEvent("CALL_ESTABLISHED", "second", "incoming");
    ASSERT_TRUE(Until([&] { return m_sink.calls.size() == 4; }));

    // Put down: the last call that rings or is in progress, the outgoing one.
    EXPECT_EQ(skype::OnHook(*m_client), skype::HookResult::Done);
    AnswerUpTo(4);
    EXPECT_EQ(CommandsFrom(3), (QStringList{"callfind third", "hangup third"}));
    m_peer.SendEvent("CALL_CLOSED", "third", "outgoing", "user hangup");
    m_peer.SendEvent("CALL_CLOSED", "first", "incoming", "cancelled");
    ASSERT_TRUE(Until([&] { return m_sink.calls.size() == 6; }));

    // Then the call in progress; once it is over, no call suits a key: the softphone has none.
    EXPECT_EQ(skype::OnHook(*m_client), skype::HookResult::Done);
    AnswerUpTo(6);
    EXPECT_EQ(CommandsFrom(5), (QStringList{"callfind second", "hangup second"}));
    const std::shared_ptr<skype::SkypeCall> second = m_client->ActiveCalls().Value().at(0);
    m_peer.SendEvent("CALL_CLOSED", "second", "incoming");
    ASSERT_TRUE(Until([&] { return m_sink.calls.size() == 7; }));
    EXPECT_EQ(skype::OnHook(*m_client), skype::HookResult::Failed);
    EXPECT_EQ(skype::OffHook(*m_client), skype::HookResult::Failed);
    EXPECT_EQ(second->Finish().Failure().error, SkypeError::Refused) << "the call is over";
    EXPECT_EQ(second->Status().Value(), SkypeCallStatus::Finished);
    support::DrainPostedEvents();
    EXPECT_EQ(m_peer.Commands().size(), 6) << "nothing more was sent";
}

TEST_F(SoftphoneSkypeTest, ARefusedAnswerLeavesTheCallAsItIs) {
    Make();
    m_peer.SendEvent("CALL_INCOMING", "x", "incoming");
    ASSERT_TRUE(Until([&] { return m_sink.calls.size() == 1; }));
    EXPECT_EQ(skype::OffHook(*m_client), skype::HookResult::Done) << "the request went out";
    ASSERT_TRUE(Until([&] { return m_peer.Commands().size() == 1; }));
    m_peer.Answer(m_peer.Commands()[0], false, "call not found");
    support::DrainPostedEvents();
    EXPECT_EQ(CommandsFrom(1), QStringList{"callfind x"}) << "no accept without the call";
    EXPECT_EQ(Active(), (std::vector<SkypeCallInfo>{
                            {1, SkypeCallType::IncomingP2P, SkypeCallStatus::Ringing}}));
}

TEST_F(SoftphoneSkypeTest, TheRingerAnswersBeforeLaterEvents) {
    Make();
    m_sink.askRinger = m_client.get();
    m_sink.log.clear();
    // Two calls in one write: the first one's ringer is answered before the second call.
    const char* kIncoming = R"({"event":true,"type":"CALL_INCOMING","direction":"incoming",)";
    m_peer.SendRaw(softphone::EncodeNetstring(QByteArray(kIncoming) + R"("id":"r1"})") +
                   softphone::EncodeNetstring(QByteArray(kIncoming) + R"("id":"r2"})"));
    ASSERT_TRUE(Until([&] { return m_sink.log.size() == 4; }));
    EXPECT_EQ(m_sink.log, (QStringList{"call 1", "ringer Morvane TLX-27N", "call 2",
                                       "ringer Morvane TLX-27N"}));

    // Without the softphone the bridge learns that there is no ringer to ask.
    m_peer.Shut();
    ASSERT_TRUE(Until([&] { return Reported(SkypeAttachmentStatus::NotAvailable); }));
    std::optional<QString> ringer;
    skype::GetRingerDevice(*m_client, [&](const QString& name) { ringer = name; });
    ASSERT_TRUE(Until([&] { return ringer.has_value(); }));
    EXPECT_EQ(*ringer, QString());
}

TEST_F(SoftphoneSkypeTest, WhatTheSoftphoneHasNotFailsAsUnsupported) {
    Make();
    skype::SkypeClient& client = m_client->Client();
    EXPECT_EQ(client.Start(QStringLiteral("/usr/bin/true"), {}).Failure().error,
              SkypeError::Unsupported);
    EXPECT_EQ(client.Focus().Failure().error, SkypeError::Unsupported);
    EXPECT_EQ(client.PressKey(QString::fromLatin1(skype::kSkypeKeyYes)).Failure().error,
              SkypeError::Unsupported);
    std::optional<SkypeError> command;
    m_client->SendCommand({0, QStringLiteral("GET RINGER"), QStringLiteral("RINGER"), 1000},
                          [&](const skype::SkypeOutcome<QString>& answer) {
                              command = answer.Ok() ? SkypeError::BadReply : answer.Failure().error;
                          });
    EXPECT_FALSE(command.has_value()) << "answered later, from the event loop";
    ASSERT_TRUE(Until([&] { return command.has_value(); }));
    EXPECT_EQ(*command, SkypeError::Unsupported);
    EXPECT_TRUE(m_peer.Commands().empty());
}

TEST_F(SoftphoneSkypeTest, NothingArrivesAfterTheClientIsGone) {
    Make();
    m_peer.SendEvent("CALL_INCOMING", "late", "incoming");
    ASSERT_TRUE(Until([&] { return m_sink.calls.size() == 1; }));
    const std::shared_ptr<skype::SkypeCall> call = m_client->ActiveCalls().Value().at(0);
    m_peer.SendEvent("CALL_ESTABLISHED", "late", "incoming");
    m_client.reset();
    support::DrainPostedEvents();
    EXPECT_EQ(m_sink.calls.size(), 1u);
    EXPECT_EQ(call->Status().Failure().error, SkypeError::NotRunning);
    EXPECT_EQ(call->Answer().Failure().error, SkypeError::NotRunning);
}

} // namespace
