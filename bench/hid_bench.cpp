// SPDX-License-Identifier: MIT
// The HID transport with the unit's own report descriptor, with the costliest descriptors a
// misbehaving unit can declare in 4096 bytes (the shapes of sim/HostileShapes.h), each with the
// report that costs the most to decode, and with one whose reports just fit the memory budget
// of an interface:
// - decoding one input report into the 35 logical bytes (what the reader does per report);
// - opening one interface with that descriptor: the time, and the heap memory it takes at its
//   peak and while it is open (counted by this program's own operator new).
#include "EntryRoot.h"
#include "sim/ReportLayout.h"
#include "transport/HidItems.h"
#include "transport/HidLink.h"

#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <new>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::atomic<std::size_t> g_liveBytes{0};
std::atomic<std::size_t> g_peakBytes{0};

void Counted(void* p) {
    const std::size_t live = g_liveBytes.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
}

} // namespace

// malloc and free behind new and delete; the compiler cannot see that they pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    Counted(p);
    return p;
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    if (p != nullptr) {
        g_liveBytes.fetch_sub(malloc_usable_size(p));
        std::free(p);
    }
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

namespace sim = tlx27n::sim;
namespace hid = tlx27n::hid;

constexpr uint32_t kVendor = 0x2A5C;
constexpr uint32_t kProduct = 0x4014;

// A descriptor and the costliest input message for it, as the node delivers it.
struct Case {
    std::vector<uint8_t> descriptor;
    std::vector<uint8_t> message;
};

// The unit's layout, or a hostile shape's, with a notification whose shape's controls are set
// as the unit sets them.
Case ShapeCase(sim::HostileShape shape) {
    sim::ReportFormat format;
    format.hostile = shape;
    const sim::ReportLayout layout(format);
    const std::array<uint8_t, 9> notification = {5, 9, 1, 50, 3, 1, 0, 0, 0};
    return {layout.Descriptor(), layout.FrameInput(notification)};
}

// The unit's layout with as many more input and feature values as the interface budget takes:
// the most memory a usable interface can hold.
Case AtBudgetCase() {
    constexpr uint16_t kInputs = 4000;
    for (uint16_t features = 4096; features > 0; features = static_cast<uint16_t>(features - 8)) {
        std::vector<uint8_t> d = {0x06,
                                  0x00,
                                  0xFF,
                                  0x09,
                                  0x01,
                                  0xA1,
                                  0x01,
                                  0x15,
                                  0x00,
                                  0x26,
                                  0xFF,
                                  0x00,
                                  0x75,
                                  0x08,
                                  0x95,
                                  0x23,
                                  0x19,
                                  0x01,
                                  0x29,
                                  0x23,
                                  0x81,
                                  0x02,
                                  0x19,
                                  0x01,
                                  0x29,
                                  0x23,
                                  0x91,
                                  0x02,
                                  0x19,
                                  0x01,
                                  0x2A,
                                  uint8_t(kInputs & 0xFF),
                                  uint8_t(kInputs >> 8),
                                  0x96,
                                  uint8_t(kInputs & 0xFF),
                                  uint8_t(kInputs >> 8),
                                  0x81,
                                  0x02,
                                  0x19,
                                  0x01,
                                  0x2A,
                                  uint8_t(features & 0xFF),
                                  uint8_t(features >> 8),
                                  0x96,
                                  uint8_t(features & 0xFF),
                                  uint8_t(features >> 8),
                                  0xB1,
                                  0x02,
                                  0xC0};
        const auto parsed = hid::ReportDescriptor::Parse(d);
        std::size_t budget = tlx27n::kMaxInterfaceReportBytes;
        if (parsed && tlx27n::BuildReport(*parsed, hid::ReportType::Input, 4096, budget) &&
            tlx27n::BuildReport(*parsed, hid::ReportType::Output, tlx27n::kMaxOutputItems,
                                budget) &&
            tlx27n::BuildReport(*parsed, hid::ReportType::Feature, 4096, budget)) {
            return {d, std::vector<uint8_t>(35 + kInputs, 0xFF)};
        }
    }
    return {};
}

void BM_DecodeReport(benchmark::State& state, const Case& c) {
    const auto descriptor = hid::ReportDescriptor::Parse(c.descriptor);
    if (!descriptor) {
        state.SkipWithError("the descriptor is refused");
        return;
    }
    std::size_t budget = tlx27n::kMaxInterfaceReportBytes;
    auto built = tlx27n::BuildReport(*descriptor, hid::ReportType::Input, 4096, budget);
    if (!built) {
        state.SkipWithError("the reports would take more than their budget");
        return;
    }
    tlx27n::HidReport& report = *built;
    const std::atomic<bool> stop{false};
    const std::vector<uint8_t>& message = c.message;
    const std::ptrdiff_t offset = descriptor->UsesReportIds() ? 0 : 1;
    const std::size_t data = message.size() - (descriptor->UsesReportIds() ? 1 : 0);
    std::array<uint8_t, tlx27n::kLogicalReportBytes> logical{};
    for (auto _ : state) {
        std::copy(message.begin(), message.end(), report.buffer.begin() + offset);
        tlx27n::DecodeInput(*descriptor, report, data, stop);
        benchmark::DoNotOptimize(tlx27n::GatherVendorBytes(report, logical));
    }
    state.counters["descriptor_bytes"] = static_cast<double>(c.descriptor.size());
    state.counters["report_bytes"] = static_cast<double>(message.size());
    state.counters["items"] = static_cast<double>(report.items.size());
}

// Takes the connections made so far, so that the backlog never fills.
void Drain(const EntryRoot& root) {
    for (;;) {
        const int fd = ::accept4(root.ListenFd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        ::close(fd);
    }
}

void BM_OpenInterface(benchmark::State& state, const Case& c) {
    const EntryRoot root("00004014", c.descriptor);
    ::fcntl(root.ListenFd(), F_SETFL, O_NONBLOCK); // Drain takes what is there
    std::size_t peak = 0;
    std::size_t held = 0;
    bool opened = false;
    for (auto _ : state) {
        tlx27n::CHidLink link;
        const std::size_t before = g_liveBytes.load();
        g_peakBytes.store(before);
        opened = link.Open(kVendor, kProduct) != nullptr;
        peak = g_peakBytes.load() - before;
        held = g_liveBytes.load() - before;
        link.Close();
        state.PauseTiming();
        Drain(root);
        state.ResumeTiming();
    }
    state.counters["opened"] = opened ? 1 : 0;
    state.counters["peak_KiB"] = static_cast<double>(peak) / 1024.0;
    state.counters["open_KiB"] = static_cast<double>(held) / 1024.0;
}

void Register(const std::string& name, const Case& c) {
    benchmark::RegisterBenchmark(("BM_DecodeReport/" + name).c_str(), BM_DecodeReport, c);
    benchmark::RegisterBenchmark(("BM_OpenInterface/" + name).c_str(), BM_OpenInterface, c);
}

} // namespace

int main(int argc, char** argv) {
    Register("unit", ShapeCase(sim::HostileShape::None));
    for (const sim::HostileShape shape : sim::HostileShapes()) {
        Register(std::string(sim::HostileShapeName(shape)), ShapeCase(shape));
    }
    Register("at-budget", AtBudgetCase());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
