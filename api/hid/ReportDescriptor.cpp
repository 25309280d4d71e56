// SPDX-License-Identifier: MIT
// Report descriptor parsing: items, global and local state, main items into controls.
#include "hid/ReportDescriptor.h"

#include <algorithm>
#include <limits>

namespace tlx27n::hid {

namespace {

// Turns a HID report descriptor into lists of button and value controls with their bit positions,
// or rejects it as malformed or over a limit. DescriptorParser walks the items once: global items
// update state that carries on, local items collect usages for the next main item, and an input,
// output or feature item turns both into controls through DataField. Bits are reserved in item
// order for each report type and ID, which gives a control its place. ReportDescriptor then
// indexes the finished lists and answers length and capability queries from them.
enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };

enum MainTag : uint8_t {
    kInput = 0x8,
    kOutput = 0x9,
    kCollection = 0xA,
    kFeature = 0xB,
    kEndCollection = 0xC
};

enum GlobalTag : uint8_t {
    kUsagePage = 0x0,
    kLogicalMin = 0x1,
    kLogicalMax = 0x2,
    kPhysicalMin = 0x3,
    kPhysicalMax = 0x4,
    kUnitExponent = 0x5,
    kUnit = 0x6,
    kReportSize = 0x7,
    kReportId = 0x8,
    kReportCount = 0x9,
    kPush = 0xA,
    kPop = 0xB
};

enum LocalTag : uint8_t { kUsage = 0x0, kUsageMin = 0x1, kUsageMax = 0x2, kDelimiter = 0xA };

constexpr uint8_t kLongItemPrefix = 0xFE;

// One short item's data, unsigned as stored and its size in bytes.
struct ItemData {
    uint32_t raw = 0;
    uint8_t size = 0;

    // Extends the sign from the item's own size: a one-byte 0xFF gives 0x7F - 0x80 = -1. Size 0 is
    // handled first because it would make the shift count negative; four bytes already fill the
    // result.
    int32_t Signed() const {
        if (size == 0 || size == 4) {
            return static_cast<int32_t>(raw);
        }
        const uint32_t sign = 1u << (size * 8 - 1);
        return static_cast<int32_t>((raw ^ sign) - sign);
    }
};

// Global state, saved and restored by push and pop. The maxima keep their item data: whether they
// read as signed depends on the minimum in effect when the main item comes.
struct Globals {
    uint16_t usagePage = 0;
    int32_t logicalMin = 0;
    ItemData logicalMax;
    int32_t physicalMin = 0;
    ItemData physicalMax;
    int8_t unitExponent = 0;
    uint32_t unit = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

// A one-byte 0xFF reads as 255 with a minimum of 0 and as -1 with a negative minimum.
int32_t Maximum(int32_t minimum, ItemData maximum) {
    return minimum < 0 ? maximum.Signed() : static_cast<int32_t>(maximum.raw);
}

// A usage item as declared: 4-byte data carries its own page, shorter data takes the page in
// effect at the main item.
struct LocalUsage {
    uint32_t data = 0;
    bool extended = false;

    // On page 1, short data 0x30 resolves to 0x00010030.
    uint32_t Resolve(uint16_t page) const {
        return extended ? data : (uint32_t{page} << 16) | (data & 0xFFFF);
    }
};

struct UsageEntry {
    LocalUsage min;
    LocalUsage max;
    bool isRange = false;
};

// A usage entry with its page resolved.
struct Usages {
    uint16_t page;
    uint16_t min;
    uint16_t max;
    bool isRange;
};

} // namespace

// Writes straight into the descriptor it is given, so a failed Run leaves that one half filled and
// Parse drops it. One object serves one parse, since nothing resets the state between runs.
class DescriptorParser {
public:
    explicit DescriptorParser(ReportDescriptor& out) : out_(out) {}

    bool Run(std::span<const uint8_t> bytes) {
        if (bytes.size() > ReportDescriptor::kMaxDescriptorBytes) {
            return false;
        }
        std::size_t pos = 0;
        std::size_t items = 0;
        while (pos < bytes.size()) {
            if (++items > ReportDescriptor::kMaxItems) {
                return false;
            }
            const uint8_t prefix = bytes[pos];
            // Tested before the prefix is split up, because 0xFE would otherwise read as a
            // reserved item with two data bytes.
            if (prefix == kLongItemPrefix) {
                // Long item: size byte, tag byte, data. No long item tags are defined; skip it.
                if (bytes.size() - pos < 3 || bytes.size() - pos - 3 < bytes[pos + 1]) {
                    return false;
                }
                pos += 3 + std::size_t{bytes[pos + 1]};
                continue;
            }
            // Size codes 0 to 2 are the byte count itself, and 3 stands for four bytes. The prefix
            // 0x95, for example, splits into tag 9, type 1 and size 1: a report count with one
            // data byte.
            const uint8_t sizeCode = prefix & 0x3;
            const uint8_t size = sizeCode == 3 ? 4 : sizeCode;
            if (bytes.size() - pos - 1 < size) {
                return false;
            }
            ItemData data{0, size};
            for (uint8_t i = 0; i < size; ++i) {
                // Item data is little-endian: the bytes 0x34 0x12 give 0x1234.
                data.raw |= uint32_t{bytes[pos + 1 + i]} << (8 * i);
            }
            pos += 1 + std::size_t{size};
            const auto tag = static_cast<uint8_t>(prefix >> 4);
            const auto type = static_cast<uint8_t>((prefix >> 2) & 0x3);
            const bool ok = type == kMain     ? MainItem(tag, data)
                            : type == kGlobal ? GlobalItem(tag, data)
                            : type == kLocal  ? LocalItem(tag, data)
                                              : true; // reserved item type: ignored
            if (!ok) {
                return false;
            }
        }
        // Collections, pushed states and delimited sets must all be closed by the end of the
        // descriptor.
        if (collectionDepth_ != 0 || !stack_.empty() || delimiterOpen_) {
            return false;
        }
        // Once a descriptor uses report IDs, every report must carry one.
        return !(out_.usesReportIds_ && fieldWithoutId_);
    }

private:
    bool GlobalItem(uint8_t tag, ItemData data) {
        switch (tag) {
        case kUsagePage:
            if (data.raw > 0xFFFF) {
                return false;
            }
            g_.usagePage = static_cast<uint16_t>(data.raw);
            return true;
        case kLogicalMin:
            g_.logicalMin = data.Signed();
            return true;
        case kLogicalMax:
            g_.logicalMax = data;
            return true;
        case kPhysicalMin:
            g_.physicalMin = data.Signed();
            return true;
        case kPhysicalMax:
            g_.physicalMax = data;
            return true;
        // The nibble 0xE gives 6 - 8 = -2, the same as the full byte 0xFE.
        case kUnitExponent:
            // Commonly written as a 4-bit two's complement nibble.
            g_.unitExponent = (data.raw & ~0xFu) == 0
                                  ? static_cast<int8_t>((data.raw ^ 0x8u) - 0x8u)
                                  : static_cast<int8_t>(std::clamp(data.Signed(), -128, 127));
            return true;
        case kUnit:
            g_.unit = data.raw;
            return true;
        case kReportSize:
            g_.reportSize = data.raw;
            return true;
        case kReportId:
            // 0 is refused because DataField takes it to mean that no report ID is in effect.
            if (data.raw == 0 || data.raw > 0xFF) {
                return false;
            }
            g_.reportId = static_cast<uint8_t>(data.raw);
            out_.usesReportIds_ = true;
            return true;
        case kReportCount:
            g_.reportCount = data.raw;
            return true;
        case kPush:
            if (stack_.size() >= ReportDescriptor::kMaxPushDepth) {
                return false;
            }
            stack_.push_back(g_);
            return true;
        case kPop:
            if (stack_.empty()) {
                return false;
            }
            g_ = stack_.back();
            stack_.pop_back();
            return true;
        default:
            return true; // reserved global tag: ignored
        }
    }

    bool LocalItem(uint8_t tag, ItemData data) {
        if (tag == kDelimiter) {
            // Delimited sets do not nest: opening one inside another, or closing one that is not
            // open, fails the parse.
            const bool open = data.raw == 1;
            if (data.raw > 1 || open == delimiterOpen_) {
                return false;
            }
            delimiterOpen_ = open;
            // The count at the opening lets later usages tell whether the set has already supplied
            // its first alternative.
            entriesAtDelimiter_ = entries_.size();
            return true;
        }
        if (tag != kUsage && tag != kUsageMin && tag != kUsageMax) {
            return true; // designators and strings do not shape reports
        }
        // Inside a delimited set only the first alternative counts.
        if (delimiterOpen_ && entries_.size() > entriesAtDelimiter_) {
            return true;
        }
        const LocalUsage usage{data.raw, data.size == 4};
        if (tag == kUsage) {
            entries_.push_back({usage, usage, false});
        } else {
            (tag == kUsageMin ? pendingMin_ : pendingMax_) = usage;
            // Minimum and maximum may come in either order; the entry is made once both are there.
            if (!pendingMin_ || !pendingMax_) {
                return true;
            }
            entries_.push_back({*pendingMin_, *pendingMax_, true});
            pendingMin_.reset();
            pendingMax_.reset();
        }
        return entries_.size() <= ReportDescriptor::kMaxUsagesPerMainItem;
    }

    bool MainItem(uint8_t tag, ItemData data) {
        if (delimiterOpen_) {
            return false;
        }
        bool ok = true;
        switch (tag) {
        case kInput:
            ok = DataField(ReportType::Input, data.raw);
            break;
        case kOutput:
            ok = DataField(ReportType::Output, data.raw);
            break;
        case kFeature:
            ok = DataField(ReportType::Feature, data.raw);
            break;
        case kCollection:
            ok = ++collectionDepth_ <= ReportDescriptor::kMaxCollectionDepth;
            break;
        case kEndCollection:
            ok = collectionDepth_ > 0;
            collectionDepth_ -= ok ? 1 : 0;
            break;
        default:
            break; // reserved main tag: ignored
        }
        // Local items apply to a single main item, collections included. Without this, a usage
        // that names a collection would also be given to the first field inside it. Global state
        // stays in effect.
        entries_.clear();
        pendingMin_.reset();
        pendingMax_.reset();
        return ok;
    }

    // Runs at the main item because short usages take the page in effect there, even one set after
    // the usage itself. A range that runs backwards or across two pages is refused, so the callers
    // can subtract min from max without wrapping.
    bool ResolveUsages(std::vector<Usages>& usages) const {
        for (const UsageEntry& e : entries_) {
            const uint32_t min = e.min.Resolve(g_.usagePage);
            const uint32_t max = e.max.Resolve(g_.usagePage);
            if ((min >> 16) != (max >> 16) || min > max) {
                return false;
            }
            usages.push_back({static_cast<uint16_t>(min >> 16), static_cast<uint16_t>(min),
                              static_cast<uint16_t>(max), e.isRange});
        }
        return true;
    }

    // Reserves the bits first and makes controls afterwards, so padding still moves later fields
    // along. Three 1-bit buttons followed by five constant bits put the next field of that report
    // at bit 8.
    bool DataField(ReportType type, uint32_t flags) {
        // The 64-bit product keeps a huge size and count from wrapping round to a value below the
        // limit.
        const uint64_t bits = uint64_t{g_.reportSize} * g_.reportCount;
        uint32_t& reportBits = out_.reportBits_[static_cast<std::size_t>(type)][g_.reportId];
        if (reportBits + bits > ReportDescriptor::kMaxReportDataBytes * 8) {
            return false;
        }
        const uint32_t start = reportBits;
        reportBits += static_cast<uint32_t>(bits);
        if (bits != 0 && g_.reportId == 0) {
            fieldWithoutId_ = true;
        }
        // Comes before the size check, so that padding wider than 32 bits is accepted.
        if ((flags & kFieldConstant) != 0 || g_.reportCount == 0) {
            return true;
        }
        if (g_.reportSize == 0 || g_.reportSize > 32) {
            return false;
        }
        std::vector<Usages> usages;
        if (!ResolveUsages(usages)) {
            return false;
        }
        Caps base;
        base.reportType = type;
        base.reportId = g_.reportId;
        base.bitPosition = start;
        base.bitSize = static_cast<uint16_t>(g_.reportSize);
        base.reportCount = static_cast<uint16_t>(g_.reportCount);
        base.logicalMin = g_.logicalMin;
        base.logicalMax = Maximum(g_.logicalMin, g_.logicalMax);
        base.physicalMin = g_.physicalMin;
        base.physicalMax = Maximum(g_.physicalMin, g_.physicalMax);
        base.unitExponent = g_.unitExponent;
        base.units = g_.unit;
        base.bitField = static_cast<uint16_t>(flags & 0x1FF);
        // Array fields are buttons at any width, variable fields when they are one bit wide.
        base.isButton = base.IsArray() || base.bitSize == 1;
        if (base.IsArray()) {
            ArrayCaps(base, usages);
        } else {
            VariableCaps(base, usages);
        }
        return capsCount_ <= ReportDescriptor::kMaxCaps;
    }

    // usageCount >= 1 usages from u.min on.
    void Add(Caps caps, const Usages& u, uint32_t usageCount, bool isRange) {
        caps.usagePage = u.page;
        caps.isRange = isRange;
        caps.usage = caps.usageMin = u.min;
        // The maximum follows from the count and not from u.max, so a clipped range names just the
        // usages that have a field.
        caps.usageMax = static_cast<uint16_t>(u.min + usageCount - 1);
        auto& list = caps.isButton ? out_.buttons_ : out_.values_;
        list[static_cast<std::size_t>(caps.reportType)].push_back(caps);
        ++capsCount_;
    }

    // Variable fields are handed out to the usages in order; a range takes one field per usage.
    // For values the last usage covers the fields left over (a value array); left-over button
    // bits have no usage and make no control.
    void VariableCaps(const Caps& base, const std::vector<Usages>& usages) {
        uint32_t field = 0;
        // Without usages no control is made, although DataField has already reserved the bits.
        // Usages left when the fields run out are ignored.
        for (std::size_t i = 0; i < usages.size() && field < base.reportCount; ++i) {
            const Usages& u = usages[i];
            const uint32_t left = base.reportCount - field;
            // Counted in 32 bits because a range from 0 to 0xFFFF has 65536 usages.
            uint32_t n = std::min<uint32_t>(uint32_t{u.max} - u.min + 1, left);
            const bool last = i + 1 == usages.size();
            Caps caps = base;
            caps.bitPosition = base.bitPosition + field * base.bitSize;
            // Take usages 0x30 to 0x32 over five value fields: n is 3 and left is 5, so 0x30 and
            // 0x31 get one field each and 0x32 gets the remaining three, starting two fields
            // further on.
            if (last && !base.isButton && n < left) {
                // The range's last usage becomes a value array over the remaining fields.
                if (n > 1) {
                    caps.reportCount = static_cast<uint16_t>(n - 1);
                    Add(caps, u, n - 1, u.isRange);
                    caps.bitPosition += (n - 1) * base.bitSize;
                }
                caps.reportCount = static_cast<uint16_t>(left - (n - 1));
                Add(caps, {u.page, static_cast<uint16_t>(u.min + n - 1), 0, false}, 1, false);
                return;
            }
            caps.reportCount = static_cast<uint16_t>(n);
            Add(caps, u, n, u.isRange);
            field += n;
        }
    }

    // Array slots hold selectors: logicalMin selects the first usage, logicalMin + 1 the next,
    // and so on across the usage entries, up to the largest selector the field can hold.
    void ArrayCaps(const Caps& base, const std::vector<Usages>& usages) {
        // The largest value a slot can store: 8 bits hold up to 255, or 127 when a negative
        // minimum makes the field signed. The 64-bit shift leaves room for 32-bit slots.
        const int64_t storable = base.logicalMin < 0 ? (int64_t{1} << (base.bitSize - 1)) - 1
                                                     : (int64_t{1} << base.bitSize) - 1;
        const int64_t lastSelector = std::min<int64_t>(base.logicalMax, storable);
        int64_t selector = base.logicalMin;
        for (const Usages& u : usages) {
            if (selector > lastSelector) {
                return;
            }
            // With selectors 1 to 5, usages 0x10 to 0x12 take 1 to 3, and a following range 0x20
            // to 0x2F is cut to the two selectors left: 4 for 0x20 and 5 for 0x21.
            const int64_t n =
                std::min<int64_t>(int64_t{u.max} - u.min + 1, lastSelector - selector + 1);
            Caps caps = base;
            caps.arraySelectorMin = static_cast<int32_t>(selector);
            Add(caps, u, static_cast<uint32_t>(n), u.isRange);
            selector += n;
        }
    }

    ReportDescriptor& out_;
    Globals g_;
    std::vector<Globals> stack_;
    std::vector<UsageEntry> entries_;
    // Half of a usage range waits here for the other half; one still alone at the main item is
    // dropped.
    std::optional<LocalUsage> pendingMin_;
    std::optional<LocalUsage> pendingMax_;
    bool delimiterOpen_ = false;
    std::size_t entriesAtDelimiter_ = 0;
    std::size_t collectionDepth_ = 0;
    // Constant fields set this too. It is checked at the end of Run because a report ID may first
    // appear after the field.
    bool fieldWithoutId_ = false;
    std::size_t capsCount_ = 0;
};

// Index has to wait until Run has added the last control, since it works on the finished lists. On
// failure the partly filled result is discarded.
std::optional<ReportDescriptor> ReportDescriptor::Parse(std::span<const uint8_t> descriptor) {
    ReportDescriptor result;
    if (!DescriptorParser(result).Run(descriptor)) {
        return std::nullopt;
    }
    result.Index();
    return result;
}

// Besides the lookup indexes, this groups the controls that share one array field. ArrayCaps adds
// one control per usage entry, next to each other and at the same bit position; two of them at
// places 4 and 5 both get a run that starts at 4 with length 2. Any other button control gets a
// run of its own with length 1.
void ReportDescriptor::Index() {
    for (std::size_t t = 0; t < buttons_.size(); ++t) {
        longestBits_[t] = *std::max_element(reportBits_[t].begin(), reportBits_[t].end());
        buttonIndex_[t].Build(buttons_[t]);
        valueIndex_[t].Build(values_[t]);
        const auto& list = buttons_[t];
        auto& runs = fieldRuns_[t];
        runs.assign(list.size(), FieldRun{});
        for (std::size_t i = 0; i < list.size();) {
            std::size_t end = i + 1;
            while (list[i].IsArray() && end < list.size() && list[end].IsArray() &&
                   list[end].reportId == list[i].reportId &&
                   list[end].bitPosition == list[i].bitPosition) {
                ++end;
            }
            for (std::size_t k = i; k < end; ++k) {
                runs[k] = {static_cast<uint16_t>(i), static_cast<uint16_t>(end - i)};
            }
            i = end;
        }
    }
}

// The added byte is the report ID at the start of the buffer, counted even when the descriptor
// declares no IDs. Twelve data bits give 1 + 19 / 8 = 3 bytes. A type without data bits gives 0
// and not 1.
std::size_t ReportDescriptor::ReportLength(ReportType type) const {
    const auto t = static_cast<std::size_t>(type);
    if (t >= reportBits_.size()) {
        return 0;
    }
    const uint32_t longest = longestBits_[t];
    return longest == 0 ? 0 : 1 + (std::size_t{longest} + 7) / 8;
}

// Rounds in the same way for a single report; an ID that has no data bits for this type gives 0.
std::size_t ReportDescriptor::ReportLength(ReportType type, uint8_t reportId) const {
    const auto t = static_cast<std::size_t>(type);
    if (t >= reportBits_.size() || reportBits_[t][reportId] == 0) {
        return 0;
    }
    return 1 + (std::size_t{reportBits_[t][reportId]} + 7) / 8;
}

// The span views the descriptor's own list, so it must not be used after the descriptor is gone. A
// type outside the enumeration gives an empty span.
std::span<const ButtonCaps> ReportDescriptor::ButtonCapabilities(ReportType type) const {
    const auto t = static_cast<std::size_t>(type);
    return t < buttons_.size() ? std::span<const ButtonCaps>(buttons_[t])
                               : std::span<const ButtonCaps>();
}

std::span<const ValueCaps> ReportDescriptor::ValueCapabilities(ReportType type) const {
    const auto t = static_cast<std::size_t>(type);
    return t < values_.size() ? std::span<const ValueCaps>(values_[t])
                              : std::span<const ValueCaps>();
}

} // namespace tlx27n::hid
