// SPDX-License-Identifier: MIT
#include "PulseSession.h"

#include "UnitMatch.h"
#include "Volume.h"

#include <string_view>
#include <utility>

namespace vxmicctl {
namespace {

// The calls that differ between sources and sinks.
template <Endpoint Kind> struct Calls;

// Both specialisations offer the same names, so a request is written once as a generic lambda and
// works for either kind.
template <> struct Calls<Endpoint::Source> {
    static constexpr Endpoint kKind = Endpoint::Source;
    using Info = pa_source_info;
    static constexpr auto List = pa_context_get_source_info_list;
    static constexpr auto Get = pa_context_get_source_info_by_index;
    static constexpr auto SetVolume = pa_context_set_source_volume_by_index;
    static constexpr auto SetMute = pa_context_set_source_mute_by_index;
    // PulseAudio lists a monitor source for every sink. Without this test the unit sink's monitor
    // could be taken for its microphone.
    static bool IsMonitor(const Info& info) { return info.monitor_of_sink != PA_INVALID_INDEX; }
};

template <> struct Calls<Endpoint::Sink> {
    static constexpr Endpoint kKind = Endpoint::Sink;
    using Info = pa_sink_info;
    static constexpr auto List = pa_context_get_sink_info_list;
    static constexpr auto Get = pa_context_get_sink_info_by_index;
    static constexpr auto SetVolume = pa_context_set_sink_volume_by_index;
    static constexpr auto SetMute = pa_context_set_sink_mute_by_index;
    static bool IsMonitor(const Info&) { return false; }
};

// Filled by the callbacks of one request while its caller waits.
struct Reply {
    explicit Reply(pa_threaded_mainloop* mainloop) : loop(mainloop) {}

    pa_threaded_mainloop* loop;
    bool done = false;
    bool ok = false;
    bool found = false;
    std::uint32_t index = PA_INVALID_INDEX;
    EndpointState state;

    // Called on the loop's thread with the lock held. The signal only wakes the waiter, which
    // checks done again once it has the lock back.
    void Finish(bool success) {
        done = true;
        ok = success;
        pa_threaded_mainloop_signal(loop, 0);
    }
};

std::string_view Property(const pa_proplist* properties, const char* key) {
    const char* value = pa_proplist_gets(properties, key);
    // A missing property becomes an empty id, which IsUnitAudioDevice rejects. The view points
    // into the property list, so it is good only during the callback.
    return value ? std::string_view(value) : std::string_view();
}

template <class Info> EndpointState StateOf(const Info& info) {
    // The loudest channel stands for the whole endpoint: 30000 and 40000 give 40000.
    return {info.volume.channels, pa_cvolume_max(&info.volume), info.mute != 0};
}

template <Endpoint Kind>
void OnListItem(pa_context*, const typename Calls<Kind>::Info* info, int eol, void* user) {
    auto* reply = static_cast<Reply*>(user);
    // libpulse calls this once per item and then once more with eol set: positive at the end of
    // the list, negative on an error. Only that last call finishes the reply. The first match
    // wins, and its index is copied because info does not outlive the callback.
    if (eol != 0) {
        reply->Finish(eol > 0);
        return;
    }
    if (info && !reply->found && !Calls<Kind>::IsMonitor(*info) &&
        IsUnitAudioDevice(Property(info->proplist, PA_PROP_DEVICE_VENDOR_ID),
                          Property(info->proplist, PA_PROP_DEVICE_PRODUCT_ID))) {
        reply->found = true;
        reply->index = info->index;
    }
}

template <Endpoint Kind>
void OnInfo(pa_context*, const typename Calls<Kind>::Info* info, int eol, void* user) {
    auto* reply = static_cast<Reply*>(user);
    if (eol != 0) {
        reply->Finish(eol > 0);
        return;
    }
    if (info) {
        reply->found = true;
        reply->state = StateOf(*info);
    }
}

void OnSuccess(pa_context*, int success, void* user) {
    static_cast<Reply*>(user)->Finish(success != 0);
}

void OnContextState(pa_context*, void* loop) {
    // Wakes WaitUntil on every state change. Without it a lost connection would be noticed only
    // when the alarm fires.
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

using Alarm = std::pair<pa_threaded_mainloop*, bool>; // the loop, and whether time ran out

void OnAlarm(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* user) {
    auto* alarm = static_cast<Alarm*>(user);
    alarm->second = true;
    pa_threaded_mainloop_signal(alarm->first, 0);
}

bool ContextGood(pa_context* context) {
    return PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
}

// With the loop locked: waits until done() holds, the context fails or time runs out.
template <class Done> bool WaitUntil(pa_threaded_mainloop* loop, pa_context* context, Done done) {
    Alarm alarm{loop, false};
    pa_time_event* timer = pa_context_rttime_new(
        context, pa_rtclock_now() + PulseSession::kTimeoutUsec, &OnAlarm, &alarm);
    if (!timer)
        return false;
    // The wait releases the lock while it sleeps, which lets the callbacks run. A reply, a state
    // change and the alarm all wake it, so every condition is tested again.
    while (!done() && !alarm.second && ContextGood(context))
        pa_threaded_mainloop_wait(loop);
    // The timer points at alarm on this stack frame, so it must be freed before returning.
    pa_threaded_mainloop_get_api(loop)->time_free(timer);
    // Asked once more, so a reply that arrived together with the alarm still counts.
    return done();
}

std::int32_t ServerError(pa_context* context) {
    if (!ContextGood(context))
        return VXMICCTL_E_NO_SERVER;
    // The endpoint went away since it was found.
    return pa_context_errno(context) == PA_ERR_NOENTITY ? VXMICCTL_E_NO_DEVICE : VXMICCTL_E_FAILED;
}

// With the loop locked: waits for the reply of one request. A request that does not finish in
// time is cancelled, so its callbacks never touch reply afterwards.
std::int32_t Await(pa_context* context, pa_operation* operation, Reply& reply) {
    if (!operation)
        return ServerError(context);
    const bool done = WaitUntil(reply.loop, context, [&reply] { return reply.done; });
    if (!done)
        pa_operation_cancel(operation);
    // This drops only our own reference; it comes after the cancel, which still needs the
    // operation.
    pa_operation_unref(operation);
    if (!done)
        return ContextGood(context) ? VXMICCTL_E_TIMEOUT : VXMICCTL_E_NO_SERVER;
    return reply.ok ? VXMICCTL_OK : ServerError(context);
}

// Starts the request that start(Calls<kind>{}) makes and waits for its reply.
template <class Start>
std::int32_t Request(pa_context* context, Endpoint kind, Reply& reply, Start start) {
    return Await(context,
                 kind == Endpoint::Source ? start(Calls<Endpoint::Source>{})
                                          : start(Calls<Endpoint::Sink>{}),
                 reply);
}

// A listing or query result: the reply must have named an endpoint.
std::int32_t Found(std::int32_t result, const Reply& reply) {
    // A listing can succeed without a match, so success alone does not mean that there is a
    // device.
    if (result < 0)
        return result;
    return reply.found ? VXMICCTL_OK : VXMICCTL_E_NO_DEVICE;
}

} // namespace

class PulseSession::Lock {
public:
    explicit Lock(pa_threaded_mainloop* loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~Lock() { pa_threaded_mainloop_unlock(m_loop); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

struct PulseSession::Events {
    // A watched endpoint changed: read its state (the answer arrives in OnWatchedInfo).
    static void OnEvent(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index,
                        void* user) {
        if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) != PA_SUBSCRIPTION_EVENT_CHANGE)
            return;
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto* session = static_cast<PulseSession*>(user);
        for (const EndpointWatch& watch : session->m_watches) {
            // Sources and sinks are numbered separately, so source 1 and sink 1 can both exist.
            // The index only narrows the choice; the event's facility has to fit the watch's kind
            // as well.
            if (!watch.window || watch.index != index)
                continue;
            pa_operation* operation = nullptr;
            if (watch.kind == Endpoint::Source && facility == PA_SUBSCRIPTION_EVENT_SOURCE)
                operation = pa_context_get_source_info_by_index(
                    context, index, &OnWatchedInfo<Endpoint::Source>, user);
            else if (watch.kind == Endpoint::Sink && facility == PA_SUBSCRIPTION_EVENT_SINK)
                operation = pa_context_get_sink_info_by_index(context, index,
                                                              &OnWatchedInfo<Endpoint::Sink>, user);
            // Giving up the reference does not stop the request. Waiting here is impossible, as
            // this is the thread that would deliver the answer.
            if (operation)
                pa_operation_unref(operation);
        }
    }

    template <Endpoint Kind>
    static void OnWatchedInfo(pa_context*, const typename Calls<Kind>::Info* info, int eol,
                              void* user) {
        if (eol == 0 && info)
            static_cast<PulseSession*>(user)->OnWatchedState(Kind, info->index, StateOf(*info));
    }
};

PulseSession::PulseSession() = default;

std::unique_ptr<PulseSession> PulseSession::Connect(std::int32_t& error) {
    std::unique_ptr<PulseSession> session(new PulseSession);
    // Stands for the local failures below. Each early return destroys the session, and the
    // destructor copes with a missing loop or context.
    error = VXMICCTL_E_FAILED;
    session->m_loop = pa_threaded_mainloop_new();
    if (!session->m_loop)
        return nullptr;
    session->m_context = pa_context_new(pa_threaded_mainloop_get_api(session->m_loop), "VxMicCtl");
    if (!session->m_context)
        return nullptr;
    pa_context_set_state_callback(session->m_context, &OnContextState, session->m_loop);
    if (pa_threaded_mainloop_start(session->m_loop) < 0)
        return nullptr;
    bool ready = false;
    {
        // The lock has its own block because a failed session is destroyed on return, and the loop
        // must not be stopped by a thread that holds its lock.
        Lock lock(session->m_loop);
        pa_context* context = session->m_context;
        // NOAUTOSPAWN keeps libpulse from starting a server of its own when none is running.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            ready = WaitUntil(session->m_loop, context, [context] {
                return pa_context_get_state(context) == PA_CONTEXT_READY;
            });
        }
        if (!ready)
            error = ContextGood(context) ? VXMICCTL_E_TIMEOUT : VXMICCTL_E_NO_SERVER;
    }
    if (!ready)
        return nullptr;
    error = VXMICCTL_OK;
    return session;
}

PulseSession::~PulseSession() {
    if (!m_loop)
        return;
    if (m_context) {
        Lock lock(m_loop);
        // The callbacks go first, as disconnecting changes the state and would call them on a
        // session being torn down.
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context); // cancels every request still pending
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

std::int32_t PulseSession::FindUnit(Endpoint kind, std::uint32_t& index) {
    // Declared before reply, so the lock is released after reply is gone. index is written only on
    // success.
    Lock lock(m_loop);
    Reply reply(m_loop);
    const std::int32_t result =
        Found(Request(m_context, kind, reply,
                      [&](auto calls) {
                          using C = decltype(calls);
                          return C::List(m_context, &OnListItem<C::kKind>, &reply);
                      }),
              reply);
    if (result == VXMICCTL_OK)
        index = reply.index;
    return result;
}

std::int32_t PulseSession::Query(Endpoint kind, std::uint32_t index, EndpointState& state) {
    Lock lock(m_loop);
    Reply reply(m_loop);
    const std::int32_t result =
        Found(Request(m_context, kind, reply,
                      [&](auto calls) {
                          using C = decltype(calls);
                          return C::Get(m_context, index, &OnInfo<C::kKind>, &reply);
                      }),
              reply);
    if (result == VXMICCTL_OK)
        state = reply.state;
    return result;
}

std::int32_t PulseSession::SetVolume(Endpoint kind, std::uint32_t index, std::uint8_t channels,
                                     pa_volume_t volume) {
    pa_cvolume levels;
    // All channels get the same volume, so a balance set elsewhere is lost: 30000 and 40000 both
    // become 32768 when that is asked for.
    if (!pa_cvolume_set(&levels, channels, volume) || !pa_cvolume_valid(&levels))
        return VXMICCTL_E_FAILED;
    Lock lock(m_loop);
    Reply reply(m_loop);
    return Request(m_context, kind, reply, [&](auto calls) {
        return decltype(calls)::SetVolume(m_context, index, &levels, &OnSuccess, &reply);
    });
}

std::int32_t PulseSession::SetMute(Endpoint kind, std::uint32_t index, bool muted) {
    Lock lock(m_loop);
    Reply reply(m_loop);
    return Request(m_context, kind, reply, [&](auto calls) {
        return decltype(calls)::SetMute(m_context, index, muted ? 1 : 0, &OnSuccess, &reply);
    });
}

// With the loop locked: asks the server for change events of sources and sinks, once.
std::int32_t PulseSession::Subscribe() {
    if (m_subscribed)
        return VXMICCTL_OK;
    pa_context_set_subscribe_callback(m_context, &Events::OnEvent, this);
    Reply reply(m_loop);
    const auto mask = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK |
                                                          PA_SUBSCRIPTION_MASK_SOURCE);
    const std::int32_t result =
        Await(m_context, pa_context_subscribe(m_context, mask, &OnSuccess, &reply), reply);
    // Set only on success, so the next StartWatch tries again after a failure.
    m_subscribed = result == VXMICCTL_OK;
    return result;
}

std::int32_t PulseSession::StartWatch(std::size_t slot, const EndpointWatch& watch) {
    Lock lock(m_loop);
    // Cleared first because Subscribe releases the lock while it waits: the old watch must not
    // post meanwhile, and the slot stays empty if subscribing fails. A watch without a window just
    // ends the old one.
    m_watches.at(slot) = EndpointWatch{};
    if (!watch.window)
        return VXMICCTL_OK;
    const std::int32_t result = Subscribe();
    if (result == VXMICCTL_OK)
        m_watches.at(slot) = watch;
    return result;
}

void PulseSession::StopWatch(std::size_t slot) {
    Lock lock(m_loop); // callbacks run with the loop locked: none is under way once we hold it
    // A query already sent may still be answered later; OnWatchedState then finds no window here
    // and posts nothing.
    m_watches.at(slot) = EndpointWatch{};
}

// On the loop's thread, loop locked.
void PulseSession::OnWatchedState(Endpoint kind, std::uint32_t index, const EndpointState& state) {
    for (EndpointWatch& watch : m_watches) {
        // Checked again because the slot may have been cleared or given to another endpoint since
        // the query was sent.
        if (!watch.window || watch.kind != kind || watch.index != index)
            continue;
        // An event does not say what changed, so the difference from the last state decides. Going
        // from 65536 to 32768 unmuted posts one level message and no mute message. post runs with
        // the loop locked and must not call back into the blocking methods.
        if (state.loudest != watch.last.loudest)
            watch.window->post(watch.window, watch.levelMessage, watch.channel,
                               NotifiedLevelOf(state.loudest));
        if (state.muted != watch.last.muted)
            watch.window->post(watch.window, watch.muteMessage, watch.channel, state.muted ? 1 : 0);
        // Updated after both comparisons; a second answer with the same state then posts nothing.
        watch.last = state;
    }
}

} // namespace vxmicctl
