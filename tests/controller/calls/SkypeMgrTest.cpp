// SPDX-License-Identifier: MIT
// The Skype manager over a fake client: a client that cannot be made, every attachment status
// relayed before the attached flag follows it, call statuses relayed with the call read again,
// no relay without a window, the client's operations and their failures, and the link's end.

#include "FakeSkype.h"
#include "SkypePrinters.h"
#include "calls/CallClient.h"
#include "calls/SkypeMgrDlg.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace skype_test;
using A = SkypeAttachmentStatus;
using S = SkypeCallStatus;
using T = SkypeCallType;

// The control window as the manager sees it: what each relay carried, and whether the manager
// held itself attached while the relay was handled.
class RelayWnd final : public MsgWnd {
public:
    // A copy of what one message carried, kept for checks after the handler has returned.
    // attachedMeanwhile is taken inside the handler, the moment at which the manager's flag can be
    // seen before it follows the event.
    struct Relay {
        WPARAM code;
        LPARAM status;                     // SKYPE_EVENT_ATTACHMENT
        std::optional<SkypeCallInfo> call; // SKYPE_EVENT_CALL_STATUS
        bool attachedMeanwhile;
    };

    // Holds the manager by reference for as long as the handler is installed, so the manager has
    // to exist before the window.
    explicit RelayWnd(const CSkypeMgrDlg& manager) {
        OnMessage(WM_SKYPE_EVENT, [this, &manager](WPARAM code, LPARAM value) -> LRESULT {
            Relay relay{code, value, std::nullopt, manager.IsAttached()};
            if (code == SKYPE_EVENT_CALL_STATUS) {
                // For a call status the message value is a pointer, so the number copied from it
                // is dropped.
                relay.status = 0;
                // Copies the call at once, so the record does not depend on how long the manager
                // keeps the pointed-to data.
                relay.call = *reinterpret_cast<const SkypeCallInfo*>(value);
            }
            relays.push_back(relay);
            return 0;
        });
    }

    std::vector<Relay> relays;
};

// Starts with a manager that has no client, so a test can set m_noClient or choose the window
// before it calls InitSkype(). After ExitSkype() m_fake must not be used until the next
// InitSkype() has set it to a new client.
class SkypeMgrTest : public testing::Test {
protected:
    // Made when the manager asks for its client.
    FakeSkype* m_fake = nullptr;
    bool m_noClient = false;
    // Runs again at a later InitSkype(), so m_fake names the newest client.
    calls::CallClientReplacement m_maker{[this]() -> std::unique_ptr<Skype> {
        if (m_noClient) {
            return nullptr;
        }
        auto fake = std::make_unique<FakeSkype>();
        m_fake = fake.get();
        return fake;
    }};
    // Declared before m_window, whose constructor takes a reference to it.
    CSkypeMgrDlg m_manager;
    RelayWnd m_window{m_manager};

    // Removes the relay of the success itself, so relays[0] is the first event the test causes.
    void Attach() {
        ASSERT_EQ(m_manager.InitSkype(&m_window), 0);
        m_fake->ReportAttachment(A::Success);
        ASSERT_TRUE(m_manager.IsAttached());
        m_window.relays.clear();
    }
};

TEST_F(SkypeMgrTest, WithoutAClientEveryOperationFails) {
    m_noClient = true;
    EXPECT_EQ(m_manager.InitSkype(&m_window), -1);
    EXPECT_EQ(m_manager.Client(), nullptr);
    EXPECT_EQ(m_manager.AttachToSkype(), -1);
    EXPECT_FALSE(m_manager.IsSkypeRunning());
    EXPECT_FALSE(m_manager.StartSkype(QStringLiteral("/usr/bin/skypeforlinux"), {}));
    EXPECT_FALSE(m_manager.ShowSkype());
    EXPECT_EQ(m_manager.OffHook(), -1);
    EXPECT_EQ(m_manager.OnHook(), -1);
    // Ending a link that does not exist counts as done and gives 0, unlike the operations above,
    // which need a client.
    EXPECT_EQ(m_manager.ExitSkype(), 0);
}

TEST_F(SkypeMgrTest, AttachmentStatusesAreRelayedBeforeTheFlagFollows) {
    // Success sets the flag, and -1, 2 and 3 clear it. The values 1, 4 and 7 leave it as it was,
    // which is why each status is tried from both starting states.
    struct Case {
        int status;
        bool attachedAfter[2]; // starting detached, starting attached
    };
    const Case cases[] = {
        {-1, {false, false}}, {0, {true, true}},  {1, {false, true}}, {2, {false, false}},
        {3, {false, false}},  {4, {false, true}}, {7, {false, true}}, // beyond the table
    };
    for (const Case& c : cases) {
        for (const bool attachedBefore : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "status " << c.status << ", attached before " << attachedBefore);
            // A new client for each combination; the ExitSkype() at the end of the round drops the
            // flag, so the detached rounds really start detached.
            ASSERT_EQ(m_manager.InitSkype(&m_window), 0);
            if (attachedBefore) {
                m_fake->ReportAttachment(A::Success);
            }
            // The success reported for the attached start has been relayed as well and would make
            // two relays of one.
            m_window.relays.clear();
            m_fake->ReportAttachment(static_cast<A>(c.status));
            ASSERT_EQ(m_window.relays.size(), 1u);
            EXPECT_EQ(m_window.relays[0].code, SKYPE_EVENT_ATTACHMENT);
            EXPECT_EQ(m_window.relays[0].status, c.status);
            // The handler still sees the old flag: a success on a detached manager is relayed
            // while IsAttached() is false, and the flag is true right after.
            EXPECT_EQ(m_window.relays[0].attachedMeanwhile, attachedBefore);
            EXPECT_EQ(m_manager.IsAttached(), c.attachedAfter[attachedBefore ? 1 : 0]);
            m_manager.ExitSkype();
        }
    }
}

TEST_F(SkypeMgrTest, WithoutAWindowNothingIsRelayedButTheFlagFollows) {
    ASSERT_EQ(m_manager.InitSkype(nullptr), 0);
    m_fake->AddCall(4, T::IncomingPSTN, S::Ringing);
    m_fake->ReportAttachment(A::Success);
    EXPECT_TRUE(m_manager.IsAttached());
    // A call event with no window to take it must pass without effect, even while attached.
    m_fake->ReportCall(0, S::Ringing);
    m_fake->ReportAttachment(A::NotAvailable);
    EXPECT_FALSE(m_manager.IsAttached());
    EXPECT_TRUE(m_window.relays.empty());
}

TEST_F(SkypeMgrTest, CallStatusesAreRelayedAsReadFromTheCall) {
    struct Case {
        const char* name;
        FakeCallState call;
        S reported;
        SkypeCallInfo relayed;
    };
    // The relay carries what the call says now: an event reporting Ringing for a call already
    // InProgress is relayed as InProgress. The first flag after the call's data makes reading the
    // type fail, the second reading the status. A missing status is filled from the event, and a
    // missing type becomes Unknown; the relay goes out in both cases.
    const Case cases[] = {
        {"as reported",
         {{3, T::IncomingP2P, S::Ringing}},
         S::Ringing,
         {3, T::IncomingP2P, S::Ringing}},
        {"the status read again",
         {{3, T::OutgoingPSTN, S::InProgress}},
         S::Ringing,
         {3, T::OutgoingPSTN, S::InProgress}},
        {"no status: the event's stands",
         {{3, T::IncomingPSTN, S::Finished}, false, true},
         S::Finished,
         {3, T::IncomingPSTN, S::Finished}},
        {"no type", {{3, T::IncomingPSTN, S::Missed}, true}, S::Missed, {3, T::Unknown, S::Missed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attach();
        m_fake->calls = {c.call};
        m_fake->ReportCall(0, c.reported);
        ASSERT_EQ(m_window.relays.size(), 1u);
        EXPECT_EQ(m_window.relays[0].code, SKYPE_EVENT_CALL_STATUS);
        EXPECT_EQ(m_window.relays[0].call, c.relayed);
        // Ends the link, so that Attach() begins the next row with a new client and no old relays.
        m_manager.ExitSkype();
    }
}

TEST_F(SkypeMgrTest, TheClientsOperations) {
    ASSERT_EQ(m_manager.InitSkype(&m_window), 0);
    EXPECT_EQ(m_manager.AttachToSkype(), 0);
    // The request still reaches the client and is logged, hence the second "attach 7" in the list
    // below.
    m_fake->attachFails = true;
    EXPECT_EQ(m_manager.AttachToSkype(), -1);
    EXPECT_TRUE(m_manager.IsSkypeRunning());
    m_fake->running = false;
    EXPECT_FALSE(m_manager.IsSkypeRunning());
    EXPECT_TRUE(m_manager.StartSkype(QStringLiteral("/opt/skype"), {QStringLiteral("-x")}));
    m_fake->startFails = true;
    EXPECT_FALSE(m_manager.StartSkype(QStringLiteral("/opt/skype"), {}));
    // Not attached: no client window comes forward and the hook keys do nothing.
    EXPECT_FALSE(m_manager.ShowSkype());
    EXPECT_EQ(m_manager.OffHook(), -1);
    EXPECT_EQ(m_manager.OnHook(), -1);
    // Failed attempts are logged too, so there are two attaches and two starts. ShowSkype() and
    // the hook keys left no entry: the manager turned them down without asking the client.
    EXPECT_EQ(m_fake->actions,
              (QStringList{"attach 7", "attach 7", "start /opt/skype -x", "start /opt/skype"}));

    // The same operations are repeated while attached, and now they do reach the client.
    m_fake->ReportAttachment(A::Success);
    m_fake->actions.clear();
    EXPECT_TRUE(m_manager.ShowSkype());
    m_fake->focusFails = true;
    EXPECT_FALSE(m_manager.ShowSkype());
    m_fake->AddCall(5, T::IncomingP2P, S::Ringing);
    EXPECT_EQ(m_manager.OffHook(), 0);
    m_fake->calls[0].actionFails = true;
    // -3 tells a call that refused its action from -1, which here means a failed key. The call is
    // still ringing, and going on hook finishes it all the same.
    EXPECT_EQ(m_manager.OnHook(), -3);
    // Without a call there is nothing to finish, so the manager falls back to the key NO, which
    // fails as well.
    m_fake->calls.clear();
    m_fake->keyFails = true;
    EXPECT_EQ(m_manager.OnHook(), -1);
    EXPECT_EQ(m_fake->actions, (QStringList{"focus", "focus", "answer 5", "finish 5", "key NO"}));
}

TEST_F(SkypeMgrTest, ExitEndsTheLinkAndInitMakesANewClient) {
    Attach();
    EXPECT_EQ(m_manager.ExitSkype(), 0);
    EXPECT_FALSE(m_manager.IsAttached());
    EXPECT_EQ(m_manager.Client(), nullptr);
    EXPECT_FALSE(m_manager.ShowSkype());
    EXPECT_EQ(m_manager.AttachToSkype(), -1);
    ASSERT_EQ(m_manager.InitSkype(&m_window), 0);
    EXPECT_NE(m_manager.Client(), nullptr);
    // The attachment of the old client does not carry over; the new one has to report its own.
    EXPECT_FALSE(m_manager.IsAttached());
    m_fake->ReportAttachment(A::Success); // the new client's events reach the window
    // Attach() emptied the list and ExitSkype() relayed nothing, so the one entry is the new
    // client's success.
    EXPECT_EQ(m_window.relays.size(), 1u);
}

} // namespace
