// SPDX-License-Identifier: MIT
/*
 * libVxMicCtl: level and mute of the TLX-27N's PC audio endpoints, over a PulseAudio server
 * (PulseAudio itself or PipeWire's pulse server).
 *
 * Channel 1 is the unit's recording endpoint (its microphone: a PulseAudio source), channel 2
 * its playback endpoint (its speaker: a sink). The unit's endpoints are the devices whose
 * properties carry device.vendor.id 2a5c and device.product.id 4014, 4015 or 4016 (with or
 * without a "0x" prefix, letter case ignored); monitor sources are never taken.
 *
 * Usage: InitMCV, InitAudioControl for each channel wanted, any gets and sets, then
 * ReleaseMicControl for each registered channel and UninitMCV. InitMCV/UninitMCV nest: the
 * connection to the server ends with the last UninitMCV. Every function returns a signed 32-bit
 * result: 0 or more is success, a negative VXMICCTL_E_... value is failure. Nothing blocks for
 * long: a missing server fails at once, a server that does not answer fails within about a
 * second. All functions may be called from any thread; calls are serialised.
 *
 * Levels are scalars from 0.0 (silent) to 1.0 (the device's nominal full level); mute is 0 or 1.
 */
#ifndef VXMICCTL_H
#define VXMICCTL_H

#include <stdint.h>

#if defined(VXMICCTL_BUILDING_LIBRARY)
#define VXMICCTL_API __attribute__((visibility("default")))
#else
#define VXMICCTL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Stands for the caller's notification window (the same shape as the device library's window).
 * The library calls post() from its own event thread while a channel is registered; post()
 * must be thread-safe, must not block and must not call back into this library. */
typedef struct vxmicctl_window vxmicctl_window;
struct vxmicctl_window {
    void (*post)(vxmicctl_window* self, uint32_t message, uintptr_t wparam, intptr_t lparam);
};

/* Channels */
#define VXMICCTL_CHANNEL_MIC 1     /* the unit's recording endpoint (PulseAudio source) */
#define VXMICCTL_CHANNEL_SPEAKER 2 /* the unit's playback endpoint (PulseAudio sink) */

/* Results */
#define VXMICCTL_OK 0
#define VXMICCTL_E_NOT_INITIALISED (-1) /* InitMCV has not succeeded */
#define VXMICCTL_E_NO_SERVER (-2)       /* no sound server reachable, or it went away */
#define VXMICCTL_E_NO_DEVICE (-3)       /* the unit's endpoint for this channel is not there */
#define VXMICCTL_E_BAD_ARGUMENT (-4)    /* channel, level, mute value or pointer out of range */
#define VXMICCTL_E_TIMEOUT (-5)         /* the server did not answer in time */
#define VXMICCTL_E_FAILED (-6)          /* the server refused the request */
#define VXMICCTL_E_NOT_REGISTERED (-7)  /* InitAudioControl has not succeeded for the channel */

/* Connects to the sound server. */
VXMICCTL_API int32_t InitMCV(void);

/* Undoes one InitMCV; the last one releases every channel and disconnects. */
VXMICCTL_API int32_t UninitMCV(void);

/* Finds the unit's endpoint for channel and registers it. While it is registered, a change of
 * the endpoint's level posts levelMessage (wparam = channel, lparam = level 0..65535) and a
 * change of its mute posts muteMessage (wparam = channel, lparam = 0 or 1) to window; a null
 * window means no notifications. Registering a registered channel finds the endpoint afresh. */
VXMICCTL_API int32_t InitAudioControl(vxmicctl_window* window, uint32_t levelMessage,
                                      uint32_t muteMessage, int32_t channel);

/* Unregisters channel; no notification is posted for it once this returns. */
VXMICCTL_API int32_t ReleaseMicControl(int32_t channel);

/* Mutes (1) or unmutes (0) the channel's endpoint. */
VXMICCTL_API int32_t SetMicMute(int32_t mute, int32_t channel);

/* Sets every channel of the endpoint to level (0.0 to 1.0). */
VXMICCTL_API int32_t SetMicVolume(float level, int32_t channel);

/* Reads the endpoint's level: its loudest channel, 1.0 at the nominal level or above. */
VXMICCTL_API int32_t GetMicVolume(float* level, int32_t channel);

/* Reads the endpoint's mute state (0 or 1). */
VXMICCTL_API int32_t GetMixerMute(int32_t* mute, int32_t channel);

/* Types of the entry points, for callers that load the library at run time. */
typedef int32_t (*PFN_InitMCV)(void);
typedef int32_t (*PFN_UninitMCV)(void);
typedef int32_t (*PFN_InitAudioControl)(vxmicctl_window*, uint32_t, uint32_t, int32_t);
typedef int32_t (*PFN_ReleaseMicControl)(int32_t);
typedef int32_t (*PFN_SetMicMute)(int32_t, int32_t);
typedef int32_t (*PFN_SetMicVolume)(float, int32_t);
typedef int32_t (*PFN_GetMicVolume)(float*, int32_t);
typedef int32_t (*PFN_GetMixerMute)(int32_t*, int32_t);

#ifdef __cplusplus
}
#endif

#endif /* VXMICCTL_H */
