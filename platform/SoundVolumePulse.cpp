// The default output of a PulseAudio-protocol sound server through
// libpulse's asynchronous API, driven by its plain main loop on the calling
// thread: each call iterates the loop only until its answer came or its
// time ran out, so nothing runs behind the launcher's back and no call
// blocks for longer than kCallMs.

#include "platform/SoundVolume.h"

#include "platform/SharedLibrary.h"

#include <QDeadlineTimer>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Long enough for a busy server on a small board, short enough that a press
// on a menu button never seems to hang.
constexpr int kCallMs = 500;
constexpr char kDefaultSink[] = "@DEFAULT_SINK@";

// The functions of libpulse this file calls. The library is opened at the
// first call that needs the sound server, not at every start.
#define VORNDEK_PULSE_FUNCTIONS(F) \
    F(pa_context_connect) \
    F(pa_context_disconnect) \
    F(pa_context_get_sink_info_by_name) \
    F(pa_context_get_state) \
    F(pa_context_new_with_proplist) \
    F(pa_context_set_sink_mute_by_name) \
    F(pa_context_set_sink_volume_by_index) \
    F(pa_context_unref) \
    F(pa_cvolume_max) \
    F(pa_cvolume_scale) \
    F(pa_cvolume_set) \
    F(pa_mainloop_dispatch) \
    F(pa_mainloop_free) \
    F(pa_mainloop_get_api) \
    F(pa_mainloop_iterate) \
    F(pa_mainloop_new) \
    F(pa_mainloop_poll) \
    F(pa_mainloop_prepare) \
    F(pa_operation_cancel) \
    F(pa_operation_get_state) \
    F(pa_operation_unref) \
    F(pa_proplist_free) \
    F(pa_proplist_new) \
    F(pa_proplist_sets)

struct PulseFunctions {
    VORNDEK_PULSE_FUNCTIONS(VORNDEK_LIBRARY_MEMBER)
    bool ready = false;
};

// Without the library every call fails as with no sound server.
const PulseFunctions& Pulse()
{
    return BindOnce<PulseFunctions>("libpulse.so.0", "no sound volume", [](SharedLibrary& library, PulseFunctions& f) {
        bool all = true;
        VORNDEK_PULSE_FUNCTIONS(VORNDEK_LIBRARY_BIND)
        return all;
    });
}

struct SinkState {
    bool done = false;
    bool found = false;
    uint32_t index = PA_INVALID_INDEX;
    pa_cvolume volume{};
    bool muted = false;
};

struct Success {
    bool done = false;
    bool ok = false;
};

void OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data)
{
    auto* state = static_cast<SinkState*>(data);
    if (eol != 0) {
        state->done = true;
        return;
    }
    if (info && !state->found) {
        state->found = true;
        state->index = info->index;
        state->volume = info->volume;
        state->muted = info->mute != 0;
    }
}

void OnSuccess(pa_context*, int success, void* data)
{
    auto* result = static_cast<Success*>(data);
    result->done = true;
    result->ok = success != 0;
}

int PercentOf(pa_volume_t volume)
{
    return int(std::lround(double(volume) * 100.0 / PA_VOLUME_NORM));
}

pa_volume_t VolumeOf(int percent)
{
    return pa_volume_t(std::lround(double(std::max(percent, 0)) * PA_VOLUME_NORM / 100.0));
}

class PulseVolume : public SoundVolume {
public:
    explicit PulseVolume(const QString& server)
        : pulse(Pulse()), server(server.toUtf8()), loop(pulse.ready ? pulse.pa_mainloop_new() : nullptr)
    {
    }
    ~PulseVolume() override
    {
        Disconnect();
        if (loop)
            pulse.pa_mainloop_free(loop);
    }

    std::optional<VolumeLevel> Read() override
    {
        const QDeadlineTimer deadline(kCallMs);
        const std::optional<SinkState> sink = DefaultSink(deadline);
        if (!sink)
            return std::nullopt;
        return VolumeLevel{PercentOf(pulse.pa_cvolume_max(&sink->volume)), sink->muted};
    }

    bool SetPercent(int percent) override
    {
        const QDeadlineTimer deadline(kCallMs);
        std::optional<SinkState> sink = DefaultSink(deadline);
        if (!sink)
            return false;
        pa_cvolume volume = sink->volume;
        // Scaling keeps the balance; channels all at zero have none to keep.
        if (pulse.pa_cvolume_max(&volume) == PA_VOLUME_MUTED)
            pulse.pa_cvolume_set(&volume, volume.channels, VolumeOf(percent));
        else
            pulse.pa_cvolume_scale(&volume, VolumeOf(percent));
        Success result;
        return Finish(pulse.pa_context_set_sink_volume_by_index(context, sink->index, &volume, OnSuccess, &result),
                      result, deadline);
    }

    bool SetMuted(bool muted) override
    {
        const QDeadlineTimer deadline(kCallMs);
        if (!Connect(deadline))
            return false;
        Success result;
        return Finish(pulse.pa_context_set_sink_mute_by_name(context, kDefaultSink, muted ? 1 : 0, OnSuccess, &result),
                      result, deadline);
    }

private:
    std::optional<SinkState> DefaultSink(const QDeadlineTimer& deadline)
    {
        if (!Connect(deadline))
            return std::nullopt;
        SinkState state;
        pa_operation* operation = pulse.pa_context_get_sink_info_by_name(context, kDefaultSink, OnSinkInfo, &state);
        if (!Wait(operation, [&] { return state.done; }, deadline) || !state.found)
            return std::nullopt;
        return state;
    }

    bool Finish(pa_operation* operation, const Success& result, const QDeadlineTimer& deadline)
    {
        return Wait(operation, [&] { return result.done; }, deadline) && result.ok;
    }

    // Runs the loop until the operation has answered. An operation that ran
    // out of time is cancelled and the connection dropped, so its late
    // answer can never reach a caller's state that is gone.
    template <typename Done>
    bool Wait(pa_operation* operation, const Done& done, const QDeadlineTimer& deadline)
    {
        if (!operation) {
            Disconnect();
            return false;
        }
        const bool answered = RunUntil(
            [&] { return done() || pulse.pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }, deadline);
        if (!answered || !done())
            pulse.pa_operation_cancel(operation);
        pulse.pa_operation_unref(operation);
        if (!answered || !done()) {
            Disconnect();
            return false;
        }
        return true;
    }

    bool Connect(const QDeadlineTimer& deadline)
    {
        if (context && pulse.pa_context_get_state(context) == PA_CONTEXT_READY)
            return true;
        Disconnect();
        if (!loop)
            return false;
        pa_proplist* properties = pulse.pa_proplist_new();
        pulse.pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "VornDek");
        pulse.pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "vorndek");
        context = pulse.pa_context_new_with_proplist(pulse.pa_mainloop_get_api(loop), "VornDek", properties);
        pulse.pa_proplist_free(properties);
        if (!context)
            return false;
        if (pulse.pa_context_connect(context, server.isEmpty() ? nullptr : server.constData(), PA_CONTEXT_NOAUTOSPAWN,
                                     nullptr) < 0) {
            Disconnect();
            return false;
        }
        const auto settled = [this] {
            const pa_context_state_t state = pulse.pa_context_get_state(context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        };
        if (!RunUntil(settled, deadline) || pulse.pa_context_get_state(context) != PA_CONTEXT_READY) {
            Disconnect();
            return false;
        }
        return true;
    }

    void Disconnect()
    {
        if (!context)
            return;
        pulse.pa_context_disconnect(context);
        pulse.pa_context_unref(context);
        context = nullptr;
        // Lets the loop drop what the connection left queued.
        if (loop)
            pulse.pa_mainloop_iterate(loop, 0, nullptr);
    }

    template <typename Condition>
    bool RunUntil(const Condition& condition, const QDeadlineTimer& deadline)
    {
        while (!condition()) {
            const qint64 left = deadline.remainingTime();
            if (left <= 0)
                return false;
            if (pulse.pa_mainloop_prepare(loop, int(std::min<qint64>(left, kCallMs)) * 1000) < 0
                || pulse.pa_mainloop_poll(loop) < 0 || pulse.pa_mainloop_dispatch(loop) < 0)
                return false;
        }
        return true;
    }

    const PulseFunctions& pulse;
    QByteArray server;
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
};

} // namespace

std::unique_ptr<SoundVolume> OpenPulseVolume(const QString& server)
{
    return std::make_unique<PulseVolume>(server);
}

} // namespace platform
