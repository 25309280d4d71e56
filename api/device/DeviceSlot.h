// SPDX-License-Identifier: MIT
// The single-device slot: the one open device of the library.
//
// Calls may come from several threads. The slot's pointer is guarded by a mutex; a device found
// in it is kept alive by a shared reference for as long as a call uses it, and opening and
// closing are serialised, so that concurrent calls can neither corrupt the slot nor use a
// device that another thread is destroying.
//
// A handle names one opening of a device and is never given out again: it is not the object's
// address, which the next device would often get back from the allocator, so that the handle of
// a destroyed device stays refused once another one is open.
#pragma once

#include "device/ZefDevice.h"

#include <memory>

namespace tlx27n {

// Opens a device and puts it into the slot. A device already there is closed first: its handle
// would be refused from now on, so nothing else could ever close it.
// Returns the new device's handle, or null.
TLX27N_HANDLE OpenDevice(tlx27n_window* window, uint32_t message, int32_t type, char* version);

// Closes the device in the slot when handle names it; false when it does not.
bool CloseDevice(const void* handle);

// The device in the slot when handle names it, else null.
std::shared_ptr<CZefDevice> FindDevice(const void* handle);

} // namespace tlx27n
