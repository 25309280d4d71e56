// Built only while sim/firmware/ provides no firmware-update mode: the unit then enumerates
// as product 0x4017 and leaves every report unanswered.
#include "sim/UnitMode.h"

namespace tlx27n::sim {
namespace {

class SilentMode final : public UnitMode {
public:
    RequestInfo Describe(std::span<const uint8_t> report) const override {
        return {report.empty() ? uint8_t{0} : report[0], std::nullopt, false, false, false};
    }
    void OnRequest(const Request&) override {}
    void Notify(const Notice&) override {}
};

} // namespace

std::unique_ptr<UnitMode> MakeFirmwareUpdateMode(ModeHost&) {
    return std::make_unique<SilentMode>();
}

} // namespace tlx27n::sim
