// SPDX-License-Identifier: MIT
// Control codes 113 (firmware-mode version) and 112 (firmware update).
#include "Crc16.h"
#include "FirmFile.h"
#include "firmware/Firmware.h"
#include "firmware/FirmwareChannel.h"

#include <algorithm>
#include <vector>

namespace tlx27n {
namespace {

using namespace fwmode;
using Wait = CFirmwareChannel::Wait;

// Reads the installed firmware version and carries out a complete firmware update over a
// CFirmwareChannel. An update checks the file first, then announces the image, sends it block by
// block, has the unit send it back, compares the two copies and closes with the outcome. A step
// that fails ends the run with its error code, and the steps after it are not started. The
// predicates at the top decide which replies Command accepts and which report ends a block.
bool Acknowledged(const Report& reply) {
    return IsAcknowledged(reply);
}
bool AcknowledgedReady(const Report& reply) {
    return IsAcknowledged(reply) && reply[2] == kStatusReady;
}
// Not ready counts as a valid answer here, so that Command hands it to WritePhase, which asks
// again, instead of spending its own attempts on it.
bool BlockReply(const Report& reply) {
    return IsAcknowledged(reply) && (reply[2] == kStatusReady || reply[2] == kStatusNotReady);
}
bool IsBlockAck(const Report& r) {
    return r[0] == 0 && r[1] == kBlockAckMarker && r[2] == 0;
}

// Transfers one image to a unit in its firmware-update state.
class CTransfer {
public:
    // Building m_channel takes the device lock and turns firmware mode on, both until the object
    // is destroyed. m_image views the memory GetImage returned and m_update is a reference, so the
    // file and the update must outlive the transfer.
    CTransfer(CZefDevice& device, const CFirmFile& file, const TLX27N_FWUPDATE& update)
        : m_channel(device, TLX27N_CTL_FIRMWARE_UPDATE, true), m_update(update) {
        uint32_t size = 0;
        const uint8_t* image = file.GetImage(&size, &m_crc);
        m_image = {image, size};
        std::array<uint8_t, firmformat::kVersionSize> version{};
        file.GetVersion(version);
        std::copy_n(version.begin(), fwproto::kVersionBytes, m_version.begin());
    }

    int32_t Run();

private:
    int32_t Begin();
    int32_t WritePhase();
    int32_t StartReadBack();
    int32_t SendBlock(uint32_t& offset, uint32_t length);
    int32_t WriteData(const Report& data);
    int32_t ReadBack(uint8_t& verification);
    int32_t Close(uint8_t verification);
    // done * range / size + base: 21 to 49 while writing, 50 to 98 while reading back.
    void Progress(uint32_t done, int32_t base, int32_t range) {
        // Both callers pass an offset already past at least one byte, so the size is not zero
        // here. Halfway through writing the result is 21 + 14 = 35, halfway through reading back
        // 50 + 24 = 74.
        const uint64_t scaled = uint64_t{done} * static_cast<uint32_t>(range) / m_image.size();
        ReportProgress(
            base + static_cast<int32_t>(std::min<uint64_t>(scaled, static_cast<uint32_t>(range))));
    }
    // Calls the callback only with values higher than the last one.
    void ReportProgress(int32_t percent);

    CFirmwareChannel m_channel;
    const TLX27N_FWUPDATE& m_update;
    std::span<const uint8_t> m_image;
    uint16_t m_crc = 0;
    std::array<uint8_t, fwproto::kVersionBytes> m_version{};
    int32_t m_nLastProgress = 0;
};

// A mismatch found by ReadBack is not an error at that point: Close still tells the unit about it,
// and the failure is returned afterwards. 100 is reported once both close commands have been
// acknowledged.
int32_t CTransfer::Run() {
    uint8_t verification = 0;
    int32_t result = Begin();
    if (result == TLX27N_OK) {
        result = WritePhase();
    }
    if (result == TLX27N_OK) {
        result = StartReadBack();
    }
    if (result == TLX27N_OK) {
        result = ReadBack(verification);
    }
    if (result == TLX27N_OK) {
        result = Close(verification);
    }
    if (result != TLX27N_OK) {
        return result;
    }
    if (verification != 0) {
        // The unit has been told that the image it holds differs: the update has failed.
        return TLX27N_ERR_BAD_REPLY;
    }
    ReportProgress(100);
    return TLX27N_OK;
}

// The first reply need only be acknowledged; its content is not used. The version, size and
// checksum announced next are those of the whole image.
int32_t CTransfer::Begin() {
    Report reply{};
    int32_t result = m_channel.Command(CommandReport(kInformation), Acknowledged, reply);
    if (result != TLX27N_OK) {
        return result;
    }
    Report begin = CommandReport(kBegin);
    std::copy(m_version.begin(), m_version.end(), begin.begin() + kBeginVersionAt);
    PutBe24(begin, kBeginSizeAt, static_cast<uint32_t>(m_image.size()));
    PutBe16(begin, kBeginCrcAt, m_crc);
    return m_channel.Command(begin, AcknowledgedReady, reply);
}

// The reply must repeat the version sent in Begin; one with another version counts as rejected and
// uses up one of Command's attempts. The reports that the second command sets off are collected by
// ReadBack.
int32_t CTransfer::StartReadBack() {
    Report reply{};
    int32_t result = m_channel.Command(
        CommandReport(kCheckVersion),
        [this](const Report& r) {
            return AcknowledgedReady(r) &&
                   std::equal(m_version.begin(), m_version.end(), r.begin() + kCheckedVersionAt);
        },
        reply);
    if (result != TLX27N_OK) {
        return result;
    }
    Report readBack = CommandReport(kReadBack);
    PutBe24(readBack, kReadBackSizeAt, static_cast<uint32_t>(m_image.size()));
    return m_channel.Command(readBack, AcknowledgedReady, reply);
}

// Each pass of the outer loop settles one block. maximum never grows, since a grant above the
// requested length is refused. With 10000 bytes, a request for 6144 answered not ready with 4096
// is repeated for 4096; once that block is acknowledged, 5904 bytes remain and the next request is
// for 4096 again.
int32_t CTransfer::WritePhase() {
    const auto size = static_cast<uint32_t>(m_image.size());
    uint32_t remaining = size;
    uint32_t offset = 0;
    uint32_t maximum = kFirstBlockBytes;
    while (remaining > 0) {
        uint32_t length = std::min(remaining, maximum);
        const uint32_t blockStart = offset;
        int notReady = 0;
        int retries = 0;
        for (;;) {
            Report block = CommandReport(kBlock);
            PutBe24(block, kBlockOffsetAt, offset);
            PutBe24(block, kBlockLengthAt, length);
            PutBe16(block, kBlockCrcAt, Crc16(m_image.subspan(offset, length)));
            Report reply{};
            int32_t result = m_channel.Command(block, BlockReply, reply);
            if (result != TLX27N_OK) {
                return result;
            }
            const uint32_t granted = GetBe24(reply, kGrantAt);
            // Nothing granted would never finish the image; more than was asked for would run
            // past it.
            if (granted == 0 || granted > length) {
                return TLX27N_ERR_BAD_REPLY;
            }
            maximum = granted;
            length = granted;
            if (reply[2] == kStatusNotReady) {
                if (notReady++ > kNotReadyLimit) {
                    return TLX27N_ERR_BAD_REPLY;
                }
                continue;
            }
            result = SendBlock(offset, granted);
            if (result != TLX27N_OK) {
                return result;
            }
            const Wait wait =
                m_channel.Next(reply, CFirmwareChannel::Deadline(FirmwareReplyTimeoutMs()));
            if (wait == Wait::Stopped) {
                return TLX27N_ERR_CLOSED;
            }
            if (wait == Wait::Report && IsBlockAck(reply)) {
                remaining -= granted;
                break;
            }
            // A missing or different report makes the whole block start over from its request,
            // twice at most, so its data goes out up to three times.
            if (retries++ >= kBlockRetries) {
                return wait == Wait::Timeout ? TLX27N_ERR_TIMEOUT : TLX27N_ERR_BAD_REPLY;
            }
            offset = blockStart;
        }
    }
    return TLX27N_OK;
}

// Chunk numbers start at 0 in each block. With chunks of 32 bytes, a grant of 100 goes out as 32,
// 32, 32 and 4. offset belongs to the caller and moves on with each chunk written, which is why
// WritePhase sets it back before a retry.
int32_t CTransfer::SendBlock(uint32_t& offset, uint32_t length) {
    // The queue is emptied before the first chunk and not after the last, so that a block
    // acknowledgement arriving early is kept for WritePhase.
    m_channel.Discard();
    const uint32_t end = offset + length;
    for (uint16_t chunk = 0; offset < end; ++chunk) {
        const uint32_t n = std::min(end - offset, kChunkBytes);
        Report data{};
        data[0] = static_cast<uint8_t>(n);
        PutBe16(data, 1, chunk);
        std::copy_n(m_image.begin() + offset, n, data.begin() + kChunkHeaderBytes);
        if (int32_t result = WriteData(data); result != TLX27N_OK) {
            return result;
        }
        offset += n;
        Progress(offset, 21, 28);
    }
    return TLX27N_OK;
}

// A retry repeats the same report with the same chunk number. The link is checked before each try
// and after the last, so a lost unit ends as closed and not as a timeout.
int32_t CTransfer::WriteData(const Report& data) {
    for (int attempt = 0; attempt < kDataWriteTries; ++attempt) {
        if (m_channel.Stopped()) {
            return TLX27N_ERR_CLOSED;
        }
        if (m_channel.Write(data, kDataWriteTimeoutMs)) {
            return TLX27N_OK;
        }
    }
    return m_channel.Stopped() ? TLX27N_ERR_CLOSED : TLX27N_ERR_TIMEOUT;
}

// expected and lastStored carry over into the second pass, while offset restarts at 0 and the
// buffer is overwritten. A lasting difference is returned through verification with a result of 0,
// so that Run goes on to Close.
int32_t CTransfer::ReadBack(uint8_t& verification) {
    const auto size = static_cast<uint32_t>(m_image.size());
    std::vector<uint8_t> buffer(size);
    uint32_t expected = 0;
    uint8_t lastStored = 0;
    for (int pass = 1;; ++pass) {
        uint32_t offset = 0;
        // The first report was asked for by command 5, each later one by an acknowledgement;
        // the queue was emptied before either was written, so nothing that came since is lost.
        while (offset < size) {
            Report report{};
            const Wait wait =
                m_channel.Next(report, CFirmwareChannel::Deadline(FirmwareReplyTimeoutMs()));
            if (wait != Wait::Report) {
                return wait == Wait::Stopped ? TLX27N_ERR_CLOSED : TLX27N_ERR_TIMEOUT;
            }
            const uint32_t n = report[0];
            const uint32_t chunk = GetBe16(report, 1);
            if ((n & kAcknowledged) != 0 || chunk > expected) {
                return TLX27N_ERR_BAD_REPLY;
            }
            // A number below expected is a chunk sent again. With chunks 0 to 2 stored, expected
            // is 3, and a repeated 2 leaves the buffer alone but is still acknowledged below.
            if (chunk == expected) {
                // A chunk carries 1 to 32 bytes and never runs past the image.
                if (n == 0 || n > kChunkBytes || n > size - offset) {
                    return TLX27N_ERR_BAD_REPLY;
                }
                std::copy_n(report.begin() + kChunkHeaderBytes, n, buffer.begin() + offset);
                offset += n;
                ++expected;
                lastStored = static_cast<uint8_t>(n);
                Progress(offset, 50, 48);
            }
            if (m_channel.Stopped()) {
                return TLX27N_ERR_CLOSED;
            }
            Report ack{};
            ack[0] = static_cast<uint8_t>(lastStored | kAcknowledged);
            ack[1] = report[1];
            ack[2] = report[2];
            m_channel.Discard();
            if (!m_channel.Write(ack, kCommandWriteTimeoutMs)) {
                return m_channel.Stopped() ? TLX27N_ERR_CLOSED : TLX27N_ERR_TIMEOUT;
            }
        }
        if (std::equal(buffer.begin(), buffer.end(), m_image.begin())) {
            verification = 0;
            return TLX27N_OK;
        }
        if (pass == 2) {
            verification = 1;
            return TLX27N_OK;
        }
        // The unit sends the image once more; its chunk numbers go on from where they stood.
    }
}

// Both commands carry the same verification byte, 0 for a match and 1 for a difference, and the
// second is sent after the first has been acknowledged.
int32_t CTransfer::Close(uint8_t verification) {
    Report reply{};
    for (Command command : {kClose, kCloseFinal}) {
        Report close = CommandReport(command);
        close[kVerificationAt] = verification;
        if (int32_t result = m_channel.Command(close, Acknowledged, reply); result != TLX27N_OK) {
            return result;
        }
    }
    return TLX27N_OK;
}

// A block sent again moves the offset back, and the lower percentages that follow are dropped
// here. The callback runs on the calling thread with the device lock held, so it must not request
// code 112 or 113 for the same unit, which would lock that mutex again.
void CTransfer::ReportProgress(int32_t percent) {
    if (percent > m_nLastProgress) {
        m_nLastProgress = percent;
        if (m_update.pfnProgress != nullptr) {
            m_update.pfnProgress(percent, m_update.pUser);
        }
    }
}

} // namespace

// Makes one write without Command's retries. One deadline covers all the waiting, so reports about
// other commands do not extend it.
int32_t ReadFirmwareVersion(CZefDevice& device, uint8_t* version) {
    if (version == nullptr) {
        return TLX27N_ERR_BAD_PARAM;
    }
    CFirmwareChannel channel(device, TLX27N_CTL_FIRMWARE_VERSION, false);
    channel.Discard();
    if (!channel.Write(CommandReport(kInformation), kCommandWriteTimeoutMs)) {
        return TLX27N_ERR_TIMEOUT;
    }
    // Reports about other commands are waited past, as many as come within the timeout.
    const auto deadline = CFirmwareChannel::Deadline(kVersionReplyTimeoutMs);
    Report reply{};
    Wait wait = channel.Next(reply, deadline);
    while (wait == Wait::Report && reply[1] != kInformation) {
        wait = channel.Next(reply, deadline);
    }
    // A closed or lost link is reported as a timeout here as well.
    if (wait != Wait::Report) {
        return TLX27N_ERR_TIMEOUT;
    }
    if (!IsAcknowledged(reply)) {
        std::fill_n(version, fwproto::kVersionBytes, 0);
        return TLX27N_ERR_BAD_REPLY;
    }
    std::copy_n(reply.begin() + kInstalledVersionAt, fwproto::kVersionBytes, version);
    return TLX27N_OK;
}

// The file is checked before the channel exists, so a rejected file leaves the unit untouched and
// the device lock free.
int32_t UpdateFirmware(CZefDevice& device, const TLX27N_FWUPDATE* update) {
    if (update == nullptr) {
        return TLX27N_ERR_BAD_PARAM;
    }
    CFirmFile file;
    switch (file.Load(update->pFile, update->nFileSize)) {
    case CFirmFile::kOk:
        break;
    case CFirmFile::kNoMemory:
        return TLX27N_ERR_NO_MEMORY;
    default:
        return TLX27N_ERR_BAD_FILE;
    }
    if (file.GetType() != firmformat::kTypeTlx27n) {
        return TLX27N_ERR_BAD_FILE;
    }
    return CTransfer(device, file, *update).Run();
}

} // namespace tlx27n
