// SPDX-License-Identifier: MIT
// A full firmware update (code 112) of a 106496-byte image against the simulated unit in its
// firmware-update state:
// - unpaced: wall time of the update and reports per second (both directions together);
// - paced at one report per millisecond in each direction (a USB full-speed interrupt
//   endpoint): the measured time beside the least time the protocol allows, which is the number
//   of reports in the busier direction (the PC's: commands, data and read-back acknowledgements)
//   times one millisecond. Efficiency = least / measured (1.0 is the ideal).
#include "ImageMaker.h"
#include "sim/SimUnit.h"
#include "tlx27n.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace sim = tlx27n::sim;

constexpr uint32_t kImageSize = tlx27n::firmformat::kTlx27nImageSize;
constexpr uint32_t kBlockBytes = 6144;
constexpr uint32_t kChunkBytes = 32;
constexpr uint32_t kCommands = 6; // information, begin, check version, read back, close twice
constexpr uint32_t kBlocks = (kImageSize + kBlockBytes - 1) / kBlockBytes;
constexpr uint32_t kChunks = kImageSize / kChunkBytes;
// To the unit: commands, block commands, data reports, read-back acknowledgements.
constexpr uint32_t kToUnit = kCommands + kBlocks + kChunks + kChunks;
// From the unit: replies, block acknowledgements, read-back reports.
constexpr uint32_t kFromUnit = kCommands + kBlocks + kBlocks + kChunks;

// A unit in its firmware-update state in a temporary root, opened by the library.
class UpdateBench {
public:
    explicit UpdateBench(bool paced) {
        char pattern[] = "/tmp/tlxfwbench.XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_root = pattern;
        ::setenv("TLX27N_HID_ROOT", m_root.c_str(), 1);
        sim::SimOptions options;
        options.productId = sim::kProductFirmwareUpdate;
        options.pacing = paced;
        options.restartDelay = std::chrono::seconds(60); // stays away while we measure
        m_unit = std::make_unique<sim::SimUnit>(m_root, options);
        m_handle = tlx27nInitialize(nullptr, 0, TLX27N_TYPE_FIRMWARE_UPDATE, nullptr);
        if (m_handle == nullptr) {
            throw std::runtime_error("the simulated unit did not open");
        }
    }
    ~UpdateBench() {
        tlx27nDestroy(m_handle);
        m_unit.reset();
        ::unsetenv("TLX27N_HID_ROOT");
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Seconds that code 112 took; throws when the update failed.
    double Update(const std::vector<uint8_t>& file) {
        TLX27N_FWUPDATE update{file.data(), static_cast<uint32_t>(file.size()), nullptr, 0};
        const auto start = Clock::now();
        const int32_t result = tlx27nDeviceControl(m_handle, TLX27N_CTL_FIRMWARE_UPDATE, &update);
        const std::chrono::duration<double> took = Clock::now() - start;
        if (result != TLX27N_OK) {
            throw std::runtime_error("update failed with " + std::to_string(result));
        }
        return took.count();
    }

private:
    std::string m_root;
    std::unique_ptr<sim::SimUnit> m_unit;
    TLX27N_HANDLE m_handle = nullptr;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    try {
        const std::vector<uint8_t> file = tlx27n::mkimage::MakeTlx27nFile("01.09", true, 11);
        std::vector<double> unpaced;
        for (int run = 0; run < 5; ++run) {
            UpdateBench bench(false); // a fresh unit each time: it restarts after an update
            unpaced.push_back(bench.Update(file));
        }
        const double wall = Median(unpaced);
        std::printf("image %u bytes: %u reports to the unit, %u from it\n", kImageSize, kToUnit,
                    kFromUnit);
        std::printf("unpaced: %.3f s per update (median of %zu), %.0f reports/s\n", wall,
                    unpaced.size(), (kToUnit + kFromUnit) / wall);

        UpdateBench paced(true);
        const double measured = paced.Update(file);
        const double least = kToUnit / 1000.0;
        std::printf("paced: %.3f s measured, %.3f s least; efficiency least/measured %.3f "
                    "(measured/least %.3f)\n",
                    measured, least, least / measured, measured / least);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "firmware bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
