// SPDX-License-Identifier: MIT
#include "PulseTestServer.h"

#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts a sound server through a script and drives it by running pactl once for each request. The
// constructor saves the environment, creates the directory, starts the child and polls until pactl
// gets an answer. A failed start throws nothing: it leaves the reason in m_error and no child in
// m_pid, so Running() is false. Queries and changes all pass through Pactl and Run, and the
// callers interpret the exit status and the captured text.
extern char** environ;

namespace tlx27n_test {
namespace {

using namespace std::chrono_literals;

constexpr auto kPollStep = 20ms;
// The sleeps alone make up the 500 x 20 ms; the time of the pactl runs comes on top.
constexpr int kStartPolls = 500; // 10 s: only catches a server that never comes up

// Runs a program found on PATH; stdout is captured, stderr discarded.
PulseTestServer::Result Run(const std::vector<std::string>& command) {
    // The status stays -1 if the pipe or the spawn fails, or if the program is ended by a signal.
    PulseTestServer::Result result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these actions in the order added, so the pipe must become stdout before
    // its original descriptor is closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The pointers refer to the strings in command, which outlive the spawn call.
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read below would never see the end of the output.
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t got = 0;
    // Reads to the end before waiting for the child: a child blocked on a full pipe would never
    // exit. An interrupted read is retried.
    while (spawned == 0 && (got = read(pipeFds[0], buffer, sizeof buffer)) != 0) {
        if (got > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    close(pipeFds[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

// Puts a backslash before each regex metacharacter, so that "a.b" matches only itself and not
// "axb".
std::string RegexQuoted(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

const char* KindWord(PulseKind kind) {
    return kind == PulseKind::Source ? "source" : "sink";
}

// Copies the value, since a later setenv may invalidate the pointer. Unset and empty stay
// distinct, which RestoreEnv relies on.
std::optional<std::string> GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void RestoreEnv(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

PulseTestServer::PulseTestServer(PulseDevices devices)
    : m_savedServer(GetEnv("PULSE_SERVER")), m_savedCookie(GetEnv("PULSE_COOKIE")) {
    // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
    char pattern[] = "/tmp/tlx27n-pulse-XXXXXX";
    if (!mkdtemp(pattern)) {
        m_error = "cannot create a temporary directory";
        return;
    }
    m_dir = pattern;
    m_address = "unix:" + (m_dir / "native").string();
    // Both variables must be set before the first poll, as the pactl processes inherit them from
    // this process.
    setenv("PULSE_SERVER", m_address.c_str(), 1);
    setenv("PULSE_COOKIE", (m_dir / "config" / "pulse" / "cookie").c_str(), 1);

    const std::string script = TLX27N_PULSE_TEST_SERVER_SCRIPT;
    const std::string dir = m_dir.string();
    const std::string set = devices == PulseDevices::Unit ? "unit" : "no-unit";
    // The server goes with the test process, however that ends (the script execs it).
    m_pid = StartChild({"/bin/bash", script, "run", dir, set});
    if (m_pid < 0) {
        m_error = "cannot run " + script;
        Stop();
        return;
    }
    if (!WaitUntilAnswering()) {
        // The log has to be read before Stop() removes the directory that holds it.
        m_error = "the test sound server did not start:\n" + ReadFile(m_dir / "pulse.log");
        Stop();
    }
}

// Also runs after a failed start, so the variables are restored in that case too.
PulseTestServer::~PulseTestServer() {
    Stop();
    RestoreEnv("PULSE_SERVER", m_savedServer);
    RestoreEnv("PULSE_COOKIE", m_savedCookie);
}

bool PulseTestServer::WaitUntilAnswering() {
    for (int poll = 0; poll < kStartPolls; ++poll) {
        // Checked before each poll, so a server that dies early ends the wait at once rather than
        // after all the polls.
        if (ChildEnded(m_pid)) {
            m_pid = -1; // it ended: nothing left to stop
            return false;
        }
        if (Pactl({"info"}).status == 0)
            return true;
        std::this_thread::sleep_for(kPollStep);
    }
    return false;
}

// May be called repeatedly: the reset pid and the cleared path make a second call do nothing. The
// child is stopped first, so that it no longer uses the directory being removed.
void PulseTestServer::Stop() {
    if (m_pid > 0) {
        StopChild(m_pid);
        m_pid = -1;
    }
    if (!m_dir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        m_dir.clear();
    }
}

// Names the server explicitly, so the result does not depend on the current PULSE_SERVER.
PulseTestServer::Result PulseTestServer::Pactl(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{"pactl", "--server=" + m_address};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Run(command);
}

std::vector<std::uint32_t> PulseTestServer::Volumes(PulseKind kind, const std::string& name) const {
    const Result result = Pactl({std::string("get-") + KindWord(kind) + "-volume", name});
    std::vector<std::uint32_t> volumes;
    if (result.status != 0)
        return volumes;
    // Captures the raw number ahead of the percentage: "32768 /  50%" yields 32768.
    static const std::regex channel(R"((\d+) / +\d+%)");
    const std::string firstLine = result.output.substr(0, result.output.find('\n'));
    for (std::sregex_iterator it(firstLine.begin(), firstLine.end(), channel), end; it != end; ++it)
        volumes.push_back(static_cast<std::uint32_t>(std::stoul((*it)[1].str())));
    return volumes;
}

// Empty if pactl fails or its output starts with neither expected answer.
std::optional<bool> PulseTestServer::Muted(PulseKind kind, const std::string& name) const {
    const Result result = Pactl({std::string("get-") + KindWord(kind) + "-mute", name});
    if (result.status != 0)
        return std::nullopt;
    if (result.output.rfind("Mute: yes", 0) == 0)
        return true;
    if (result.output.rfind("Mute: no", 0) == 0)
        return false;
    return std::nullopt;
}

bool PulseTestServer::SetVolume(PulseKind kind, const std::string& name, std::uint32_t raw) const {
    return Pactl({std::string("set-") + KindWord(kind) + "-volume", name, std::to_string(raw)})
               .status == 0;
}

bool PulseTestServer::SetMute(PulseKind kind, const std::string& name, bool muted) const {
    return Pactl({std::string("set-") + KindWord(kind) + "-mute", name, muted ? "1" : "0"})
               .status == 0;
}

bool PulseTestServer::AddDevice(PulseKind kind, const std::string& name,
                                const std::string& vendorId, const std::string& productId) const {
    // The inner single quotes keep both properties together as one module argument despite the
    // space.
    const std::string properties =
        "'device.bus=usb device.vendor.id=" + vendorId + " device.product.id=" + productId + "'";
    if (kind == PulseKind::Sink)
        return Pactl({"load-module", "module-null-sink", "sink_name=" + name,
                      "sink_properties=" + properties})
                   .status == 0;
    // The source takes its sound from other_sink's monitor, so that sink must exist.
    return Pactl({"load-module", "module-remap-source",
                  std::string("master=") + kOtherSink + ".monitor", "source_name=" + name,
                  "source_properties=" + properties})
               .status == 0;
}

bool PulseTestServer::RemoveDevice(PulseKind kind, const std::string& name) const {
    const Result modules = Pactl({"list", "short", "modules"});
    // Matches a tab-separated line of module number, module name and arguments, capturing the
    // number. The name must be a whole argument: removing unit_sink does not match
    // sink_name=unit_sink2.
    const std::regex line("^(\\d+)\\t[^\\t]+\\t(.*\\s)?" + std::string(KindWord(kind)) +
                          "_name=" + RegexQuoted(name) + "(\\s.*)?$");
    std::istringstream lines(modules.output);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line))
            return Pactl({"unload-module", match[1].str()}).status == 0;
    }
    return false;
}

} // namespace tlx27n_test
