// Report packing: values and buttons in and out of report buffers, bit-exact and little-endian.
#include "hid/ReportDescriptor.h"

#include <algorithm>
#include <vector>

namespace tlx27n::hid {

namespace {

// Report data starts after the report ID byte.
constexpr std::size_t kDataBit = 8;

uint32_t Mask(unsigned bits) {
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

// Reads `bits` (1..32) bits starting at bit `pos` (bit 0 = least significant bit of byte 0).
uint32_t ReadBits(std::span<const uint8_t> buffer, std::size_t pos, unsigned bits) {
    const std::size_t first = pos / 8;
    const auto shift = static_cast<unsigned>(pos % 8);
    const std::size_t count = (shift + bits + 7) / 8;
    uint64_t acc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        acc |= uint64_t{buffer[first + i]} << (8 * i);
    }
    return static_cast<uint32_t>(acc >> shift) & Mask(bits);
}

void WriteBits(std::span<uint8_t> buffer, std::size_t pos, unsigned bits, uint32_t value) {
    const std::size_t first = pos / 8;
    const auto shift = static_cast<unsigned>(pos % 8);
    const std::size_t count = (shift + bits + 7) / 8;
    const uint64_t mask = uint64_t{Mask(bits)} << shift;
    const uint64_t data = (uint64_t{value} << shift) & mask;
    for (std::size_t i = 0; i < count; ++i) {
        const auto keep = static_cast<uint8_t>(~(mask >> (8 * i)));
        buffer[first + i] = static_cast<uint8_t>((buffer[first + i] & keep) |
                                                 static_cast<uint8_t>(data >> (8 * i)));
    }
}

// Copies `bits` bits from bit `from` of `src` to bit `to` of `dst`.
void CopyBits(std::span<uint8_t> dst, std::size_t to, std::span<const uint8_t> src,
              std::size_t from, std::size_t bits) {
    for (std::size_t done = 0; done < bits; done += 8) {
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(8, bits - done));
        WriteBits(dst, to + done, chunk, ReadBits(src, from + done, chunk));
    }
}

int64_t SignExtend(uint32_t raw, unsigned bits) {
    if (bits >= 32) {
        return static_cast<int32_t>(raw);
    }
    const uint32_t sign = 1u << (bits - 1);
    return int64_t{static_cast<int32_t>((raw ^ sign) - sign)};
}

// The field value as the control reads it: signed when its logical range reaches below 0.
int64_t FieldValue(const Caps& c, uint32_t raw) {
    return c.logicalMin < 0 ? SignExtend(raw, c.bitSize) : int64_t{raw};
}

std::size_t FieldBit(const Caps& c, uint32_t field) {
    return kDataBit + c.bitPosition + std::size_t{field} * c.bitSize;
}

bool ValidType(ReportType type) {
    return type == ReportType::Input || type == ReportType::Output || type == ReportType::Feature;
}

// The control of `list` with the usage, preferring the report whose ID is in byte 0.
const Caps* Find(const std::vector<Caps>& list, uint16_t page, uint16_t usage, uint8_t reportId,
                 bool forSet, HidStatus& status) {
    status = HidStatus::UsageNotFound;
    for (const Caps& c : list) {
        if (c.usagePage != page || !c.Covers(usage)) {
            continue;
        }
        if (c.reportId == reportId || (forSet && reportId == 0)) {
            status = HidStatus::Success;
            return &c;
        }
        status = HidStatus::IncompatibleReportId;
    }
    return nullptr;
}

// The usage an array slot selects through control `c`, 0 when none.
uint16_t SelectedUsage(const Caps& c, int64_t selector) {
    const int64_t k = selector - c.arraySelectorMin;
    return k >= 0 && k <= c.usageMax - c.usageMin ? static_cast<uint16_t>(c.usageMin + k) : 0;
}

// Whether a slot of array control `c` selects a usage through any control of its field (an array
// field with a usage list makes one control per usage, all on the same bits).
bool SlotInUse(const std::vector<Caps>& buttons, const Caps& c, int64_t selector) {
    return std::any_of(buttons.begin(), buttons.end(), [&](const Caps& o) {
        return o.IsArray() && o.reportId == c.reportId && o.bitPosition == c.bitPosition &&
               SelectedUsage(o, selector) != 0;
    });
}

} // namespace

HidStatus ReportDescriptor::Locate(bool button, ReportType type, uint16_t usagePage, uint16_t usage,
                                   bool forSet, std::span<const uint8_t> report,
                                   const Caps*& caps) const {
    if (!ValidType(type)) {
        return HidStatus::InvalidReportType;
    }
    if (report.empty()) {
        return HidStatus::InvalidReportLength;
    }
    const auto& list = (button ? buttons_ : values_)[static_cast<std::size_t>(type)];
    HidStatus status;
    caps = Find(list, usagePage, usage, report[0], forSet, status);
    if (caps != nullptr && report.size() < ReportLength(type, caps->reportId)) {
        return HidStatus::InvalidReportLength;
    }
    return status;
}

HidStatus ReportDescriptor::LocateValue(ReportType type, uint16_t usagePage, uint16_t usage,
                                        bool forSet, bool array, std::span<const uint8_t> report,
                                        const Caps*& caps, uint32_t& field) const {
    const HidStatus status = Locate(false, type, usagePage, usage, forSet, report, caps);
    if (status != HidStatus::Success) {
        return status;
    }
    const bool isArray = !caps->isRange && caps->reportCount > 1;
    if (isArray != array) {
        return isArray ? HidStatus::IsValueArray : HidStatus::NotValueArray;
    }
    field = caps->isRange ? uint32_t{usage} - caps->usageMin : 0;
    return HidStatus::Success;
}

HidStatus ReportDescriptor::SetUsageValue(ReportType type, uint16_t usagePage, uint16_t usage,
                                          uint32_t value, std::span<uint8_t> report) const {
    const Caps* c = nullptr;
    uint32_t field = 0;
    const HidStatus status = LocateValue(type, usagePage, usage, true, false, report, c, field);
    if (status != HidStatus::Success) {
        return status;
    }
    const uint32_t mask = Mask(c->bitSize);
    const bool fitsUnsigned = (value & ~mask) == 0;
    const bool fitsSigned = c->logicalMin < 0 && SignExtend(value & mask, c->bitSize) ==
                                                     int64_t{static_cast<int32_t>(value)};
    if (!fitsUnsigned && !fitsSigned) {
        return HidStatus::ValueOutOfRange;
    }
    WriteBits(report, FieldBit(*c, field), c->bitSize, value);
    report[0] = c->reportId;
    return HidStatus::Success;
}

HidStatus ReportDescriptor::GetUsageValue(ReportType type, uint16_t usagePage, uint16_t usage,
                                          uint32_t& value, std::span<const uint8_t> report) const {
    const Caps* c = nullptr;
    uint32_t field = 0;
    const HidStatus status = LocateValue(type, usagePage, usage, false, false, report, c, field);
    if (status == HidStatus::Success) {
        value = ReadBits(report, FieldBit(*c, field), c->bitSize);
    }
    return status;
}

HidStatus ReportDescriptor::GetScaledUsageValue(ReportType type, uint16_t usagePage, uint16_t usage,
                                                int32_t& value,
                                                std::span<const uint8_t> report) const {
    const Caps* c = nullptr;
    uint32_t field = 0;
    const HidStatus status = LocateValue(type, usagePage, usage, false, false, report, c, field);
    if (status != HidStatus::Success) {
        return status;
    }
    const int64_t logMin = c->logicalMin;
    const int64_t logMax = c->logicalMax;
    const bool physicalDeclared = c->physicalMin != 0 || c->physicalMax != 0;
    const int64_t phyMin = physicalDeclared ? c->physicalMin : logMin;
    const int64_t phyMax = physicalDeclared ? c->physicalMax : logMax;
    if (logMin >= logMax || phyMin >= phyMax) {
        return HidStatus::BadLogPhyValues;
    }
    const int64_t v = FieldValue(*c, ReadBits(report, FieldBit(*c, field), c->bitSize));
    if (v < logMin || v > logMax) {
        return c->HasNull() ? HidStatus::NullValue : HidStatus::ValueOutOfRange;
    }
    // phyMin + a * b / d with a <= d, computed exactly in 64 bits: a * b / d = a * (b / d) +
    // a * (b % d) / d, and a * (b % d) < d * d < 2^64.
    const auto a = static_cast<uint64_t>(v - logMin);
    const auto b = static_cast<uint64_t>(phyMax - phyMin);
    const auto d = static_cast<uint64_t>(logMax - logMin);
    const uint64_t offset = a * (b / d) + a * (b % d) / d;
    value = static_cast<int32_t>(phyMin + static_cast<int64_t>(offset));
    return HidStatus::Success;
}

HidStatus ReportDescriptor::SetUsageValueArray(ReportType type, uint16_t usagePage, uint16_t usage,
                                               std::span<const uint8_t> values,
                                               std::span<uint8_t> report) const {
    const Caps* c = nullptr;
    uint32_t field = 0;
    const HidStatus status = LocateValue(type, usagePage, usage, true, true, report, c, field);
    if (status != HidStatus::Success) {
        return status;
    }
    const std::size_t bits = std::size_t{c->bitSize} * c->reportCount;
    if (values.size() * 8 < bits) {
        return HidStatus::BufferTooSmall;
    }
    CopyBits(report, FieldBit(*c, 0), values, 0, bits);
    report[0] = c->reportId;
    return HidStatus::Success;
}

HidStatus ReportDescriptor::GetUsageValueArray(ReportType type, uint16_t usagePage, uint16_t usage,
                                               std::span<uint8_t> values,
                                               std::span<const uint8_t> report) const {
    const Caps* c = nullptr;
    uint32_t field = 0;
    const HidStatus status = LocateValue(type, usagePage, usage, false, true, report, c, field);
    if (status != HidStatus::Success) {
        return status;
    }
    const std::size_t bits = std::size_t{c->bitSize} * c->reportCount;
    if (values.size() * 8 < bits) {
        return HidStatus::BufferTooSmall;
    }
    std::fill(values.begin(), values.end(), uint8_t{0});
    CopyBits(values, 0, report, FieldBit(*c, 0), bits);
    return HidStatus::Success;
}

HidStatus ReportDescriptor::SetUsages(ReportType type, uint16_t usagePage,
                                      std::span<const uint16_t> usages,
                                      std::span<uint8_t> report) const {
    // Work on a copy so that a failing usage leaves the caller's report as it was.
    std::vector<uint8_t> work(report.begin(), report.end());
    for (const uint16_t usage : usages) {
        if (usage == 0) {
            continue;
        }
        const Caps* c = nullptr;
        const HidStatus status = Locate(true, type, usagePage, usage, true, work, c);
        if (status != HidStatus::Success) {
            return status;
        }
        if (!c->IsArray()) {
            WriteBits(work, FieldBit(*c, uint32_t{usage} - c->usageMin), 1, 1);
        } else {
            const auto& buttons = buttons_[static_cast<std::size_t>(type)];
            const int64_t selector = c->arraySelectorMin + (usage - c->usageMin);
            std::optional<uint32_t> freeSlot;
            bool present = false;
            for (uint32_t slot = 0; slot < c->reportCount && !present; ++slot) {
                const int64_t held = FieldValue(*c, ReadBits(work, FieldBit(*c, slot), c->bitSize));
                present = held == selector;
                if (!freeSlot && !SlotInUse(buttons, *c, held)) {
                    freeSlot = slot;
                }
            }
            if (!present && !freeSlot) {
                return HidStatus::BufferTooSmall;
            }
            if (!present) {
                WriteBits(work, FieldBit(*c, *freeSlot), c->bitSize,
                          static_cast<uint32_t>(selector));
            }
        }
        work[0] = c->reportId;
    }
    std::copy(work.begin(), work.end(), report.begin());
    return HidStatus::Success;
}

HidStatus ReportDescriptor::GetUsages(ReportType type, uint16_t usagePage, std::span<uint16_t> list,
                                      std::size_t& length, std::span<const uint8_t> report) const {
    if (!ValidType(type)) {
        return HidStatus::InvalidReportType;
    }
    if (report.empty()) {
        return HidStatus::InvalidReportLength;
    }
    HidStatus status = HidStatus::UsageNotFound;
    std::vector<uint16_t> found;
    const auto add = [&found](uint16_t usage) {
        if (usage != 0 && std::find(found.begin(), found.end(), usage) == found.end()) {
            found.push_back(usage);
        }
    };
    for (const Caps& c : buttons_[static_cast<std::size_t>(type)]) {
        if (c.usagePage != usagePage) {
            continue;
        }
        if (c.reportId != report[0]) {
            status = status == HidStatus::Success ? status : HidStatus::IncompatibleReportId;
            continue;
        }
        if (report.size() < ReportLength(type, c.reportId)) {
            return HidStatus::InvalidReportLength;
        }
        status = HidStatus::Success;
        for (uint32_t i = 0; i < c.reportCount; ++i) {
            const uint32_t raw = ReadBits(report, FieldBit(c, i), c.bitSize);
            if (!c.IsArray()) {
                if (raw != 0) {
                    add(static_cast<uint16_t>(c.usageMin + i));
                }
            } else {
                add(SelectedUsage(c, FieldValue(c, raw)));
            }
        }
    }
    if (status != HidStatus::Success) {
        return status;
    }
    length = found.size();
    if (found.size() > list.size()) {
        std::copy_n(found.begin(), list.size(), list.begin());
        return HidStatus::BufferTooSmall;
    }
    std::copy(found.begin(), found.end(), list.begin());
    return HidStatus::Success;
}

} // namespace tlx27n::hid
