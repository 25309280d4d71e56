// SPDX-License-Identifier: MIT
// The simulated Skype client's program: its control commands, their errors, and the far end's
// actions on calls as its status shows them.

#include "SkypeTestBus.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using skype_test::RunProgram;
using skype_test::SkypeSimProcess;
using skype_test::TestBus;

// Splits at every space, so no single argument can hold one: the ringer command with Some Device
// reaches the program as three words.
QStringList Words(const char* text) {
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

// The rows run in order against one simulated client and build on each other. The four ring
// commands create calls 1 to 4, and later rows name those ids, so a ring command added or moved
// among them shifts the ids that follow.
TEST(SkypeSim, ControlCommands) {
    TestBus bus;
    ASSERT_TRUE(bus.Running()) << bus.Error().toStdString();
    SkypeSimProcess sim(bus);
    ASSERT_TRUE(sim.Running()) << sim.Error().toStdString();
    struct Case {
        const char* command;
        int exitCode;
        const char* output; // a part of what it prints
    };
    // How a call ends depends on what it went through: call 1 came in and is hung up unanswered,
    // so it shows MISSED; call 2 went out unanswered and shows REFUSED; call 3 was answered first
    // and shows FINISHED. A ring command without arguments gives a PSTN call with echo123.
    const Case cases[] = {
        {"status", 0, "service: com.Skype.API owned as :"},
        {"ring-in", 0, "1"},
        {"ring-out p2p bob", 0, "2"},
        {"ring-in p2p", 0, "3"},
        {"ring-out", 0, "4"},
        {"hangup 1", 0, ""},
        {"hangup 2", 0, ""},
        {"answer 3", 0, ""},
        {"hold 3 remote", 0, ""},
        {"hold 4", 0, ""},
        {"status", 0, "call: 1 INCOMING_PSTN MISSED echo123"},
        {"status", 0, "call: 2 OUTGOING_P2P REFUSED bob"},
        {"status", 0, "call: 3 INCOMING_P2P REMOTEHOLD echo123"},
        {"status", 0, "call: 4 OUTGOING_PSTN ONHOLD echo123"},
        {"resume 3", 0, ""},
        {"hangup 3", 0, ""},
        {"status", 0, "call: 3 INCOMING_P2P FINISHED"},
        {"set-status 4 BUSY", 0, ""},
        {"status", 0, "call: 4 OUTGOING_PSTN BUSY"},
        {"fault sticky late 100 GET RINGER", 0, ""},
        {"status", 0, "fault: sticky late 100 GET RINGER"},
        {"fault clear", 0, ""},
        {"attach refuse", 0, ""},
        {"status", 0, "attach: refuse"},
        {"option list-ended on", 0, ""},
        {"status", 0, "list-ended on"},
        {"ringer Some Device", 0, ""},
        {"status", 0, "ringer: Some Device"},
        {"log 3", 0, "-- owns com.Skype.API"},
        {"release", 0, "0"},
        {"answer 99", 1, "no call 99"},
        {"answer x", 1, "call id must be a number"},
        {"set-status 4 busy", 1, "a status is a word in capitals"},
        {"ring-in fax", 1, "pstn or p2p"},
        {"hold 4 sideways", 1, "local or remote"},
        {"fault late", 1, "needs its delay"},
        {"fault sometimes", 1, "usage: fault"},
        {"attach maybe", 1, "allow, refuse or pending"},
        {"option speed on", 1, "unknown option"},
        {"option list-ended perhaps", 1, "on or off"},
        {"service maybe", 1, "on or off"},
        {"quit now", 1, "usage: quit"},
        {"bogus", 1, "unknown command 'bogus'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const SkypeSimProcess::Reply reply = sim.Ctl(Words(c.command));
        EXPECT_EQ(reply.exitCode, c.exitCode) << reply.output.toStdString();
        // The text is matched in part, so a row pins only the words it names. The status rows rely
        // on this to look at one call or setting each in a longer printout.
        EXPECT_TRUE(reply.output.contains(QLatin1String(c.output))) << reply.output.toStdString();
    }
    // Every change of a call was told to nobody: no client is attached.
    EXPECT_FALSE(sim.Logged(QStringLiteral("=> ")));
}

// Covers the exit codes: 2 for a command line the program cannot use, 1 when the command line is
// fine but the bus name is taken or nobody answers at the socket, 0 for help.
TEST(SkypeSim, ProgramErrors) {
    TestBus bus;
    ASSERT_TRUE(bus.Running()) << bus.Error().toStdString();
    SkypeSimProcess first(bus);
    ASSERT_TRUE(first.Running()) << first.Error().toStdString();
    const QString program = SkypeSimProcess::Program();
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* output;
    };
    // The first client must stay up through all rows: it owns the service name that makes the
    // second run fail, and its socket serves the row where ctl gets no command.
    const Case cases[] = {
        {{}, 2, "usage:"},
        {Words("ctl"), 2, "usage:"},
        {{QStringLiteral("ctl"), first.Socket()}, 2, "commands:"},
        {Words("run --bogus"), 2, "unknown option '--bogus'"},
        {Words("run --attach"), 2, "--attach needs a value"},
        {{QStringLiteral("run"), QStringLiteral("--ctl"), bus.Dir() + QStringLiteral("/second")},
         1,
         "com.Skype.API is owned by another program"},
        {{QStringLiteral("ctl"), bus.Dir() + QStringLiteral("/nobody"), QStringLiteral("status")},
         1,
         "answers at"},
        {Words("help"), 0, "ring-in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // No bus address is passed. The program inherits DBUS_SESSION_BUS_ADDRESS, which the
        // TestBus has set, and so meets the first client on the same bus.
        const SkypeSimProcess::Reply reply = RunProgram(program, c.arguments);
        EXPECT_EQ(reply.exitCode, c.exitCode) << reply.output.toStdString();
        EXPECT_TRUE(reply.output.contains(QLatin1String(c.output))) << reply.output.toStdString();
    }
}

TEST(SkypeSim, LeavesWhenTheBusGoes) {
    // Held by pointer so that the bus can end before the client does; as plain locals, the client
    // would be destroyed first and there would be nothing to observe.
    auto bus = std::make_unique<TestBus>();
    ASSERT_TRUE(bus->Running()) << bus->Error().toStdString();
    SkypeSimProcess sim(*bus);
    ASSERT_TRUE(sim.Running()) << sim.Error().toStdString();
    bus.reset();
    // The client leaves by itself some time after the daemon is gone, so its end is polled for.
    // Running() turns false once the child is seen to have ended; nothing here calls Stop() before
    // that.
    EXPECT_TRUE(support::WaitUntil([&] { return !sim.Running(); }));
}

} // namespace
