// SPDX-License-Identifier: MIT
#include "sim/UnitCore.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tlx27n::sim {
namespace {

constexpr std::size_t kLogLimit = 4096; // per log; the oldest entries go first

// Pacing models a USB full-speed interrupt endpoint: time runs in 1 ms frames (the whole
// milliseconds of the steady clock, a clock of its own that does not wait for reports) and each
// direction carries at most one report per frame. A report in a frame lets the next one of its
// direction go at the start of the following frame, however late in its frame it came.
constexpr auto kFrame = std::chrono::milliseconds(1);

Clock::time_point NextFrame(Clock::time_point t) {
    return std::chrono::floor<std::chrono::milliseconds>(t) + kFrame;
}

template <class Log, class Entry> void Append(Log& log, Entry entry) {
    if (log.size() >= kLogLimit) {
        log.pop_front();
    }
    log.push_back(std::move(entry));
}

// What a unit forgets when it loses power; its settings survive.
void PowerOff(UnitState& s) {
    s.micMuted = s.speakerMuted = s.touchMuted = s.offHook = s.skypeMode = false;
    s.skypeIndicator = 0;
    s.audioIn = s.audioOut = 0;
    s.gesture = {};
    s.lastEvent = {};
}

} // namespace

UnitCore::UnitCore(EventLoop& loop, std::filesystem::path root, SimOptions options)
    : loop_(loop), root_(std::move(root)), options_(std::move(options)), layout_(options_.format),
      number_(options_.hidrawNumber) {
    model::CheckModelTag(options_.modelTag);
    state_.productId = options_.productId;
    state_.modelTag = options_.modelTag;
    state_.version = model::NormalizeVersion(options_.version);
}

UnitCore::~UnitCore() {
    Unplug();
    for (const auto& [id, c] : connections_) {
        loop_.Unwatch(c.fd);
        close(c.fd);
    }
    for (const auto& extra : extras_) {
        loop_.Unwatch(extra->ListenFd());
    }
    extras_.clear();
    for (const int number : unreadableExtras_) {
        HidrawEntry::Remove(root_, number);
    }
}

void UnitCore::Start() {
    for (const auto& extra : options_.extraEntries) {
        if (extra.unreadable) {
            HidrawEntry::MakeUnreadable(root_, extra.number);
            unreadableExtras_.push_back(extra.number);
            continue;
        }
        const std::vector<uint8_t> descriptor = ReportLayout({}).Descriptor();
        extras_.push_back(std::make_unique<HidrawEntry>(
            root_, HidrawEntry::Identity{extra.number, extra.vendorId, extra.productId},
            descriptor));
        const int fd = extras_.back()->ListenFd();
        loop_.Watch(fd, [this, fd](short) { Accept(fd, true); });
    }
    if (options_.plugged) {
        Plug();
    }
}

void UnitCore::Plug() {
    if (entry_) {
        return;
    }
    ++epoch_;
    comingBackAs_.reset();
    if (everPlugged_ && options_.renumberOnReplug) {
        ++number_;
    }
    try {
        entry_ = std::make_unique<HidrawEntry>(
            root_, HidrawEntry::Identity{number_, kVendorId, state_.productId},
            layout_.Descriptor());
    } catch (const std::exception& e) {
        lastError_ = e.what();
        throw;
    }
    lastError_.clear();
    everPlugged_ = true;
    mode_ = state_.productId == kProductFirmwareUpdate ? MakeFirmwareUpdateMode(*this)
                                                       : MakeNormalMode(*this);
    const int fd = entry_->ListenFd();
    loop_.Watch(fd, [this, fd](short) { Accept(fd, false); });
}

void UnitCore::TryPlug() {
    try {
        Plug();
    } catch (const std::exception&) {
        // lastError_ tells why; the unit stays away until it is plugged in again.
    }
}

void UnitCore::Unplug() {
    ++epoch_;
    comingBackAs_.reset();
    loop_.Cancel(drainTimer_);
    drainTimer_ = 0;
    outQueue_.clear();
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (it->second.foreign) {
            ++it;
            continue;
        }
        loop_.Unwatch(it->second.fd);
        close(it->second.fd); // the client reads end-of-file
        it = connections_.erase(it);
    }
    if (entry_) {
        loop_.Unwatch(entry_->ListenFd());
        entry_.reset();
        PowerOff(state_);
    }
}

void UnitCore::RestartAs(uint16_t productId, std::chrono::milliseconds delay) {
    if (productId == kProductFirmwareUpdate && state_.productId != kProductFirmwareUpdate) {
        state_.firmware.returnProductId = state_.productId; // where the update comes back to
    }
    Unplug();
    comingBackAs_ = productId;
    loop_.After(delay, [this, productId, epoch = epoch_] {
        if (epoch == epoch_) {
            state_.productId = productId;
            TryPlug();
        }
    });
}

void UnitCore::Restart(uint16_t productId, std::chrono::milliseconds delay) {
    RestartAs(productId, delay);
}

void UnitCore::After(std::chrono::milliseconds delay, std::function<void()> task) {
    loop_.After(delay, [this, task = std::move(task), epoch = epoch_] {
        if (epoch == epoch_) {
            task();
        }
    });
}

void UnitCore::Carry(const model::Effects& effects) {
    if (entry_ && mode_) {
        for (const auto& notice : effects.notices) {
            mode_->Notify(notice);
        }
    }
    if (effects.restartAs) {
        RestartAs(*effects.restartAs, options_.restartDelay);
    }
}

void UnitCore::Accept(int listenFd, bool foreign) {
    for (;;) {
        const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return; // EAGAIN: no more waiting connections
        }
        const int id = nextConnection_++;
        connections_[id] = Connection{fd, foreign};
        loop_.Watch(fd, [this, id](short events) { Readable(id, events); });
        loop_.Enable(fd, !(readsPaused_ && !foreign));
    }
}

void UnitCore::Readable(int connection, short events) {
    const auto it = connections_.find(connection);
    if (it == connections_.end()) {
        return;
    }
    std::vector<uint8_t> buffer(4096);
    // One message per round, so that pacing can hold the next one back.
    const ssize_t n = recv(it->second.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n > 0) {
        buffer.resize(static_cast<std::size_t>(n));
        if (!it->second.foreign) {
            Handle(connection, std::move(buffer));
        }
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR) || (events & (POLLHUP | POLLERR))) {
        CloseConnection(connection);
    }
}

void UnitCore::CloseConnection(int connection) {
    const auto it = connections_.find(connection);
    if (it != connections_.end()) {
        loop_.Unwatch(it->second.fd);
        close(it->second.fd);
        connections_.erase(it);
    }
}

void UnitCore::Handle(int connection, std::vector<uint8_t> message) {
    const auto now = Clock::now();
    auto logical = layout_.UnframeOutput(message);
    Append(received_,
           ReceivedReport{now, connection, std::move(message),
                          logical.value_or(std::vector<uint8_t>{}), logical.has_value()});
    if (options_.pacing) {
        PauseReads(NextFrame(now));
    }
    if (!logical || !mode_) {
        return; // a wrong report ID: the report does not reach the unit
    }
    Request request{std::move(*logical), {}, std::nullopt};
    request.info = mode_->Describe(request.report);
    const auto decision = faults_.OnRequest(request.info);
    if (decision.unplugNow) {
        Unplug();
        return;
    }
    request.fault = decision.reply;
    mode_->OnRequest(request);
    if (decision.unplugAfter) {
        Unplug();
    }
}

// Every handle shares the one output endpoint: no connection is read until `until`.
void UnitCore::PauseReads(Clock::time_point until) {
    readsPaused_ = true;
    for (const auto& [id, c] : connections_) {
        loop_.Enable(c.fd, c.foreign);
    }
    loop_.At(until, [this] {
        readsPaused_ = false;
        for (const auto& [id, c] : connections_) {
            loop_.Enable(c.fd, true);
        }
    });
}

void UnitCore::Reply(const Request& request, std::vector<uint8_t> report,
                     std::chrono::milliseconds delay) {
    const auto& fault = request.fault;
    const auto is = [&fault](FaultKind kind) { return fault && fault->kind == kind; };
    if (is(FaultKind::NoReply)) {
        return;
    }
    if (is(FaultKind::LateReply)) {
        delay += std::chrono::milliseconds(std::max(0, fault->value));
    }
    auto message = is(FaultKind::Garbage) ? GarbageMessage() : layout_.FrameInput(report);
    if (is(FaultKind::ShortReport)) {
        const int length = fault->value < 0 ? 4 : fault->value;
        message.resize(
            std::clamp<std::size_t>(static_cast<std::size_t>(length), 1, message.size()));
    }
    Transmit(std::move(message), delay);
}

void UnitCore::Send(std::vector<uint8_t> report) {
    Transmit(layout_.FrameInput(report), std::chrono::milliseconds(0));
}

void UnitCore::SendRaw(std::vector<uint8_t> message) {
    if (!message.empty()) { // an empty message would read as end-of-file
        Transmit(std::move(message), std::chrono::milliseconds(0));
    }
}

// Random bytes whose first logical byte is neither a reply (4) nor a notification (5).
std::vector<uint8_t> UnitCore::GarbageMessage() {
    std::vector<uint8_t> logical(static_cast<std::size_t>(options_.format.inputValues));
    for (auto& b : logical) {
        b = static_cast<uint8_t>(random_());
    }
    if (logical[0] == 4 || logical[0] == 5) {
        logical[0] ^= 0x80;
    }
    return layout_.FrameInput(logical);
}

void UnitCore::Transmit(std::vector<uint8_t> message, std::chrono::milliseconds delay) {
    if (delay > std::chrono::milliseconds(0)) {
        After(delay, [this, message = std::move(message)]() mutable {
            Transmit(std::move(message), std::chrono::milliseconds(0));
        });
    } else if (options_.pacing) {
        outQueue_.push_back(std::move(message));
        if (drainTimer_ == 0) {
            drainTimer_ = loop_.At(nextSend_, [this] { Drain(); });
        }
    } else {
        SendNow(message, Clock::now());
    }
}

void UnitCore::Drain() {
    drainTimer_ = 0;
    if (outQueue_.empty()) {
        return;
    }
    const auto now = Clock::now();
    SendNow(outQueue_.front(), now);
    outQueue_.pop_front();
    nextSend_ = NextFrame(now);
    if (!outQueue_.empty()) {
        drainTimer_ = loop_.At(nextSend_, [this] { Drain(); });
    }
}

// Every open handle gets its own copy of every input report, as with hidraw. Connections
// still waiting to be accepted are taken first: a handle is open once its connect returned.
// A client that does not read loses reports once its socket buffer is full; a closed one is
// dropped. The report is logged at `now`, the time pacing counts it at.
void UnitCore::SendNow(const std::vector<uint8_t>& message, Clock::time_point now) {
    if (!entry_) {
        return;
    }
    Accept(entry_->ListenFd(), false);
    int recipients = 0;
    std::vector<int> dead;
    for (const auto& [id, c] : connections_) {
        if (c.foreign) {
            continue;
        }
        if (send(c.fd, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >= 0) {
            ++recipients;
        } else if (errno != EAGAIN) {
            dead.push_back(id);
        }
    }
    for (const int id : dead) {
        CloseConnection(id);
    }
    Append(sent_, SentReport{now, message, recipients});
}

void UnitCore::SetPacing(bool on) {
    options_.pacing = on;
}

void UnitCore::SetModeOption(const std::string& key, const std::string& value) {
    options_.modeOptions[key] = value;
}

Snapshot UnitCore::MakeSnapshot() const {
    Snapshot s;
    s.state = state_;
    s.plugged = entry_ != nullptr;
    s.hidrawNumber = number_;
    s.connections =
        static_cast<int>(std::count_if(connections_.begin(), connections_.end(),
                                       [](const auto& entry) { return !entry.second.foreign; }));
    s.received.assign(received_.begin(), received_.end());
    s.sent.assign(sent_.begin(), sent_.end());
    s.faults = faults_.Pending();
    s.lastError = lastError_;
    s.comingBackAs = comingBackAs_.value_or(0);
    return s;
}

void UnitCore::ClearLogs() {
    received_.clear();
    sent_.clear();
}

} // namespace tlx27n::sim
