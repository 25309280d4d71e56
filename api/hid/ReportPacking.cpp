// SPDX-License-Identifier: MIT
// Report packing: values and buttons in and out of report buffers, bit-exact and little-endian.
#include "hid/ReportDescriptor.h"

#include <algorithm>
#include <vector>

namespace tlx27n::hid {

namespace {

// Report data starts after the report ID byte.
constexpr std::size_t kDataBit = 8;

// A width of 32 is handled apart because shifting a 32-bit number by 32 is undefined. 5 bits give
// 0x1F.
uint32_t Mask(unsigned bits) {
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

// Reads `bits` (1..32) bits starting at bit `pos` (bit 0 = least significant bit of byte 0).
uint32_t ReadBits(std::span<const uint8_t> buffer, std::size_t pos, unsigned bits) {
    const std::size_t first = pos / 8;
    const auto shift = static_cast<unsigned>(pos % 8);
    // Number of bytes the field touches, so a field that ends with the report never causes a read
    // past it. For pos 13 and 10 bits, shift is 5 and count is 2. The worst case, shift 7 with 32
    // bits, spans 5 bytes, which is why the accumulator has 64 bits.
    const std::size_t count = (shift + bits + 7) / 8;
    uint64_t acc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        acc |= uint64_t{buffer[first + i]} << (8 * i);
    }
    return static_cast<uint32_t>(acc >> shift) & Mask(bits);
}

// Replaces the field's bits and keeps its neighbours in the shared first and last bytes. Bits of
// `value` above the field width are masked off, so a sign-extended negative number can be passed
// as it is. Writing 0xAB as 8 bits at pos 4 puts 0xB in the high half of byte 0 and 0xA in the low
// half of byte 1.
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
    // Source and destination may start at different bit offsets, since each chunk is read and
    // written by its own position. The last chunk may be shorter: 20 bits go as 8, 8 and 4, and
    // the destination bits after them stay as they were.
    for (std::size_t done = 0; done < bits; done += 8) {
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(8, bits - done));
        WriteBits(dst, to + done, chunk, ReadBits(src, from + done, chunk));
    }
}

// Needs `bits` of at least 1 and `raw` without bits above that width. Flipping the sign bit and
// subtracting it again extends it: for 8 bits, 0xF0 becomes 0x70, minus 0x80 is 0xFFFFFFF0, that
// is -16, while 0x10 comes back as 16.
int64_t SignExtend(uint32_t raw, unsigned bits) {
    if (bits >= 32) {
        return static_cast<int32_t>(raw);
    }
    const uint32_t sign = 1u << (bits - 1);
    return int64_t{static_cast<int32_t>((raw ^ sign) - sign)};
}

// The field value as the control reads it: signed when its logical range reaches below 0.
int64_t FieldValue(const Caps& c, uint32_t raw) {
    // The 64-bit result keeps an unsigned 32-bit reading above the int32_t maximum positive, so it
    // compares correctly with limits and selectors.
    return c.logicalMin < 0 ? SignExtend(raw, c.bitSize) : int64_t{raw};
}

// Fields of a control lie back to back, and bitPosition counts from the start of the report data,
// not of the buffer. With bitPosition 12 and bitSize 4, field 2 starts at 8 + 12 + 8 = bit 28,
// which is bit 4 of byte 3.
std::size_t FieldBit(const Caps& c, uint32_t field) {
    return kDataBit + c.bitPosition + std::size_t{field} * c.bitSize;
}

// A field's raw value scaled into the control's physical range (see GetScaledUsageValue).
HidStatus Scale(const Caps& c, uint32_t raw, int32_t& value) {
    // The limits are held in 64 bits so that the differences below cannot overflow when a range
    // spans the whole of int32_t.
    const int64_t logMin = c.logicalMin;
    const int64_t logMax = c.logicalMax;
    // Two zero limits count as undeclared. The logical range then stands in for the physical one,
    // and the scaled result is the field value itself.
    const bool physicalDeclared = c.physicalMin != 0 || c.physicalMax != 0;
    const int64_t phyMin = physicalDeclared ? c.physicalMin : logMin;
    const int64_t phyMax = physicalDeclared ? c.physicalMax : logMax;
    // Besides reporting unusable ranges, this keeps the divisor `d` above zero and `b` positive
    // before both are turned into unsigned numbers.
    if (logMin >= logMax || phyMin >= phyMax) {
        return HidStatus::BadLogPhyValues;
    }
    const int64_t v = FieldValue(c, raw);
    if (v < logMin || v > logMax) {
        return c.HasNull() ? HidStatus::NullValue : HidStatus::ValueOutOfRange;
    }
    // phyMin + a * b / d with a <= d, computed exactly in 64 bits: a * b / d = a * (b / d) +
    // a * (b % d) / d, and a * (b % d) < d * d < 2^64.
    const auto a = static_cast<uint64_t>(v - logMin);
    const auto b = static_cast<uint64_t>(phyMax - phyMin);
    const auto d = static_cast<uint64_t>(logMax - logMin);
    // Rounds down towards physicalMin. With logical 0..255, physical 0..1000 and raw 128: b / d is
    // 3 and b % d is 235, so the offset is 384 + 30080 / 255 = 384 + 117 = 501. As a <= d, the
    // offset never exceeds b and the result stays inside the physical range.
    const uint64_t offset = a * (b / d) + a * (b % d) / d;
    value = static_cast<int32_t>(phyMin + static_cast<int64_t>(offset));
    return HidStatus::Success;
}

// The type's numeric value indexes the per-type arrays, so callers here test it before the first
// such access.
bool ValidType(ReportType type) {
    return type == ReportType::Input || type == ReportType::Output || type == ReportType::Feature;
}

// The control of a list with the usage, preferring the report whose ID is in byte 0.
int Find(const UsageIndex& index, uint16_t page, uint16_t usage, uint8_t reportId, bool forSet,
         HidStatus& status) {
    // The wildcard applies to Set calls alone. On a Get, byte 0 = 0 is taken literally and matches
    // just controls whose report ID is 0.
    const uint16_t report = forSet && reportId == 0 ? UsageIndex::kAnyReport : uint16_t{reportId};
    const int found = index.First(page, usage, report);
    // The second lookup, over all reports, runs only after a search in one particular report has
    // failed. It tells a usage that lives in another report from one that does not exist.
    status = found != UsageIndex::kNone ? HidStatus::Success
             : report != UsageIndex::kAnyReport &&
                     index.First(page, usage, UsageIndex::kAnyReport) != UsageIndex::kNone
                 ? HidStatus::IncompatibleReportId
                 : HidStatus::UsageNotFound;
    return found;
}

// The usage an array slot selects through control `c`, 0 when none.
uint16_t SelectedUsage(const Caps& c, int64_t selector) {
    // With arraySelectorMin 1 and usages 4 to 10, selector 3 gives k = 2 and usage 6. Selectors 0
    // (k = -1) and 8 (k = 7, above 6) give 0. Usage 0 itself cannot be told from "none", and
    // callers treat it as none.
    const int64_t k = selector - c.arraySelectorMin;
    return k >= 0 && k <= c.usageMax - c.usageMin ? static_cast<uint16_t>(c.usageMin + k) : 0;
}

// The usages a page's buttons report, in the order they are found, each once. Small lists are
// searched; from kSearched usages on, a bitmap of all 65536 usages tells the repeated ones.
class UsageSet {
public:
    void Add(uint16_t usage) {
        if (usage == 0) {
            return;
        }
        // An empty bitmap doubles as the sign that the set is still in its searching stage.
        if (m_seen.empty()) {
            if (std::find(m_found.begin(), m_found.end(), usage) != m_found.end()) {
                return;
            }
            m_found.push_back(usage);
            // The switch happens once, when the 32nd distinct usage has been stored. All usages
            // found so far must be marked at this point, or a repeat of one of them would look
            // fresh and be listed twice.
            if (m_found.size() == kSearched) {
                m_seen.assign(65536 / 64, 0);
                for (const uint16_t u : m_found) {
                    Mark(u);
                }
            }
            return;
        }
        if (Mark(usage)) {
            m_found.push_back(usage);
        }
    }
    const std::vector<uint16_t>& Found() const { return m_found; }

private:
    static constexpr std::size_t kSearched = 32;
    // Marks a usage; false when it was marked already.
    bool Mark(uint16_t usage) {
        // One bit per usage in 64-bit words: usage 130 is bit 2 of word 2.
        uint64_t& word = m_seen[usage / 64];
        const uint64_t bit = uint64_t{1} << (usage % 64);
        const bool fresh = (word & bit) == 0;
        word |= bit;
        return fresh;
    }
    std::vector<uint16_t> m_found;
    std::vector<uint64_t> m_seen;
};

// The buttons of a variable field that are on, in bit order; zero bytes are passed over whole.
void VariableButtons(const Caps& c, std::span<const uint8_t> report, UsageSet& found) {
    const std::size_t start = FieldBit(c, 0);
    const std::size_t end = start + c.reportCount;
    for (std::size_t bit = start; bit < end;) {
        // A byte may be skipped only when the position is byte-aligned and at least eight of the
        // control's bits remain, so that the whole byte belongs to this control. For bits 13 to
        // 32, bits 13 to 15 and bit 32 are tested singly, while bytes 2 and 3 can be skipped.
        if (bit % 8 == 0 && end - bit >= 8 && report[bit / 8] == 0) {
            bit += 8;
            continue;
        }
        if (((unsigned{report[bit / 8]} >> (bit % 8)) & 1U) != 0) {
            found.Add(static_cast<uint16_t>(c.usageMin + (bit - start)));
        }
        ++bit;
    }
}

// The usages that the slots of one array field select through the given controls of that
// field (their selectors rising), control by control and slot by slot within each, as if each
// control's slots were read in turn; every slot is read once.
void ArrayButtons(const std::vector<Caps>& buttons, std::span<const UsageIndex::PageEntry> run,
                  std::span<const uint8_t> report, UsageSet& found) {
    // The controls in `run` share the same slots, so the first one supplies position, width, count
    // and signedness for all. `run` must not be empty.
    const Caps& field = buttons[run[0].control];
    std::vector<std::pair<std::size_t, uint16_t>> selected; // (position in run, usage)
    for (uint32_t slot = 0; slot < field.reportCount; ++slot) {
        const int64_t selector =
            FieldValue(field, ReadBits(report, FieldBit(field, slot), field.bitSize));
        // Finds the first control whose lowest selector lies above this one; the control before it
        // is the sole candidate. With lowest selectors 0 and 10, selector 12 leads to the second
        // control. A result at the beginning means the selector lies below them all and the slot
        // selects nothing.
        auto it = std::upper_bound(run.begin(), run.end(), selector,
                                   [&](int64_t s, const UsageIndex::PageEntry& e) {
                                       return s < buttons[e.control].arraySelectorMin;
                                   });
        if (it == run.begin()) {
            continue;
        }
        --it;
        // The search looked at lower bounds only, so the upper bound is tested here. A selector in
        // a gap between two controls, or past the last one, yields 0.
        if (const uint16_t usage = SelectedUsage(buttons[it->control], selector); usage != 0) {
            selected.emplace_back(static_cast<std::size_t>(it - run.begin()), usage);
        }
    }
    // The sort has to be stable to keep slot order within a control. If three slots select through
    // controls 1, 0 and 1, the usage of control 0 comes first, then the other two in slot order.
    std::stable_sort(selected.begin(), selected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, usage] : selected) {
        found.Add(usage);
    }
}

} // namespace

HidStatus ReportDescriptor::Locate(bool button, ReportType type, uint16_t usagePage, uint16_t usage,
                                   bool forSet, std::span<const uint8_t> report,
                                   const Caps*& caps) const {
    // The order of these checks matters: the type is tested before it indexes the lookups, and an
    // empty buffer is refused before byte 0 is read.
    if (!ValidType(type)) {
        return HidStatus::InvalidReportType;
    }
    if (report.empty()) {
        return HidStatus::InvalidReportLength;
    }
    const auto t = static_cast<std::size_t>(type);
    HidStatus status;
    const int found =
        Find((button ? buttonIndex_ : valueIndex_)[t], usagePage, usage, report[0], forSet, status);
    // On success `caps` points into this descriptor's own list, so it must not outlive the
    // descriptor. It is null when the lookup fails.
    caps = found == UsageIndex::kNone
               ? nullptr
               : &(button ? buttons_ : values_)[t][static_cast<std::size_t>(found)];
    // The callers' bit reads and writes rely on this check and do not test bounds again. The
    // length needed is that of the located control's report, not of the longest one.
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
    // A single usage with several fields is a value array. In a usage range each usage has a field
    // of its own, so its usages are handled as single values.
    const bool isArray = !caps->isRange && caps->reportCount > 1;
    if (isArray != array) {
        return isArray ? HidStatus::IsValueArray : HidStatus::NotValueArray;
    }
    // In a range starting at usage 0x30, usage 0x32 is field 2.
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
    // Accepts negative numbers passed as 32-bit patterns. For 8 bits, 0xFFFFFFFF is -1 and matches
    // the extension of 0xFF, while 0xFFFFFF00 is -256 and does not match 0. Only the width is
    // tested, not the logical range, so a null state can be written too.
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
    int32_t scaled = 0;
    HidStatus scaledStatus = HidStatus::Success;
    // The scaled reading is thrown away, so a control with unusable ranges or a null value still
    // delivers its raw value.
    return GetUsageValues(type, usagePage, usage, value, scaled, scaledStatus, report);
}

HidStatus ReportDescriptor::GetScaledUsageValue(ReportType type, uint16_t usagePage, uint16_t usage,
                                                int32_t& value,
                                                std::span<const uint8_t> report) const {
    uint32_t raw = 0;
    HidStatus scaledStatus = HidStatus::Success;
    const HidStatus status =
        GetUsageValues(type, usagePage, usage, raw, value, scaledStatus, report);
    // A failed lookup takes precedence over the scaling status. `value` was handed on as the
    // scaled output, which Scale writes just on success.
    return status == HidStatus::Success ? scaledStatus : status;
}

HidStatus ReportDescriptor::GetUsageValues(ReportType type, uint16_t usagePage, uint16_t usage,
                                           uint32_t& raw, int32_t& scaled, HidStatus& scaledStatus,
                                           std::span<const uint8_t> report) const {
    const Caps* c = nullptr;
    uint32_t field = 0;
    const HidStatus status = LocateValue(type, usagePage, usage, false, false, report, c, field);
    if (status != HidStatus::Success) {
        // A failed lookup is reported through both statuses, and neither reading is written. After
        // a good lookup `raw` is stored even if scaling then fails.
        scaledStatus = status;
        return status;
    }
    raw = ReadBits(report, FieldBit(*c, field), c->bitSize);
    scaledStatus = Scale(*c, raw, scaled);
    return status;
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
    // Whole bytes must cover all the bits: three 12-bit fields make 36 bits, so 5 bytes are enough
    // and 4 are not.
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
    // Clears the padding bits of the last used byte and any bytes after it, which CopyBits would
    // leave alone. This comes after the checks so that a failing call does not touch the caller's
    // buffer.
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
        // The lookup reads byte 0 of the working copy. Once one usage has set a nonzero report ID
        // there, the following usages must belong to that same report or they fail with
        // IncompatibleReportId.
        const HidStatus status = Locate(true, type, usagePage, usage, true, work, c);
        if (status != HidStatus::Success) {
            return status;
        }
        if (!c->IsArray()) {
            WriteBits(work, FieldBit(*c, uint32_t{usage} - c->usageMin), 1, 1);
        } else {
            // The inverse of SelectedUsage: with arraySelectorMin 1 and usageMin 4, usage 6 is
            // stored as selector 3.
            const int64_t selector = c->arraySelectorMin + (usage - c->usageMin);
            std::optional<uint32_t> freeSlot;
            bool present = false;
            // The scan goes on after a free slot has been found, because the usage may already sit
            // in a later slot and must not be entered twice.
            for (uint32_t slot = 0; slot < c->reportCount && !present; ++slot) {
                const int64_t held = FieldValue(*c, ReadBits(work, FieldBit(*c, slot), c->bitSize));
                present = held == selector;
                // A slot is free unless it selects a usage through any control of its field.
                if (!freeSlot && FieldControl(type, *c, held) == nullptr) {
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
    const auto t = static_cast<std::size_t>(type);
    const auto& buttons = buttons_[t];
    const auto onPage = buttonIndex_[t].OnPage(usagePage);
    bool matched = false;
    UsageSet found;
    // The index moves by one entry for a variable control or a control of another report, and by a
    // whole group for an array field.
    for (std::size_t e = 0; e < onPage.size();) {
        const Caps& c = buttons[onPage[e].control];
        if (c.reportId != report[0]) {
            ++e;
            continue;
        }
        // One length check is enough, since the controls that get this far all have the report ID
        // in byte 0 and so share one report.
        if (!matched && report.size() < ReportLength(type, c.reportId)) {
            return HidStatus::InvalidReportLength;
        }
        matched = true;
        if (!c.IsArray()) {
            VariableButtons(c, report, found);
            ++e;
            continue;
        }
        // The controls of one array field follow one another on the page too.
        const uint16_t field = fieldRuns_[t][onPage[e].control].first;
        // Controls with the same first member belong to the same array field. They are gathered
        // and passed on together so that the field's slots are decoded in a single pass.
        std::size_t end = e + 1;
        while (end < onPage.size() && fieldRuns_[t][onPage[end].control].first == field) {
            ++end;
        }
        ArrayButtons(buttons, onPage.subspan(e, end - e), report, found);
        e = end;
    }
    // A control in the right report counts as a match even when none of its buttons is on; the
    // call then succeeds with length 0. Without a match, the status tells an unknown page from one
    // that has buttons in other reports only.
    if (!matched) {
        return onPage.empty() ? HidStatus::UsageNotFound : HidStatus::IncompatibleReportId;
    }
    const std::vector<uint16_t>& usages = found.Found();
    // Set before the room is tested, so that a caller with too short a list learns the length it
    // needs.
    length = usages.size();
    if (usages.size() > list.size()) {
        std::copy_n(usages.begin(), list.size(), list.begin());
        return HidStatus::BufferTooSmall;
    }
    std::copy(usages.begin(), usages.end(), list.begin());
    return HidStatus::Success;
}

// `member` must be a reference into the button list of this type, because its index is taken from
// its address. A copy of the control would give a meaningless index.
const Caps* ReportDescriptor::FieldControl(ReportType type, const Caps& member,
                                           int64_t selector) const {
    const auto t = static_cast<std::size_t>(type);
    const auto& list = buttons_[t];
    const FieldRun run = fieldRuns_[t][static_cast<std::size_t>(&member - list.data())];
    const auto begin = list.begin() + run.first;
    // The search is confined to the controls of this one field, whose selectors rise. Selectors of
    // other fields in the list are unrelated and would break the order the search depends on.
    auto it = std::upper_bound(begin, begin + run.count, selector,
                               [](int64_t s, const Caps& c) { return s < c.arraySelectorMin; });
    if (it == begin) {
        return nullptr;
    }
    --it;
    // Null also covers a selector in a gap, one past the last control, and one that maps to usage
    // 0. SetUsages relies on this to treat such slots as free.
    return SelectedUsage(*it, selector) != 0 ? &*it : nullptr;
}

} // namespace tlx27n::hid
