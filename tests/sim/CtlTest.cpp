// SPDX-License-Identifier: MIT
// tlx27n-sim end to end: `run` as a child process in a temporary root, driven by `ctl`, seen
// through its node by a raw client, stopped with a signal, leaving nothing behind.
#include "SimTestSupport.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program. Spawn passes it on, so the child gets the
// environment of the test.
extern char** environ;

namespace tlx27n::sim::test {
namespace {
namespace fs = std::filesystem;

// An exitCode of -1 means that no exit status was obtained, because the pipe, the start or the
// wait failed.
struct Outcome {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Starts the program with `args`; its output goes to `outputFd` (or is dropped).
pid_t Spawn(const std::vector<std::string>& args, int outputFd) {
    std::vector<std::string> all{TLX27N_SIM_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    // Holds pointers into the strings of `all`, so it is filled only once that vector is complete;
    // growing it later could move the strings.
    std::vector<char*> argv;
    for (auto& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outputFd, 2);
    } else {
        // Only stdout is redirected here. The child keeps the stderr of the test, so its error
        // messages show up in the test output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    // posix_spawn returns the error number instead of setting errno, and pid is used only when
    // that number is 0. The path is taken as given, without a search through PATH.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(error, 0) << "cannot start " << argv[0];
    return error == 0 ? pid : -1;
}

// Gives the exit status, or 128 plus the signal number as a shell does: a child killed by SIGTERM
// (15) gives 143. A 0 therefore shows that the child ended by itself.
int Wait(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Outcome Program(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {};
    }
    const pid_t pid = Spawn(args, pipeFds[1]);
    // The parent must drop its own write end first, or the read loop would never see the end of
    // the output.
    close(pipeFds[1]);
    Outcome outcome;
    char buffer[4096];
    ssize_t n = 0;
    // The output is drained before the wait. A child that fills the pipe blocks until someone
    // reads, so waiting first could hang both sides.
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        outcome.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    outcome.exitCode = Wait(pid);
    return outcome;
}

// A running `tlx27n-sim run`, stopped with SIGTERM at the end of the test at the latest.
class RunningSim {
public:
    RunningSim(const fs::path& root, std::vector<std::string> options) : root_(root) {
        options.insert(options.begin(), {"run", root.string()});
        pid_ = Spawn(options, -1);
    }
    ~RunningSim() { Stop(); }

    // Waits until the control channel answers.
    bool Ready() {
        // Up to 500 rounds with 20 ms of sleep, 10 seconds plus the time of the ctl calls. If the
        // start failed, pid_ is -1 and the answer is false at once.
        for (int i = 0; i < 500 && pid_ > 0; ++i) {
            if (Ctl({"status"}).exitCode == 0) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    Outcome Ctl(std::vector<std::string> command) const {
        command.insert(command.begin(), {"ctl", root_.string()});
        return Program(command);
    }
    // May be called repeatedly: the first call stores the exit code and clears pid_, so the
    // destructor sends no signal to a process number that may since belong to another process.
    int Stop() {
        if (pid_ <= 0) {
            return exit_;
        }
        kill(pid_, SIGTERM);
        exit_ = Wait(pid_);
        pid_ = -1;
        return exit_;
    }

private:
    fs::path root_;
    pid_t pid_ = -1;
    int exit_ = -1;
};

TEST(Ctl, RunsAUnitThatCtlDrivesAndLeavesNothingBehindWhenStopped) {
    TempRoot root;
    RunningSim sim(root.path(), {"--version", "2.15", "--restart-delay", "100"});
    ASSERT_TRUE(sim.Ready());
    const fs::path node = root.path() / "dev/hidraw0";
    {
        // The inner block ends this connection before the unit is plugged in again below. Until
        // then it is the one that the status counts as "connections: 1".
        RawClient client(node);
        client.Write(kIdentify);
        const auto id = client.ReadReply();
        ASSERT_TRUE(id);
        // The tag is followed by a zero byte, so the length 10 is given explicitly. The literal is
        // split because "\002" in one piece would be read as a single octal escape.
        EXPECT_EQ(std::string(id->begin() + 1, id->begin() + 11), std::string("T27N\0"
                                                                              "02.15",
                                                                              10));

        // Each command stands with the exact notices it must cause, in order. The volume level is
        // in 1/256 dB, high byte first: -12.5 x 256 = -3200, which is 0xF380 in 16 bits. With
        // "keys" it comes between a press and a release.
        const std::pair<std::vector<std::string>, std::vector<Notice>> presses[] = {
            {{"mic-mute"}, {{50, {3, 1, 0}}}},
            {{"hook"}, {{50, {5, 1, 0}}, {50, {5, 0, 0}}}},
            {{"turn", "lying"}, {{1, {22}}}},
            {{"shake"}, {{48, {1, 0x80, 0x40, 0x20, 1}}}},
            {{"volume", "speaker", "-12.5dB", "keys"},
             {{50, {1, 1, 0}}, {0, {1, 0xF3, 0x80}}, {50, {1, 0, 0}}}},
            {{"notify", "2", "1", "2"}, {{2, {1, 2}}}},
        };
        for (const auto& [command, notices] : presses) {
            EXPECT_EQ(sim.Ctl(command).exitCode, 0) << command[0];
            EXPECT_EQ(NoticesIn(Sync(client)), notices) << command[0];
        }
        // The expected lines are the sum of the commands above, so they depend on each having run
        // once; one hook press leaves the handset lifted.
        const std::string status = sim.Ctl({"status"}).output;
        for (const char* line : {"product: 0x4014 (type 1)\n", "mic-muted: yes\n", "hook: lifted\n",
                                 "orientation: lying\n", "version: 02.15\n", "connections: 1\n"}) {
            EXPECT_NE(status.find(line), std::string::npos) << line << " in\n" << status;
        }

        // The injected status comes back in byte 4 of the reply. The log shows the same exchange:
        // request 01 06 is answered by 81 06 04, the first byte with its top bit set, then the
        // command and the status.
        EXPECT_EQ(sim.Ctl({"fault", "status", "4", "cmd", "6"}).exitCode, 0);
        client.Write(GetRequest(1, 6));
        const auto faulted = client.ReadReply();
        ASSERT_TRUE(faulted);
        EXPECT_EQ((*faulted)[4], 4);
        const std::string log = sim.Ctl({"log", "1"}).output;
        EXPECT_NE(log.find("in  conn "), std::string::npos) << log;
        EXPECT_NE(log.find(": 00 03 04 01 06"), std::string::npos) << "the get as written";
        EXPECT_NE(log.find("out to 1: 04 06 81 06 04"), std::string::npos) << "its reply";

        EXPECT_EQ(sim.Ctl({"unplug"}).exitCode, 0);
        EXPECT_TRUE(client.WaitForEnd());
        EXPECT_FALSE(fs::exists(node));
    }
    EXPECT_EQ(sim.Ctl({"plug"}).exitCode, 0);
    EXPECT_TRUE(IsSocket(node));
    EXPECT_EQ(sim.Ctl({"restart", "2", "50"}).exitCode, 0);
    bool back = false;
    // The unit comes back some time after ctl has returned, so this polls for up to 250 rounds of
    // 20 ms, 5 seconds of sleep. Both the new product and the node are required.
    for (int i = 0; i < 250 && !back; ++i) {
        back = sim.Ctl({"status"}).output.find("product: 0x4015") != std::string::npos &&
               IsSocket(node);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(back);
    EXPECT_NE(ReadText(root.path() / "sys/class/hidraw/hidraw0/device/uevent")
                  .find("HID_ID=0003:00002A5C:00004015"),
              std::string::npos);

    // Stopped by hand rather than by the destructor, so that the checks below see what is left
    // while the root still exists.
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_FALSE(fs::exists(node));
    EXPECT_FALSE(fs::exists(root.path() / "sys/class/hidraw/hidraw0"));
    EXPECT_FALSE(fs::exists(root.path() / "sim.ctl"));
}

TEST(Ctl, RunOptionsShapeTheUnit) {
    TempRoot root;
    RunningSim sim(root.path(),
                   {"--type", "3", "--number", "3", "--report-id", "5", "--foreign",
                    "1:0x046D:0xC52B", "--reply-to-sets", "--tag", "T27X", "--hostile", "pages"});
    ASSERT_TRUE(sim.Ready());
    const fs::path sys = root.path() / "sys/class/hidraw";
    EXPECT_NE(ReadText(sys / "hidraw3/device/uevent").find("HID_ID=0003:00002A5C:00004016"),
              std::string::npos);
    EXPECT_NE(ReadText(sys / "hidraw1/device/uevent").find("HID_ID=0003:0000046D:0000C52B"),
              std::string::npos);
    // The default descriptor that EntriesTest compares has 44 bytes, so this size can only come
    // from the hostile option.
    EXPECT_GT(ReadText(sys / "hidraw3/device/report_descriptor").size(), 2048u) << "hostile";
    // The client has to use the report id that the unit was started with.
    RawClient client(root.path() / "dev/hidraw3", {.reportId = 5});
    client.Write(kIdentify);
    const auto id = client.ReadReply();
    ASSERT_TRUE(id);
    EXPECT_EQ(std::string(id->begin() + 1, id->begin() + 5), "T27X");
    client.Write(SetRequest(4, 6, {1}));
    EXPECT_EQ(client.ReadReply(), ExpectedReply(4, 6, 0, {})) << "sets are answered";
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_FALSE(fs::exists(sys / "hidraw1"));
    EXPECT_FALSE(fs::exists(sys / "hidraw3"));
}

TEST(Ctl, BadCommandsAndOptionsAreRefusedWithAMessage) {
    TempRoot root;
    RunningSim sim(root.path(), {});
    ASSERT_TRUE(sim.Ready());
    // Unknown words, missing or wrong arguments and values out of range. 0x10000 is one more than
    // a 16-bit product id can hold.
    const std::vector<std::string> bad[] = {
        {"frobnicate"},     {"turn", "sideways"},   {"volume", "mic"},     {"fault", "late"},
        {"fault", "bogus"}, {"restart", "0x10000"}, {"version", "123.456"}};
    for (const auto& command : bad) {
        const Outcome o = sim.Ctl(command);
        EXPECT_EQ(o.exitCode, 1) << command[0];
        EXPECT_FALSE(o.output.empty()) << command[0];
    }
    EXPECT_EQ(sim.Ctl({"status"}).exitCode, 0) << "still running";

    // Code 2 is for a command line that cannot be understood, code 1 for a valid one that fails
    // when carried out. Program waits for the child to end, so a `run` that wrongly started would
    // hang the test here.
    EXPECT_EQ(Program({"run", root.path().string(), "--type", "5"}).exitCode, 2);
    EXPECT_EQ(Program({"run", root.path().string(), "--hostile", "bogus"}).exitCode, 2);
    EXPECT_EQ(Program({"run", root.path().string(), "--number", "0"}).exitCode, 1)
        << "hidraw0 is in use";
    EXPECT_EQ(Program({"ctl", (root.path() / "nothing").string(), "status"}).exitCode, 1);
    EXPECT_EQ(Program({"bogus"}).exitCode, 2);
}

} // namespace
} // namespace tlx27n::sim::test
