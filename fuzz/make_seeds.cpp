// SPDX-License-Identifier: MIT
// Writes the seed corpora of the fuzz targets: image files made by the image maker (good ones
// of every kind and the classic bad ones), report descriptors of typical shapes and those of a
// misbehaving unit (the simulated unit's hostile shapes), and for the report item layer each
// descriptor with an input report.
// Usage: tlx27n_fuzz_seeds FIRMFILE_DIR DESCRIPTOR_DIR ITEMS_DIR
#include "ImageMaker.h"
#include "sim/ReportLayout.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tlx27n;

bool Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> ImageFiles() {
    using mkimage::ImageFileSpec;
    auto spec = [](std::string_view tag, bool compressed, bool zeros) {
        ImageFileSpec s;
        s.tag = mkimage::Tag(tag);
        s.compressed = compressed;
        uint32_t size = mkimage::ImageSizeFor(s.tag);
        s.image = zeros ? std::vector<uint8_t>(size) : mkimage::PatternImage(size, 3);
        return s;
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    // Images of zeros compress to a few hundred bytes: small seeds reach the inflation and
    // CRC paths quickly.
    for (std::string_view tag : {"T27N", "J4M", "KVB1", "J6M", "W55C"}) {
        files.emplace_back("zeros-" + std::string(tag.substr(0, 3)) + ".prx",
                           mkimage::MakeImageFile(spec(tag, true, true)));
    }
    files.emplace_back("pattern.prg", mkimage::MakeImageFile(spec("T27N", false, false)));
    ImageFileSpec badCrc = spec("T27N", true, true);
    badCrc.crc = 0x1234;
    files.emplace_back("bad-crc.prx", mkimage::MakeImageFile(badCrc));
    ImageFileSpec wrongSize = spec("T27N", true, true);
    wrongSize.image.resize(0x18000);
    files.emplace_back("wrong-size.prx", mkimage::MakeImageFile(wrongSize));
    std::vector<uint8_t> header = mkimage::MakeImageFile(spec("T27N", true, true));
    header.resize(firmformat::kHeaderSize);
    files.emplace_back("header.bin", header);
    return files;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> Descriptors() {
    return {
        // Vendor page: 35 input bytes, 64 output bytes, no report IDs (the unit's shape).
        {"vendor.bin",
         {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
          0x95, 0x23, 0x09, 0x01, 0x81, 0x02, 0x95, 0x40, 0x09, 0x02, 0x91, 0x02, 0xC0}},
        // The same in reports with IDs, and a feature report.
        {"vendor-ids.bin",
         {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01, 0x15, 0x00, 0x26, 0xFF,
          0x00, 0x75, 0x08, 0x95, 0x23, 0x09, 0x01, 0x81, 0x02, 0x85, 0x02, 0x95, 0x40,
          0x09, 0x02, 0x91, 0x02, 0x85, 0x03, 0x95, 0x04, 0x09, 0x03, 0xB1, 0x02, 0xC0}},
        // A boot keyboard: modifier buttons, a constant byte, LED outputs, a key array.
        {"keyboard.bin",
         {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15,
          0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08,
          0x81, 0x01, 0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91,
          0x02, 0x95, 0x01, 0x75, 0x03, 0x91, 0x01, 0x95, 0x06, 0x75, 0x08, 0x15, 0x00,
          0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0}},
        // Consumer controls with a signed, scaled value, push/pop and a nested collection.
        {"consumer.bin", {0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0xA4, 0x15, 0x81, 0x25, 0x7F, 0x35,
                          0x00, 0x46, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x02, 0x09, 0xE0, 0x09, 0xE3,
                          0x81, 0x02, 0xB4, 0xA1, 0x02, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95,
                          0x08, 0x19, 0xB5, 0x29, 0xBC, 0x81, 0x02, 0xC0, 0xC0}},
    };
}

using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// The hostile shapes, each with the report the simulated unit sends with it.
std::vector<std::pair<std::string, sim::ReportLayout>> HostileLayouts() {
    std::vector<std::pair<std::string, sim::ReportLayout>> layouts;
    for (const sim::HostileShape shape : sim::HostileShapes()) {
        sim::ReportFormat format;
        format.hostile = shape;
        layouts.emplace_back(std::string(sim::HostileShapeName(shape)), sim::ReportLayout(format));
    }
    return layouts;
}

Files AllDescriptors() {
    Files files = Descriptors();
    for (const auto& [name, layout] : HostileLayouts()) {
        files.emplace_back("hostile-" + name + ".bin", layout.Descriptor());
    }
    return files;
}

// Item layer input: the descriptor's length (2 bytes, little-endian), the descriptor, a report.
std::vector<uint8_t> ItemsInput(const std::vector<uint8_t>& descriptor,
                                const std::vector<uint8_t>& report) {
    std::vector<uint8_t> input = {static_cast<uint8_t>(descriptor.size() & 0xFF),
                                  static_cast<uint8_t>(descriptor.size() >> 8)};
    input.insert(input.end(), descriptor.begin(), descriptor.end());
    input.insert(input.end(), report.begin(), report.end());
    return input;
}

Files ItemInputs() {
    Files files;
    for (const auto& [name, descriptor] : Descriptors()) {
        files.emplace_back(name, ItemsInput(descriptor, std::vector<uint8_t>(40, 0xFF)));
    }
    const std::vector<uint8_t> notification = {5, 9, 1, 50, 3, 1, 0, 0, 0};
    for (const auto& [name, layout] : HostileLayouts()) {
        files.emplace_back("hostile-" + name + ".bin",
                           ItemsInput(layout.Descriptor(), layout.FrameInput(notification)));
    }
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: tlx27n_fuzz_seeds FIRMFILE_DIR DESCRIPTOR_DIR ITEMS_DIR\n", stderr);
        return 2;
    }
    const std::pair<fs::path, Files> sets[] = {
        {argv[1], ImageFiles()}, {argv[2], AllDescriptors()}, {argv[3], ItemInputs()}};
    for (const auto& [dir, files] : sets) {
        std::error_code error;
        fs::create_directories(dir, error);
        for (const auto& [name, bytes] : files) {
            if (!Write(dir / name, bytes)) {
                std::fprintf(stderr, "tlx27n_fuzz_seeds: cannot write %s\n", (dir / name).c_str());
                return 1;
            }
        }
    }
    return 0;
}
