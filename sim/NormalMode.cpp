// SPDX-License-Identifier: MIT
// The report format of device types 1 to 3: identify, set and get requests, replies and
// notifications.
#include "sim/UnitMode.h"
#include "sim/UnitModel.h"

namespace tlx27n::sim {
namespace {

constexpr uint8_t kSet = 2, kGet = 3, kReply = 4, kNotification = 5, kIdentify = 0x12;
constexpr std::size_t kHeader = 4; // kind, length, sequence number, command

// A set or get request whose length byte covers its header and fits the report.
bool WellFormed(std::span<const uint8_t> r) {
    return r.size() >= kHeader && r[1] >= kHeader && r[1] <= r.size();
}

class NormalMode final : public UnitMode {
public:
    explicit NormalMode(ModeHost& host) : host_(host) {}

    RequestInfo Describe(std::span<const uint8_t> r) const override {
        if (r.empty()) {
            return {};
        }
        if (r[0] == kIdentify) {
            return {kIdentify, std::nullopt, true, false, true};
        }
        if ((r[0] == kSet || r[0] == kGet) && WellFormed(r)) {
            const bool answered = r[0] == kGet || host_.Options().replyToSets;
            return {r[0], r[3], answered, true, false};
        }
        return {r[0], std::nullopt, false, false, false};
    }

    void OnRequest(const Request& request) override {
        const auto& r = request.report;
        if (!r.empty() && r[0] == kIdentify) {
            Identify(request);
        } else if (!r.empty() && (r[0] == kSet || r[0] == kGet) && WellFormed(r)) {
            const auto params = std::span(r).subspan(kHeader, r[1] - kHeader);
            if (r[0] == kSet) {
                Set(request, r[3], params);
            } else {
                Get(request, r[3], params);
            }
        }
        // Any other report is not a request of this format: the unit ignores it.
    }

    void Notify(const Notice& n) override {
        host_.Send({kNotification, 9, notifications_++, n.type, n.value[0], n.value[1], n.value[2],
                    n.value[3], n.value[4]});
    }

private:
    // Identify reply: the model tag in bytes 1 to 4, the firmware version in bytes 6 to 10.
    void Identify(const Request& request) {
        std::string tag = host_.State().modelTag;
        if (request.fault && request.fault->kind == FaultKind::WrongModel) {
            tag = request.fault->tag.empty() ? "X27N" : request.fault->tag;
        }
        tag.resize(4, ' ');
        std::vector<uint8_t> reply(11, 0);
        reply[0] = kIdentify;
        std::copy(tag.begin(), tag.end(), reply.begin() + 1);
        const std::string& version = host_.State().version;
        std::copy(version.begin(), version.begin() + 5, reply.begin() + 6);
        host_.Reply(request, std::move(reply));
    }

    void Set(const Request& request, uint8_t command, std::span<const uint8_t> params) {
        const auto effects = model::ApplySet(host_.State(), command, params);
        if (request.info.expectsReply) {
            host_.Reply(request, Reply(request, 0, {}));
        }
        Carry(effects);
    }

    void Get(const Request& request, uint8_t command, std::span<const uint8_t> params) {
        if (command == model::kResetCommand) {
            // The reset takes its time; the unit answers when it is done, then restarts if
            // it has to.
            const uint8_t value = params.empty() ? 0 : params[0];
            host_.After(host_.Options().resetDuration, [this, request, value] {
                const auto effects = model::Reset(host_.State(), value);
                host_.Reply(request, Reply(request, 0, {}));
                Carry(effects);
            });
            return;
        }
        const auto answer = model::Query(host_.State(), command, params);
        host_.Reply(request, Reply(request, answer.status, answer.data));
    }

    // Reply: 4, length (5 plus the data), the request's number with bit 7 set, the command,
    // the status, the data. Sequence and status faults are applied here.
    static std::vector<uint8_t> Reply(const Request& request, uint8_t status,
                                      std::span<const uint8_t> data) {
        const auto& r = request.report;
        std::vector<uint8_t> reply{kReply, static_cast<uint8_t>(5 + data.size()),
                                   static_cast<uint8_t>(r[2] | 0x80), r[3], status};
        reply.insert(reply.end(), data.begin(), data.end());
        if (request.fault && request.fault->kind == FaultKind::WrongSequence) {
            const int v = request.fault->value;
            reply[2] = static_cast<uint8_t>(v >= 0 ? v : ((r[2] + 1) | 0x80));
        }
        if (request.fault && request.fault->kind == FaultKind::BadStatus) {
            reply[4] = static_cast<uint8_t>(request.fault->value >= 0 ? request.fault->value : 1);
        }
        return reply;
    }

    void Carry(const model::Effects& effects) {
        for (const auto& n : effects.notices) {
            Notify(n);
        }
        if (effects.restartAs) {
            host_.Restart(*effects.restartAs, host_.Options().restartDelay);
        }
    }

    ModeHost& host_;
    uint8_t notifications_ = 0;
};

} // namespace

std::unique_ptr<UnitMode> MakeNormalMode(ModeHost& host) {
    return std::make_unique<NormalMode>(host);
}

} // namespace tlx27n::sim
