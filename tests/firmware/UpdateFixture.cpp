// SPDX-License-Identifier: MIT
#include "UpdateFixture.h"

#include "firmware/FirmwareChannel.h"

#include <cstdlib>

namespace tlx27n::test {
namespace {

// Long enough for any sanitizer build to answer, short enough for the timeout paths.
constexpr int kTestReplyTimeoutMs = 2000;

// Keeps the log's order and drops refused and empty reports. The emptiness test runs before pick,
// so a picker may read r[0] without a check of its own.
std::vector<Bytes> Sent(const sim::Snapshot& s, const std::function<bool(const Bytes&)>& pick) {
    std::vector<Bytes> out;
    for (const auto& r : s.received) {
        if (r.accepted && !r.logical.empty() && pick(r.logical)) {
            out.push_back(r.logical);
        }
    }
    return out;
}

} // namespace

std::vector<Bytes> CommandsSent(const sim::Snapshot& s, uint8_t command) {
    return Sent(s, [command](const Bytes& r) { return r[0] == 0 && r[1] == command; });
}

std::vector<Bytes> DataReportsSent(const sim::Snapshot& s) {
    // Both ends count: 1 and 32 are data, 0 is a command and 33 is neither. The range lies below
    // 0x80, so no report counts both as data and as a read-back acknowledgement.
    return Sent(s, [](const Bytes& r) { return r[0] >= 1 && r[0] <= 32; });
}

std::vector<Bytes> ReadBackAcksSent(const sim::Snapshot& s) {
    return Sent(s, [](const Bytes& r) { return (r[0] & 0x80) != 0; });
}

Bytes GoodFile(const std::string& version, bool compressed) {
    return mkimage::MakeTlx27nFile(version, compressed, kSeed);
}

Bytes GoodImage() {
    return mkimage::PatternImage(firmformat::kTlx27nImageSize, kSeed);
}

void UpdateTest::SetUp() {
    // Socket paths are limited to 107 bytes: a short root.
    std::string pattern = "/tmp/tlx27n-fw-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so pattern holds the real path only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    setenv("TLX27N_HID_ROOT", m_root.c_str(), 1);
    SetFirmwareReplyTimeoutMs(kTestReplyTimeoutMs);
}

void UpdateTest::TearDown() {
    // The handle goes while its unit still exists, and the directory goes last, when neither uses
    // it any more.
    Close();
    m_unit.reset();
    std::filesystem::remove_all(m_root);
    unsetenv("TLX27N_HID_ROOT");
}

void UpdateTest::StartUnit(const std::map<std::string, std::string>& modeOptions,
                           const std::vector<sim::Fault>& faults, bool pacing) {
    Close();
    // A test may start a second unit in the same root. The old one must be gone first: plain
    // assignment would build the new unit while the old one still held the node, and the
    // constructor would throw.
    m_unit.reset();
    sim::SimOptions options;
    options.productId = sim::kProductFirmwareUpdate;
    options.restartDelay = std::chrono::milliseconds(100);
    options.modeOptions = modeOptions;
    options.pacing = pacing;
    m_unit = std::make_unique<sim::SimUnit>(m_root, options);
    m_unit->Modify([](sim::UnitState& s) { s.firmware.returnProductId = sim::kProductStandard; });
    // Faults are in place before Open, so even the first exchange of the new handle can meet them.
    for (const auto& fault : faults) {
        m_unit->AddFault(fault);
    }
    Open(TLX27N_TYPE_FIRMWARE_UPDATE);
}

void UpdateTest::Open(int32_t type) {
    Close();
    m_handle = tlx27nInitialize(&m_window, 0x8004, type, nullptr);
    ASSERT_NE(m_handle, nullptr);
}

void UpdateTest::Close() {
    if (m_handle != nullptr) {
        // An EXPECT rather than an ASSERT, so a failed destroy still clears m_handle and a later
        // Close does nothing.
        EXPECT_EQ(tlx27nDestroy(m_handle), TLX27N_OK);
        m_handle = nullptr;
    }
}

UpdateRun UpdateTest::Update(const Bytes& file, const std::function<void(int32_t)>& onProgress) {
    // The callback is a plain function pointer and cannot capture, so it reaches this stack object
    // through the user value. The object lives until Update returns.
    struct Context {
        UpdateRun run;
        sim::SimUnit* unit;
        const std::function<void(int32_t)>* onProgress;
    } context{{}, m_unit.get(), &onProgress};
    TLX27N_FWUPDATE update{file.data(), static_cast<uint32_t>(file.size()),
                           [](int32_t percent, uintptr_t user) {
                               auto& c = *reinterpret_cast<Context*>(user);
                               // Takes the log on the step from below 50 to 50 or more, so it must
                               // run before the push_back. With 49, 50, 51 it fires at 50, where
                               // the last value is 49, and not at 51, where it is 50.
                               if (percent >= 50 &&
                                   (c.run.progress.empty() || c.run.progress.back() < 50)) {
                                   c.run.atReadBack = c.unit->Take();
                               }
                               c.run.progress.push_back(percent);
                               if (*c.onProgress) {
                                   (*c.onProgress)(percent);
                               }
                           },
                           reinterpret_cast<uintptr_t>(&context)};
    context.run.result = tlx27nDeviceControl(m_handle, TLX27N_CTL_FIRMWARE_UPDATE, &update);
    return context.run;
}

bool UpdateTest::WaitForProduct(uint16_t productId) {
    // Both conditions are tested on one snapshot, so an unplugged unit does not count even if its
    // product id matches.
    return m_unit->WaitFor([productId](const sim::Snapshot& s) {
        return s.plugged && s.state.productId == productId;
    });
}

} // namespace tlx27n::test
