// SPDX-License-Identifier: MIT
// The firmware-update state of the unit (product 0x4017). It reports its installed version,
// takes a new image block by block, checks the version it was given, sends the image back
// chunk by chunk and, once the PC closes the update with a good verification, restarts as the
// product it was before, with the new version. Faults come from the mode options
// (FirmwareOptions.h); transport faults (no reply, late, unplug...) apply to its commands.
#include "Crc16.h"
#include "FirmwareOptions.h"
#include "FirmwareProtocol.h"
#include "sim/UnitMode.h"
#include "sim/UnitModel.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tlx27n::sim {
namespace {

using namespace fwproto;

constexpr uint8_t kRefused = 2;
constexpr char kBootVersion[] = "00.10"; // bytes 4 to 8 of the information reply
// Time for the last reply to leave before the unit goes away.
constexpr auto kRestartAfterClose = std::chrono::milliseconds(50);

using Bytes = std::vector<uint8_t>;

bool Known(uint8_t command) {
    return (command >= kInformation && command <= kClose) || command == kCloseFinal;
}

class FirmwareUpdateMode final : public UnitMode {
public:
    explicit FirmwareUpdateMode(ModeHost& host) : host_(host) {}

    RequestInfo Describe(std::span<const uint8_t> r) const override {
        if (r.size() >= 2 && r[0] == 0) {
            return {0, r[1], Known(r[1]), false, false};
        }
        RequestInfo info;
        info.kind = r.empty() ? uint8_t{0} : r[0];
        return info;
    }

    void OnRequest(const Request& request) override {
        if (++reports_ > Option(fwopt::kSilentAfter, std::numeric_limits<int>::max())) {
            return;
        }
        // Bytes the report layout does not carry read as 0, as on the unit.
        Bytes r = request.report;
        r.resize(std::max(r.size(), kReportBytes));
        if (r[0] == 0) {
            OnCommand(request, r);
        } else if ((r[0] & kAcknowledged) != 0) {
            OnReadBackAck(r);
        } else {
            OnData(r);
        }
    }

    void Notify(const Notice&) override {} // this state sends no notifications

private:
    struct Block {
        uint32_t offset = 0;
        uint32_t length = 0;
        uint32_t received = 0;
        uint16_t nextChunk = 0;
        std::optional<uint16_t> crc; // checked when the whole block that it covers came
        bool bad = false;
    };
    struct ReadBack {
        uint32_t offset = 0;
        uint32_t chunk = 0; // counts on through a second pass
        int pass = 1;
        bool repeated = false;
    };

    int Option(const char* key, int fallback) const {
        const auto& options = host_.Options().modeOptions;
        const auto it = options.find(key);
        int value = fallback;
        if (it != options.end()) {
            std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
        }
        return value;
    }
    std::vector<uint8_t>& Image() { return host_.State().firmware.image; }

    static Bytes Answer(uint8_t command, uint8_t status) {
        Bytes reply(kReportBytes, 0);
        reply[0] = kAcknowledged;
        reply[1] = command;
        reply[2] = status;
        return reply;
    }

    // Sends the reply to a command, after the stray reports the options ask for.
    void Respond(const Request& request, Bytes reply) {
        for (int i = 0; i < Option(fwopt::kStrayReports, 0); ++i) {
            Bytes stray = Answer(0x7F, kStatusReady);
            host_.Send(std::move(stray));
        }
        host_.Reply(request, std::move(reply));
    }

    void OnCommand(const Request& request, const Bytes& r) {
        // A command ends a block or a read-back in progress.
        block_.reset();
        readBack_.reset();
        const uint8_t command = r[1];
        Bytes reply = Answer(command, kStatusReady);
        switch (command) {
        case kInformation: {
            std::copy_n(kBootVersion, kVersionBytes, reply.begin() + 4);
            const std::string& version = host_.State().version;
            std::copy_n(version.begin(), std::min(version.size(), kVersionBytes),
                        reply.begin() + kInstalledVersionAt);
            if (Option(fwopt::kRefuseInformation, 0) != 0) {
                reply[0] = 0;
            }
            break;
        }
        case kBegin:
            std::copy_n(r.begin() + kBeginVersionAt, kVersionBytes, version_.begin());
            size_ = GetBe24(r, kBeginSizeAt);
            crc_ = GetBe16(r, kBeginCrcAt);
            Image().assign(size_, 0xFF); // erased flash
            begun_ = true;
            break;
        case kBlock:
            reply = OnBlock(r);
            break;
        case kCheckVersion: {
            const auto it = host_.Options().modeOptions.find(fwopt::kCheckVersion);
            const std::string other = it == host_.Options().modeOptions.end() ? "" : it->second;
            if (other.empty()) {
                std::copy(version_.begin(), version_.end(), reply.begin() + kCheckedVersionAt);
            } else {
                std::copy_n(other.begin(), std::min(other.size(), kVersionBytes),
                            reply.begin() + kCheckedVersionAt);
            }
            break;
        }
        case kReadBack:
            if (!begun_ || GetBe24(r, kReadBackSizeAt) != size_) {
                reply[2] = kRefused;
                break;
            }
            Respond(request, std::move(reply));
            readBack_ = ReadBack{};
            SendChunk();
            return;
        case kClose:
            verification_ = r[kVerificationAt];
            break;
        case kCloseFinal:
            Respond(request, std::move(reply));
            Finish(r[kVerificationAt]);
            return;
        default:
            reply[0] = 0; // not acknowledged
            reply[2] = kRefused;
            break;
        }
        Respond(request, std::move(reply));
    }

    Bytes OnBlock(const Bytes& r) {
        const uint32_t offset = GetBe24(r, kBlockOffsetAt);
        const uint32_t length = GetBe24(r, kBlockLengthAt);
        if (!begun_ || length == 0 || offset > size_ || length > size_ - offset) {
            return Answer(kBlock, kRefused);
        }
        const auto limit = static_cast<uint32_t>(Option(fwopt::kGrant, static_cast<int>(length)));
        const uint32_t take = std::min(length, limit);
        const auto granted =
            static_cast<uint32_t>(Option(fwopt::kGrantReply, static_cast<int>(take)));
        Bytes reply = Answer(kBlock, kStatusReady);
        PutBe24(reply, kGrantAt, granted);
        if (notReadySent_ < Option(fwopt::kNotReady, 0)) {
            ++notReadySent_;
            reply[2] = kStatusNotReady;
            return reply;
        }
        if (granted > 0 && granted <= length) {
            block_ = Block{};
            block_->offset = offset;
            block_->length = granted;
            if (granted == length) {
                block_->crc = GetBe16(r, kBlockCrcAt);
            }
        }
        return reply;
    }

    void OnData(const Bytes& r) {
        if (!block_) {
            return; // data outside a block is dropped
        }
        Block& b = *block_;
        const uint32_t n = r[0];
        if (n > kChunkBytes || GetBe16(r, 1) != b.nextChunk || n > b.length - b.received) {
            b.bad = true;
        } else {
            std::copy_n(r.begin() + kChunkHeaderBytes, n, Image().begin() + b.offset + b.received);
            b.received += n;
            ++b.nextChunk;
        }
        if (b.bad || b.received == b.length) {
            AcknowledgeBlock();
        }
    }

    void AcknowledgeBlock() {
        const Block b = *block_;
        block_.reset();
        const auto first = Image().begin() + b.offset;
        const bool good =
            !b.bad && (!b.crc || Crc16(std::span<const uint8_t>(&*first, b.length)) == *b.crc);
        if (acksMissing_ < Option(fwopt::kBlockAckMissing, 0)) {
            ++acksMissing_;
            return;
        }
        Bytes ack(kReportBytes, 0);
        ack[1] = kBlockAckMarker;
        if (acksWrong_ < Option(fwopt::kBlockAckWrong, 0)) {
            ++acksWrong_;
            ack[2] = 1;
        } else {
            ack[2] = good ? 0 : 1;
        }
        host_.Send(std::move(ack));
    }

    void SendChunk() {
        const ReadBack& rb = *readBack_;
        const uint32_t n = ChunkAt(rb.offset);
        Bytes report(kReportBytes, 0);
        report[0] = static_cast<uint8_t>(n);
        PutBe16(report, 1, rb.chunk);
        std::copy_n(Image().begin() + rb.offset, n, report.begin() + kChunkHeaderBytes);
        // A corrupted pass changes the byte in the middle of the image.
        const uint32_t middle = size_ / 2;
        if (middle >= rb.offset && middle < rb.offset + n && CorruptPass(rb.pass)) {
            report[kChunkHeaderBytes + middle - rb.offset] ^= 0xFF;
        }
        const auto chunk = static_cast<int>(rb.chunk);
        if (chunk == Option(fwopt::kReadBackBit7, -1)) {
            report[0] |= kAcknowledged;
        }
        if (chunk == Option(fwopt::kReadBackAhead, -1)) {
            PutBe16(report, 1, rb.chunk + 1);
        }
        if (chunk == Option(fwopt::kReadBackClaimFull, -1)) {
            report[0] = kChunkBytes;
        }
        if (chunk == Option(fwopt::kReadBackOversized, -1)) {
            report[0] = kChunkBytes + 1;
        }
        host_.Send(std::move(report));
    }

    // Bytes of the read-back chunk that starts at offset.
    uint32_t ChunkAt(uint32_t offset) const {
        const int chosen = Option(fwopt::kReadBackChunk, static_cast<int>(kChunkBytes));
        const auto chunk =
            static_cast<uint32_t>(std::clamp(chosen, 1, static_cast<int>(kChunkBytes)));
        return std::min(chunk, size_ - offset);
    }

    bool CorruptPass(int pass) const {
        const auto& options = host_.Options().modeOptions;
        const auto it = options.find(fwopt::kReadBackCorrupt);
        return it != options.end() &&
               it->second.find(static_cast<char>('0' + pass)) != std::string::npos;
    }

    void OnReadBackAck(const Bytes& r) {
        if (!readBack_ || GetBe16(r, 1) != (readBack_->chunk & 0xFFFFU)) {
            return; // not the acknowledgement of the chunk just sent
        }
        ReadBack& rb = *readBack_;
        if (static_cast<int>(rb.chunk) == Option(fwopt::kReadBackRepeat, -1) && !rb.repeated) {
            rb.repeated = true; // as if the acknowledgement had been lost
            SendChunk();
            return;
        }
        rb.offset += ChunkAt(rb.offset);
        ++rb.chunk;
        if (rb.offset == size_) {
            if (rb.pass >= Option(fwopt::kReadBackPasses, 1)) {
                readBack_.reset();
                return;
            }
            ++rb.pass;
            rb.offset = 0;
        }
        SendChunk();
    }

    // The update is closed: a verified, intact image becomes the unit's firmware.
    void Finish(uint8_t verification) {
        const bool intact = begun_ && Image().size() == size_ && Crc16(Image()) == crc_ &&
                            verification == 0 && verification_ == 0;
        if (!intact) {
            return; // the unit stays in its firmware-update state for another attempt
        }
        std::string version(version_.begin(), version_.end());
        version.erase(version.find_last_not_of('\0') + 1);
        if (!version.empty()) {
            host_.State().version = model::NormalizeVersion(version);
        }
        ModeHost& host = host_;
        host_.After(kRestartAfterClose, [&host] {
            host.Restart(host.State().firmware.returnProductId, host.Options().restartDelay);
        });
    }

    ModeHost& host_;
    // What the begin command announced.
    bool begun_ = false;
    std::array<uint8_t, kVersionBytes> version_{};
    uint32_t size_ = 0;
    uint16_t crc_ = 0;
    uint8_t verification_ = 0;
    std::optional<Block> block_;
    std::optional<ReadBack> readBack_;
    // Faults spent so far.
    int reports_ = 0;
    int notReadySent_ = 0;
    int acksMissing_ = 0;
    int acksWrong_ = 0;
};

} // namespace

std::unique_ptr<UnitMode> MakeFirmwareUpdateMode(ModeHost& host) {
    return std::make_unique<FirmwareUpdateMode>(host);
}

} // namespace tlx27n::sim
