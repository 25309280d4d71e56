// SPDX-License-Identifier: MIT
/*
 * libtlx27n: access to the Morvane TLX-27N USB speakerphone.
 *
 * Four functions: find the unit, open it, send it control requests, close it. Notifications of
 * the unit are delivered by the library's reader thread through the caller's tlx27n_window.
 * Every function returns a result code (TLX27N_OK or a negative TLX27N_ERR_... value); nothing
 * throws and nothing is printed.
 */
#ifndef TLX27N_H
#define TLX27N_H

#include <stdint.h>

#if defined(TLX27N_BUILDING_LIBRARY)
#define TLX27N_API __attribute__((visibility("default")))
#else
#define TLX27N_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Stands for the caller's window. The library calls post() from its reader thread; post() must
 * be thread-safe, must not block (queue the message and return) and must not call the library. */
typedef struct tlx27n_window tlx27n_window;
struct tlx27n_window {
    void (*post)(tlx27n_window* self, uint32_t message, uintptr_t wparam, intptr_t lparam);
};

/* Opaque handle of the open device; NULL means failure. */
typedef void* TLX27N_HANDLE;

/* Argument of TLX27N_CTL_FIRMWARE_UPDATE. pfnProgress (may be NULL) is called on the calling
 * thread with rising percentages (21..49 writing, 50..98 reading back, 100 done); it must not
 * call the library. */
typedef struct TLX27N_FWUPDATE {
    const uint8_t* pFile; /* the whole image file, owned by the caller */
    uint32_t nFileSize;
    void (*pfnProgress)(int32_t percent, uintptr_t user);
    uintptr_t pUser; /* passed back to pfnProgress */
} TLX27N_FWUPDATE;

/* ---- Result codes ------------------------------------------------------------------------- */
#define TLX27N_OK 0
#define TLX27N_ERR_WRONG_MODEL (-2) /* the unit reported a model tag other than "T27N" */
#define TLX27N_ERR_NO_MEMORY (-3)   /* no memory for the firmware image */
#define TLX27N_ERR_BAD_HANDLE (-4)  /* handle is NULL or not the open device */
#define TLX27N_ERR_UNSUPPORTED (-6) /* control code not supported */
#define TLX27N_ERR_TIMEOUT (-9)     /* request not written, or no reply in time */
#define TLX27N_ERR_BAD_REPLY (-10)  /* a reply came but was not accepted */
#define TLX27N_ERR_BAD_FILE (-11)   /* firmware image file rejected */
#define TLX27N_ERR_BAD_PARAM (-12)  /* argument missing or out of range, or request too long */
#define TLX27N_ERR_CLOSED (-23)     /* firmware transfer stopped: device closing or link lost */

/* ---- Device types (tlx27nIsPresent result, tlx27nInitialize argument) ----------------------- */
#define TLX27N_VENDOR_ID 0x2A5C
#define TLX27N_TYPE_NONE 0
#define TLX27N_TYPE_STANDARD 1        /* product 0x4014, stereo */
#define TLX27N_TYPE_NARROW_BAND 2     /* product 0x4015, monaural */
#define TLX27N_TYPE_WIDE_BAND 3       /* product 0x4016, dedicated recording */
#define TLX27N_TYPE_FIRMWARE_UPDATE 4 /* product 0x4017, firmware-update state */

/* ---- Notifications: wparam = type (a device command number), lparam = packed value ---------- */
#define TLX27N_NOTIFY_LEVEL 0         /* b4 << 16 | b5 << 8 | b6 */
#define TLX27N_NOTIFY_STATUS 1        /* b4 */
#define TLX27N_NOTIFY_MUTE 17         /* b4 << 8 | b5 */
#define TLX27N_NOTIFY_ATTENUATOR 27   /* b4 */
#define TLX27N_NOTIFY_GESTURE 48      /* b4, high nibbles of b5..b7, 0, b8 */
#define TLX27N_NOTIFY_AUDIO_STATUS 49 /* b4 << 8 | b5: audio in, audio out */
#define TLX27N_NOTIFY_EVENT 50        /* b4 << 16 | b5 << 8 | b6 */
#define TLX27N_NOTIFY_RESTART 54      /* b4 */
#define TLX27N_NOTIFY_LINK_LOST 255   /* made by the library: the link failed; lparam 0 */

/* ---- Control codes of tlx27nDeviceControl -------------------------------------------------- */
/* Special operations */
#define TLX27N_CTL_IDENTIFY 1           /* arg: 5-byte version output or NULL */
#define TLX27N_CTL_FIRMWARE_UPDATE 112  /* arg: TLX27N_FWUPDATE* */
#define TLX27N_CTL_FIRMWARE_VERSION 113 /* arg: 5-byte output; device type 4 only */

/* Set requests (arg: parameter bytes) */
#define TLX27N_CTL_SET_MIC_VOLUME 17     /* arg[0..1]: 16-bit value, low byte first */
#define TLX27N_CTL_SET_SPEAKER_VOLUME 18 /* as 17 */
#define TLX27N_CTL_SET_VOLUME_2 19       /* as 17 */
#define TLX27N_CTL_SET_FIXED_STYLE 20    /* 0, 1, 2, 3, 0x11, 0x13 */
#define TLX27N_CTL_REPORT_RESULT 23      /* arg[0] function 1/2/3/0x10, arg[1] result 0/1 */
#define TLX27N_CTL_SET_SHAKE_FUNCTION 24 /* 0..16 */
#define TLX27N_CTL_SET_SHIFT_SOUND 25    /* 0 on, 1 off */
#define TLX27N_CTL_SET_COMMAND_16 26     /* 0..2 */
#define TLX27N_CTL_SET_MIC_MUTE 27       /* accepted without effect */
#define TLX27N_CTL_SET_SPEAKER_MUTE 28   /* accepted without effect */
#define TLX27N_CTL_SET_ATTENUATOR 29     /* 0 off, 1 on */
#define TLX27N_CTL_SET_COMMAND_28 30     /* 0..3 */
#define TLX27N_CTL_SET_COMMAND_29 31     /* 0..1 */
#define TLX27N_CTL_SET_COMMAND_18 32     /* accepted without effect */
#define TLX27N_CTL_SET_COMMAND_19 33     /* accepted without effect */
#define TLX27N_CTL_SET_COMMAND_20 34     /* any byte */
#define TLX27N_CTL_SET_COMMAND_21 35     /* 7 bytes: 0/1 x6, then 0..3 */
#define TLX27N_CTL_SET_COMMAND_22 36     /* 0..1 */
#define TLX27N_CTL_SET_COMMAND_23 37     /* arg[0] 0..1, arg[1] any */
#define TLX27N_CTL_SET_COMMAND_24 38     /* 0..4 */
#define TLX27N_CTL_SET_COMMAND_25 39     /* 0..1 */
#define TLX27N_CTL_SET_COMMAND_26 40     /* 0..1 */
#define TLX27N_CTL_RESTART 41            /* 0..4: restart in that USB mode; 1 = firmware update */
#define TLX27N_CTL_NOOP_83 83            /* accepted without effect; arg is not a pointer */
#define TLX27N_CTL_NOOP_84 84            /* accepted without effect; arg is not a pointer */

/* Get requests (arg: reply data, at most 30 bytes unless said otherwise) */
#define TLX27N_CTL_GET_COMMAND_48 48
#define TLX27N_CTL_GET_COMMAND_49 49
#define TLX27N_CTL_GET_COMMAND_50 50
#define TLX27N_CTL_GET_COMMAND_52 51
#define TLX27N_CTL_RESET 53         /* arg[0] 0..5; waits up to 10 s */
#define TLX27N_CTL_READ_24 54       /* arg: 24-byte buffer or NULL */
#define TLX27N_CTL_WRITE_TEXT_AT 55 /* arg: 24-byte text with '@' at position 0..19 */
#define TLX27N_CTL_READ_32 56       /* arg: 32-byte buffer or NULL */
#define TLX27N_CTL_COMMAND_58 57    /* no argument */
#define TLX27N_CTL_WRITE_TEXT 58    /* arg[0] length m (at most 23), then m bytes */
#define TLX27N_CTL_GET_COMMAND_61 65
#define TLX27N_CTL_COMMAND_64 66          /* arg[0] 0..2 */
#define TLX27N_CTL_GET_COMMAND_65 67      /* arg: 30-byte buffer */
#define TLX27N_CTL_GET_COMMAND_66 68      /* arg: 30-byte buffer */
#define TLX27N_CTL_GET_COMMAND_67 69      /* arg: 30-byte buffer */
#define TLX27N_CTL_GET_COMMAND_68 70      /* arg: 30-byte buffer */
#define TLX27N_CTL_COMMAND_69 71          /* arg[0..3] */
#define TLX27N_CTL_COMMAND_70 72          /* arg[0] 0..1; reply copied over arg */
#define TLX27N_CTL_SET_SKYPE_INDICATOR 73 /* arg[0] 0..9; reply copied over arg */
#define TLX27N_CTL_GET_MIC_VOLUME 96
#define TLX27N_CTL_GET_SPEAKER_VOLUME 97
#define TLX27N_CTL_GET_VOLUME_2 98
#define TLX27N_CTL_GET_DEVICE_STATUS 99
#define TLX27N_CTL_GET_COMMAND_16 100
#define TLX27N_CTL_GET_MIC_MUTE 101
#define TLX27N_CTL_GET_SPEAKER_MUTE 102
#define TLX27N_CTL_GET_COMMAND_18 103
#define TLX27N_CTL_GET_COMMAND_3 104
#define TLX27N_CTL_GET_SHAKE_FUNCTION 105
#define TLX27N_CTL_GET_SHIFT_SOUND 106
#define TLX27N_CTL_GET_MIC_RANGE 107
#define TLX27N_CTL_GET_SPEAKER_RANGE 108
#define TLX27N_CTL_GET_ATTENUATOR 109
#define TLX27N_CTL_GET_COMMAND_28 110
#define TLX27N_CTL_GET_COMMAND_29 111

/* ---- The four exports ----------------------------------------------------------------------- */

/* Device type 1..4 of the first product found (0x4014..0x4017 in this order), 0 when none. */
TLX27N_API int32_t tlx27nIsPresent(void);

/* Opens the device of the given type; notifications go to window (NULL: none) as `message`.
 * For types 1..3 the 5-character firmware version is written to version (a zeroed buffer of at
 * least 6 bytes, may be NULL). Returns NULL on failure. */
TLX27N_API TLX27N_HANDLE tlx27nInitialize(tlx27n_window* window, uint32_t message, int32_t type,
                                          char* version);

/* Closes the open device. TLX27N_OK, or TLX27N_ERR_BAD_HANDLE. */
TLX27N_API int32_t tlx27nDestroy(TLX27N_HANDLE handle);

/* Runs one control operation. Codes 83 and 84 take arg cast to void*. */
TLX27N_API int32_t tlx27nDeviceControl(TLX27N_HANDLE handle, int32_t code, void* arg);

#ifdef __cplusplus
}
#endif

#endif /* TLX27N_H */
