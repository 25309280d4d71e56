// SPDX-License-Identifier: MIT
// The profile: values round-trip through the INI file in the "TLX-27N" group, defaults stand
// in for missing or mistyped values, and a refused write is reported.

#include "platform/Profile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Reads XDG_CONFIG_HOME again at each call, so the variable must be set before a test runs. Unset,
// it reads as an empty string and the path would begin at the root of the file system.
QString ProfileFile() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") +
           QStringLiteral("/Morvane Corporation/TLX-27N Controller.ini");
}

class ProfileTest : public testing::Test {
protected:
    // Runs after each test, also after a failed ASSERT, so no test finds values another one wrote.
    void TearDown() override {
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Morvane Corporation"))
            .removeRecursively();
    }
};

TEST_F(ProfileTest, ValuesRoundTripInTheControllersGroup) {
    EXPECT_TRUE(platform::WriteProfileInt(QStringLiteral("AppLanchItems"), 2));
    // The stored 0 is read back below with a default of 1, so a read that fell back to the default
    // would show.
    EXPECT_TRUE(platform::WriteProfileInt(QStringLiteral("ShowMicMuteWarnMsg"), 0));
    // An unquoted comma in an INI value makes QSettings read a list, so this path comes back whole
    // only if it is written quoted.
    EXPECT_TRUE(platform::WriteProfileString(QStringLiteral("AssignPath"),
                                             QStringLiteral("/opt/a b,c/app")));
    // A stored empty string is a value, not a missing one: reading it below must not give
    // "default". QString compares null and empty as equal, so either may come back.
    EXPECT_TRUE(platform::WriteProfileString(QStringLiteral("URL"), QString()));

    EXPECT_EQ(platform::GetProfileInt(QStringLiteral("AppLanchItems"), 0), 2);
    EXPECT_EQ(platform::GetProfileInt(QStringLiteral("ShowMicMuteWarnMsg"), 1), 0);
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("AssignPath"), {}),
              QStringLiteral("/opt/a b,c/app"));
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("URL"), QStringLiteral("default")),
              QString());

    // Where and how it is stored.
    QSettings file(ProfileFile(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("TLX-27N/AppLanchItems")).toInt(), 2);
    EXPECT_EQ(file.value(QStringLiteral("TLX-27N/AssignPath")).toString(),
              QStringLiteral("/opt/a b,c/app"));
}

TEST_F(ProfileTest, MissingOrMistypedValuesGiveTheDefault) {
    EXPECT_EQ(platform::GetProfileInt(QStringLiteral("ShowMicMuteWarnMsg"), 1), 1);
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("URL"), QStringLiteral("http://x/")),
              QStringLiteral("http://x/"));
    EXPECT_TRUE(
        platform::WriteProfileString(QStringLiteral("AppLanchItems"), QStringLiteral("two")));
    // The text "two" is stored, since the write succeeded, but has no integer reading. The
    // caller's 7 must come back, not the 0 that a failed toInt() gives.
    EXPECT_EQ(platform::GetProfileInt(QStringLiteral("AppLanchItems"), 7), 7);
}

TEST_F(ProfileTest, AWriteThatCannotReachTheFileIsReported) {
    // A plain file where the profile's folder belongs.
    QFile blocker(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Morvane Corporation"));
    // Opening for writing creates the file. Without it the folder could be made and the writes
    // below would succeed.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(platform::WriteProfileInt(QStringLiteral("AppLanchItems"), 1));
    EXPECT_FALSE(platform::WriteProfileString(QStringLiteral("URL"), QStringLiteral("u")));
    // The refused 1 must not linger in memory either: the read gives the default 0.
    EXPECT_EQ(platform::GetProfileInt(QStringLiteral("AppLanchItems"), 0), 0);
    // TearDown removes a folder, not a plain file, so the blocker has to go here or it would block
    // the writes of later tests.
    blocker.remove();
}

} // namespace
