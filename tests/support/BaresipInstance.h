// SPDX-License-Identifier: MIT
// A real baresip softphone on loopback for one test (tests/support/baresip-instance.sh writes
// its config). Reusable by any test:
//
//   target_link_libraries(my_test PRIVATE tlx27n_baresip_instance)
//
//   tlx27n_test::BaresipInstance near("near"), far("far");
//   ASSERT_TRUE(near.Start()) << near.Error();
//   ASSERT_TRUE(far.Start()) << far.Error();
//   ... a client under test connects to near.ControlAddress() ...
//   far.Command("dial", near.SipUri());     // the far end calls
//
// Each instance has a folder of its own below /tmp, free ports chosen when it first starts
// (kept across Stop() and Start(), so that a client finds it again), and goes with the test
// process however that ends. The destructor stops it and removes the folder. Needs the
// baresip program (Debian package baresip-core); no sound hardware.
#pragma once

#include "softphone/Netstring.h"

#include <QTcpSocket>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

namespace tlx27n_test {

class BaresipInstance {
public:
    explicit BaresipInstance(std::string user);
    ~BaresipInstance();
    BaresipInstance(const BaresipInstance&) = delete;
    BaresipInstance& operator=(const BaresipInstance&) = delete;

    // Starts baresip and waits until it is ready; false with Error() when it does not come up.
    bool Start();
    // Stops it (SIGTERM, SIGKILL after 3 s) and waits for its end. The folder stays.
    void Stop();
    bool Running() const { return m_pid > 0; }
    const std::string& Error() const { return m_error; }

    // "sip:<user>@127.0.0.1:<port>", the address other instances dial.
    std::string SipUri() const;
    // "127.0.0.1:<port>", its control port.
    std::string ControlAddress() const;
    std::string Log() const;

    struct Reply {
        bool answered = false; // false: no connection or no answer within 5 s
        bool ok = false;
        std::string data;
    };
    // Sends one command on the control port and waits for its answer. Not for an instance that
    // a client under test is connected to: baresip keeps one control connection, and this one
    // would take it over.
    Reply Command(const std::string& command, const std::string& params = {});

private:
    bool ChoosePorts();
    bool Launch();
    bool WaitUntilReady();

    std::string m_user;
    std::filesystem::path m_dir;
    std::string m_error;
    unsigned m_sipPort = 0;
    unsigned m_controlPort = 0;
    pid_t m_pid = -1;
    std::unique_ptr<QTcpSocket> m_control;
    softphone::NetstringReader m_reader;
    unsigned m_lastToken = 0;
};

} // namespace tlx27n_test
