#include "StringTable.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace res {

namespace {

#define S(id, text)                                                                                \
    StringEntry {                                                                                  \
        id, QT_TRANSLATE_NOOP("TLX27N", text)                                                      \
    }

// Kept sorted by id: FindString searches it by halving.
constexpr std::array kStrings{
    S(30005, "Open"),
    S(30025, "Controller is already running."),
    S(30046, "Cannot detect TLX-27N."),
    S(30047, "Cannot detect Skype."),
    S(30048, "Cannot access Skype."),
    S(30049, "Ready to access Skype."),
    S(57344, "TLX-27N Controller"),
};

#undef S

static_assert(std::is_sorted(kStrings.begin(), kStrings.end(),
                             [](const StringEntry& a, const StringEntry& b) {
                                 return a.id < b.id;
                             }),
              "the string table must be sorted by id");

constexpr std::array kLicence{
    QT_TRANSLATE_NOOP("TLX27N", "TLX-27N firmware licence agreement"),
};

} // namespace

std::span<const StringEntry> StringEntries() {
    return kStrings;
}

const char* FindString(unsigned id) {
    const auto it = std::lower_bound(kStrings.begin(), kStrings.end(), id,
                                     [](const StringEntry& e, unsigned key) { return e.id < key; });
    return it != kStrings.end() && it->id == id ? it->text : nullptr;
}

std::span<const char* const> LicenceParagraphs() {
    return kLicence;
}

} // namespace res
