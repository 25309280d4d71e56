// SPDX-License-Identifier: MIT
// Which call client the program makes: the profile's "CallClient" and "SoftphoneControl", the
// choice given for the run above them, and the defaults.

#include "TestSupport.h"
#include "calls/CallClient.h"
#include "calls/SoftphoneSkype.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace {

using calls::CallClientKind;

class CallClientChoiceTest : public testing::Test {
protected:
    void TearDown() override {
        calls::ChooseCallClientForThisRun({}, {});
        support::RemoveProfile();
    }
};

TEST_F(CallClientChoiceTest, TheRunsChoiceStandsAboveTheProfiles) {
    const struct {
        const char* what;
        const char* profileClient; // null: not in the profile
        const char* profileControl;
        const char* runClient; // "" : not given for the run
        const char* runControl;
        CallClientKind kind;
        const char* control;
    } cases[] = {
        {"nothing chosen", nullptr, nullptr, "", "", CallClientKind::Skype, "127.0.0.1:4444"},
        {"the profile's softphone", "baresip", "/run/user/1000/ctrl.sock", "", "",
         CallClientKind::Softphone, "/run/user/1000/ctrl.sock"},
        {"any letter case", "BareSip", nullptr, "", "", CallClientKind::Softphone,
         "127.0.0.1:4444"},
        {"the profile's Skype", "skype", nullptr, "", "", CallClientKind::Skype, "127.0.0.1:4444"},
        {"a name the program does not know", "teams", nullptr, "", "", CallClientKind::Skype,
         "127.0.0.1:4444"},
        {"the run's softphone over the profile's Skype", "skype", "127.0.0.1:5000", "baresip", "",
         CallClientKind::Softphone, "127.0.0.1:5000"},
        {"the run's Skype and port over the profile's", "baresip", "127.0.0.1:5000", "skype",
         "[::1]:6000", CallClientKind::Skype, "[::1]:6000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        support::RemoveProfile();
        if (c.profileClient != nullptr) {
            ASSERT_TRUE(platform::WriteProfileString(QStringLiteral("CallClient"),
                                                     QString::fromLatin1(c.profileClient)));
        }
        if (c.profileControl != nullptr) {
            ASSERT_TRUE(platform::WriteProfileString(QStringLiteral("SoftphoneControl"),
                                                     QString::fromLatin1(c.profileControl)));
        }
        // Called with empty strings too, so a row without a run choice still replaces the one left
        // before it.
        calls::ChooseCallClientForThisRun(QString::fromLatin1(c.runClient),
                                          QString::fromLatin1(c.runControl));
        const calls::CallClientChoice choice = calls::ChosenCallClient();
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.softphoneControl, QString::fromLatin1(c.control));
    }
}

TEST_F(CallClientChoiceTest, TheSoftphoneChosenIsTheClientMade) {
    const std::unique_ptr<skype::Skype> client =
        calls::MakeCallClient({CallClientKind::Softphone, QStringLiteral("127.0.0.1:1")});
    // MakeCallClient returns the Skype interface, so the cast is what tells the concrete client;
    // it gives null for another type, and the assertion stops the test before the pointer is used.
    const auto* softphone = dynamic_cast<const calls::SoftphoneSkype*>(client.get());
    ASSERT_NE(softphone, nullptr);
    EXPECT_TRUE(softphone->HasAddress());
    // Having an address is not the same as running: the first holds as soon as the client is made.
    EXPECT_FALSE(client->Client().IsRunning());
}

} // namespace
