// SPDX-License-Identifier: MIT
// A private PulseAudio server for one test, with null devices that carry the TLX-27N's USB
// identity (tests/support/pulse-test-server.sh lists them). Reusable by any test:
//
//   target_link_libraries(my_test PRIVATE tlx27n_pulse_test_server)
//
//   tlx27n_test::PulseTestServer server;             // or (PulseDevices::NoUnit)
//   ASSERT_TRUE(server.Running()) << server.Error();
//   ... code under test talks to the server through PULSE_SERVER ...
//   EXPECT_EQ(server.Muted(PulseKind::Source, PulseTestServer::kUnitSource), true);
//
// The constructor starts the server in a new directory below /tmp and points PULSE_SERVER and
// PULSE_COOKIE of this process (and so of every program it starts) at it; the destructor stops
// the server, removes the directory and restores both variables. One server per process at a
// time. Needs the pulseaudio and pactl programs; no sound hardware.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tlx27n_test {

enum class PulseDevices { Unit, NoUnit }; // NoUnit: every device except unit_sink/unit_source
enum class PulseKind { Source, Sink };

class PulseTestServer {
public:
    static constexpr const char* kUnitSink = "unit_sink";     // 2a5c:4014
    static constexpr const char* kUnitSource = "unit_source"; // 0x2a5c:0x4016
    static constexpr const char* kUnitMonitor = "unit_sink.monitor";
    static constexpr const char* kOtherSink = "other_sink";         // the default sink
    static constexpr const char* kDecoySink = "decoy_sink";         // 2a5c:4017
    static constexpr const char* kOtherSource = "other_source";     // the default source
    static constexpr const char* kForeignSource = "foreign_source"; // 046d:4014

    struct Result {
        int status = -1; // exit status; -1 when the program could not be run
        std::string output;
    };

    explicit PulseTestServer(PulseDevices devices = PulseDevices::Unit);
    ~PulseTestServer();
    PulseTestServer(const PulseTestServer&) = delete;
    PulseTestServer& operator=(const PulseTestServer&) = delete;

    bool Running() const { return m_pid > 0; }
    // Why the server did not start (with its log).
    const std::string& Error() const { return m_error; }
    // The PULSE_SERVER value, "unix:<dir>/native".
    const std::string& Address() const { return m_address; }

    // Stops the server now (SIGTERM, SIGKILL after 3 s) and removes its directory. The
    // environment keeps pointing at the vanished server until destruction.
    void Stop();

    // Runs pactl against the server.
    Result Pactl(const std::vector<std::string>& arguments) const;
    // Each channel's raw volume (65536 = 100 %) as pactl reads it; empty on failure.
    std::vector<std::uint32_t> Volumes(PulseKind kind, const std::string& name) const;
    std::optional<bool> Muted(PulseKind kind, const std::string& name) const;
    bool SetVolume(PulseKind kind, const std::string& name, std::uint32_t raw) const;
    bool SetMute(PulseKind kind, const std::string& name, bool muted) const;

    // Plugs in another of the unit's endpoints with the given id forms (e.g. "2a5c", "4015" or
    // "0x2a5c", "0x4015"), as a null sink or as a source fed by other_sink's monitor.
    bool AddDevice(PulseKind kind, const std::string& name, const std::string& vendorId,
                   const std::string& productId) const;
    // Unplugs a device by unloading the module that made it.
    bool RemoveDevice(PulseKind kind, const std::string& name) const;

private:
    bool WaitUntilAnswering();

    std::filesystem::path m_dir;
    std::string m_address;
    std::string m_error;
    pid_t m_pid = -1;
    std::optional<std::string> m_savedServer;
    std::optional<std::string> m_savedCookie;
};

} // namespace tlx27n_test
