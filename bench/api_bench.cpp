// SPDX-License-Identifier: MIT
// The device access library against the simulated unit:
// - a get request (code 99) through the library, against the simulated unit and against a bare
//   echoing unit (the library's own share), and beside them a bare SOCK_SEQPACKET ping-pong of
//   the same report sizes between two threads (the floor the transport cannot beat);
// - the delivery latency of a notification, from the unit sending it to the window's post;
// - tlx27nDestroy of an idle device (the reader is woken, not waited out).
#include "EntryRoot.h"
#include "sim/SimUnit.h"
#include "tlx27n.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
namespace sim = tlx27n::sim;

constexpr std::size_t kRequestMessage = 36; // report ID byte + 35 output values
constexpr std::size_t kReplyMessage = 35;   // 35 input values (no report IDs)

// A simulated unit of type 1 in a temporary root that the library searches.
class SimRoot {
public:
    SimRoot() {
        char pattern[] = "/tmp/tlxbench.XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_root = pattern;
        m_unit = std::make_unique<sim::SimUnit>(m_root);
        ::setenv("TLX27N_HID_ROOT", m_root.c_str(), 1);
    }
    ~SimRoot() {
        m_unit.reset();
        ::unsetenv("TLX27N_HID_ROOT");
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    sim::SimUnit& Unit() { return *m_unit; }

private:
    std::string m_root;
    std::unique_ptr<sim::SimUnit> m_unit;
};

// A window that records when the latest notification was posted.
struct TimingWindow : tlx27n_window {
    TimingWindow() : tlx27n_window{&TimingWindow::OnPost} {}
    static void OnPost(tlx27n_window* self, uint32_t, uintptr_t, intptr_t) {
        auto* w = static_cast<TimingWindow*>(self);
        w->postedAt.store(Clock::now().time_since_epoch().count());
        w->posts.fetch_add(1);
    }
    std::atomic<Clock::rep> postedAt{0};
    std::atomic<int> posts{0};
};

// Opens the unit of the given type and times get requests (code 99) on it.
void TimeGets(benchmark::State& state, int32_t type) {
    TLX27N_HANDLE handle = tlx27nInitialize(nullptr, 0x8004, type, nullptr);
    if (handle == nullptr) {
        state.SkipWithError("the unit did not open");
        return;
    }
    uint8_t data[64] = {};
    for (auto _ : state) {
        if (tlx27nDeviceControl(handle, TLX27N_CTL_GET_DEVICE_STATUS, data) != TLX27N_OK) {
            state.SkipWithError("get failed");
            break;
        }
        benchmark::DoNotOptimize(data);
    }
    tlx27nDestroy(handle);
}

void BM_LibraryGetRoundTrip(benchmark::State& state) {
    SimRoot root;
    TimeGets(state, TLX27N_TYPE_STANDARD);
}
BENCHMARK(BM_LibraryGetRoundTrip)->UseRealTime();

// A unit that does nothing but answer every get with an accepted reply, on its own thread.
class EchoRoot {
public:
    EchoRoot() : m_entry("00004017", kDescriptor) {
        m_thread = std::thread([this] { Serve(); });
    }
    ~EchoRoot() {
        ::shutdown(m_entry.ListenFd(), SHUT_RDWR);
        m_thread.join();
    }

private:
    static constexpr uint8_t kDescriptor[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15,
                                              0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x23,
                                              0x19, 0x01, 0x29, 0x23, 0x81, 0x02, 0x95, 0x23,
                                              0x19, 0x01, 0x29, 0x23, 0x91, 0x02, 0xC0};

    void Serve() const {
        const int fd = ::accept4(m_entry.ListenFd(), nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        uint8_t in[64];
        uint8_t out[kReplyMessage] = {4, 6, 0, 1, 0, 0x13};
        while (::recv(fd, in, sizeof in, 0) > 0) {
            out[2] = static_cast<uint8_t>(in[3] | 0x80); // in[0] is the report ID
            ::send(fd, out, sizeof out, MSG_NOSIGNAL);
        }
        ::close(fd);
    }

    EntryRoot m_entry;
    std::thread m_thread;
};

void BM_LibraryGetRoundTripBareUnit(benchmark::State& state) {
    EchoRoot root;
    TimeGets(state, TLX27N_TYPE_FIRMWARE_UPDATE); // the bare unit answers no identify
}
BENCHMARK(BM_LibraryGetRoundTripBareUnit)->UseRealTime();

void BM_SeqpacketPingPongFloor(benchmark::State& state) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) {
        state.SkipWithError("socketpair failed");
        return;
    }
    std::thread echo([fd = fds[1]] {
        uint8_t in[64];
        const uint8_t out[kReplyMessage] = {4, 6, 0x80, 1, 0, 0x13};
        while (::recv(fd, in, sizeof in, 0) > 0) {
            ::send(fd, out, sizeof out, MSG_NOSIGNAL);
        }
    });
    uint8_t request[kRequestMessage] = {0, 3, 4, 0, 1};
    uint8_t reply[64];
    for (auto _ : state) {
        ::send(fds[0], request, sizeof request, MSG_NOSIGNAL);
        benchmark::DoNotOptimize(::recv(fds[0], reply, sizeof reply, 0));
    }
    ::shutdown(fds[0], SHUT_RDWR);
    echo.join();
    ::close(fds[0]);
    ::close(fds[1]);
}
BENCHMARK(BM_SeqpacketPingPongFloor)->UseRealTime();

void BM_NotificationDelivery(benchmark::State& state) {
    SimRoot root;
    TimingWindow window;
    TLX27N_HANDLE handle = tlx27nInitialize(&window, 0x8004, 1, nullptr);
    if (handle == nullptr) {
        state.SkipWithError("the simulated unit did not open");
        return;
    }
    for (auto _ : state) {
        const int before = window.posts.load();
        const auto sent = Clock::now();
        root.Unit().SendNotification(sim::Notice{50, {3, 1, 0, 0, 0}});
        while (window.posts.load() == before) {
            std::this_thread::yield();
        }
        const auto posted = Clock::time_point(Clock::duration(window.postedAt.load()));
        state.SetIterationTime(std::chrono::duration<double>(posted - sent).count());
    }
    tlx27nDestroy(handle);
}
BENCHMARK(BM_NotificationDelivery)->UseManualTime();

void BM_DestroyIdleDevice(benchmark::State& state) {
    SimRoot root;
    for (auto _ : state) {
        TLX27N_HANDLE handle = tlx27nInitialize(nullptr, 0x8004, 1, nullptr);
        if (handle == nullptr) {
            state.SkipWithError("the simulated unit did not open");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the reader now waits
        const auto start = Clock::now();
        tlx27nDestroy(handle);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_DestroyIdleDevice)->UseManualTime()->Iterations(50);

} // namespace

BENCHMARK_MAIN();
