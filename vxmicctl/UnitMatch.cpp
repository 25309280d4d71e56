// SPDX-License-Identifier: MIT
#include "UnitMatch.h"

#include <array>
#include <cctype>

namespace vxmicctl {
namespace {

bool SameHexId(std::string_view value, std::string_view id) {
    // A bare "0x" is kept whole, since nothing would follow the prefix.
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X'))
        value.remove_prefix(2);
    if (value.size() != id.size())
        return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Only value is lowered, so id must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(value[i])) != id[i])
            return false;
    }
    return true;
}

} // namespace

bool IsUnitAudioDevice(std::string_view vendorId, std::string_view productId) {
    static constexpr std::array<std::string_view, 3> kAudioProducts{"4014", "4015", "4016"};
    if (!SameHexId(vendorId, "2a5c"))
        return false;
    for (std::string_view product : kAudioProducts) {
        if (SameHexId(productId, product))
            return true;
    }
    return false;
}

} // namespace vxmicctl
