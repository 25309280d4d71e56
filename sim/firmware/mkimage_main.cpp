// SPDX-License-Identifier: MIT
// tlx27n-mkimage: writes a firmware image file for tests and the demo.
#include "Crc16.h"
#include "ImageMaker.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: tlx27n-mkimage -o FILE [options]\n"
    "  -o, --output FILE         where to write the image file\n"
    "  -t, --tag TAG             product tag (default T27N; KVB1, J4M, J6M, W55C or any 4 bytes)\n"
    "  -v, --image-version TEXT  the image's version text, at most 8 characters (default 01.09)\n"
    "  -z, --compress            zlib-compressed payload (PRX) instead of a stored one (PRG)\n"
    "  -i, --input FILE          image content from FILE (default: a generated pattern)\n"
    "  -s, --size BYTES          size of the generated image (default: the tag's image size)\n"
    "      --seed N              seed of the generated pattern (default 1)\n"
    "      --bad-crc             write a header CRC that does not match the image\n"
    "  -h, --help                this text\n"
    "      --version             the program's version\n";

// The whole text must be one decimal number that fits in 32 bits. "12" gives 12, while "12k" stops
// before the end, "-1" and "" don't parse, and "4294967296" overflows, so all four give false. On
// a parse error or overflow `value` keeps what it had.
bool ParseNumber(const char* text, uint32_t& value) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc{} && ptr == end;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    // Opening at the end lets tellg() give the file's size, which is why the position must go back
    // to 0 before the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A read that comes up short sets the stream's fail state, so a partly filled buffer is
    // reported as false.
    return static_cast<bool>(in);
}

// Returns the exit status, so that main can print the message and end in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tlx27n-mkimage: %s\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace tlx27n::mkimage;
    ImageFileSpec spec;
    std::string output, input;
    uint32_t size = 0, seed = 1;
    bool haveSize = false, badCrc = false;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves `i` past it. As the last argument has nothing after
        // it, the result is null there, the option's condition fails, and the chain ends in the
        // usage text with status 2.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::puts("tlx27n-mkimage " TLX27N_VERSION);
            return 0;
        } else if (arg == "-z" || arg == "--compress") {
            spec.compressed = true;
        } else if (arg == "--bad-crc") {
            badCrc = true;
        } else if ((arg == "-o" || arg == "--output") && (v = value())) {
            output = v;
        } else if ((arg == "-t" || arg == "--tag") && (v = value())) {
            spec.tag = Tag(v);
        } else if ((arg == "-v" || arg == "--image-version") && (v = value())) {
            spec.version = Version(v);
        } else if ((arg == "-i" || arg == "--input") && (v = value())) {
            input = v;
        } else if ((arg == "-s" || arg == "--size") && (v = value())) {
            if (!ParseNumber(v, size)) {
                return Fail(std::string("not a size: ") + v);
            }
            // Remembered apart from the number, so that an explicit `--size 0` isn't mistaken for
            // a missing option.
            haveSize = true;
        } else if (arg == "--seed" && (v = value())) {
            if (!ParseNumber(v, seed)) {
                return Fail(std::string("not a seed: ") + v);
            }
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!input.empty()) {
        if (!ReadFile(input, spec.image)) {
            return Fail("cannot read " + input);
        }
    } else {
        // Chosen after all the options are read, so `--tag` sets the default size wherever it
        // stands. With an input file, the size and seed have no effect.
        spec.image = PatternImage(haveSize ? size : ImageSizeFor(spec.tag), seed);
    }
    if (badCrc) {
        // Flipping all 16 bits can't give the same number again: a CRC of 0x1234 becomes 0xEDCB.
        // It is taken over the plain image, before any compression.
        spec.crc = static_cast<uint16_t>(tlx27n::Crc16(spec.image) ^ 0xFFFFU);
    }

    // The bytes are made before the output is opened, so an exception from here leaves an existing
    // file as it was.
    std::vector<uint8_t> file = MakeImageFile(spec);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    // Closing flushes the buffered bytes, so the check has to come after it to catch a write that
    // fails that late, such as on a full disk.
    out.close();
    if (!out) {
        return Fail("cannot write " + output);
    }
    return 0;
}
