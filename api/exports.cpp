// SPDX-License-Identifier: MIT
// The four exported functions.
#include "device/DeviceSlot.h"
#include "tlx27n.h"
#include "transport/HidLink.h"

#include <new>

using namespace tlx27n;

extern "C" {

// Finds an attached unit, opens and closes a device, and passes control codes to an open one. The
// probe, open and control calls turn std::bad_alloc into a return value, so that it does not leave
// through the C interface.
TLX27N_API int32_t tlx27nIsPresent(void) {
    try {
        CHidLink link;
        for (std::size_t i = 0; i < kProductIds.size(); ++i) {
            const bool found = link.Open(kVendorId, kProductIds[i]) != nullptr;
            link.Close();
            if (found) {
                // The result is the one-based position in kProductIds: a match on the first id
                // returns 1, and earlier ids win over later ones.
                return static_cast<int32_t>(i + 1);
            }
        }
    } catch (const std::bad_alloc&) {
    }
    return TLX27N_TYPE_NONE;
}

TLX27N_API TLX27N_HANDLE tlx27nInitialize(tlx27n_window* window, uint32_t message, int32_t type,
                                          char* version) {
    try {
        return OpenDevice(window, message, type, version);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

TLX27N_API int32_t tlx27nDestroy(TLX27N_HANDLE handle) {
    return CloseDevice(handle) ? TLX27N_OK : TLX27N_ERR_BAD_HANDLE;
}

TLX27N_API int32_t tlx27nDeviceControl(TLX27N_HANDLE handle, int32_t code, void* arg) {
    const auto device = FindDevice(handle);
    if (!device) {
        return TLX27N_ERR_BAD_HANDLE;
    }
    try {
        return device->Dispatch(code, arg);
    } catch (const std::bad_alloc&) {
        return TLX27N_ERR_NO_MEMORY;
    }
}

} // extern "C"
