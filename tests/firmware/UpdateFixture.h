// SPDX-License-Identifier: MIT
// A simulated unit in a HID root of its own, found by the library through the normal device
// path, and the firmware update run against it through the public interface.
#pragma once

#include "FirmwareProtocol.h"
#include "ImageMaker.h"
#include "sim/SimUnit.h"
#include "tlx27n.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tlx27n::test {

using Bytes = std::vector<uint8_t>;

// What one call of code 112 gave.
struct UpdateRun {
    int32_t result = 0;
    std::vector<int32_t> progress;
    // The unit's log when the read-back began (progress 50): the write phase, before newer
    // reports pushed its oldest entries out of the log.
    sim::Snapshot atReadBack;
};

// Logical reports the unit received, of one firmware-mode kind.
std::vector<Bytes> CommandsSent(const sim::Snapshot& s, uint8_t command);
std::vector<Bytes> DataReportsSent(const sim::Snapshot& s);
std::vector<Bytes> ReadBackAcksSent(const sim::Snapshot& s);
using fwproto::GetBe24;

// Image files of the TLX-27N with a pattern image that the seed chooses.
inline constexpr uint32_t kSeed = 7;
Bytes GoodFile(const std::string& version = "01.09", bool compressed = false);
Bytes GoodImage();

// A window that counts the notifications posted to it.
struct CountingWindow : tlx27n_window {
    CountingWindow() : tlx27n_window{&CountingWindow::OnPost} {}
    static void OnPost(tlx27n_window* self, uint32_t, uintptr_t, intptr_t) {
        ++static_cast<CountingWindow*>(self)->posts;
    }
    std::atomic<int> posts{0};
};

class UpdateTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A unit that starts in its firmware-update state (returning as 0x4014), with these mode
    // options and transport faults, and the library's handle of it.
    void StartUnit(const std::map<std::string, std::string>& modeOptions = {},
                   const std::vector<sim::Fault>& faults = {}, bool pacing = false);
    void Open(int32_t type);
    void Close();

    // Runs code 112 on file; onProgress (optional) sees every progress value as it comes.
    UpdateRun Update(const Bytes& file, const std::function<void(int32_t)>& onProgress = {});
    // Waits until the unit is plugged in as productId.
    bool WaitForProduct(uint16_t productId);

    std::filesystem::path m_root;
    std::unique_ptr<sim::SimUnit> m_unit;
    TLX27N_HANDLE m_handle = nullptr;
    CountingWindow m_window; // receives the notifications of every handle opened
};

} // namespace tlx27n::test
