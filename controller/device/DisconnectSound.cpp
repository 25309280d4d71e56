// SPDX-License-Identifier: MIT
#include "device/DisconnectSound.h"

DisconnectSound::DisconnectSound(unsigned osMajor, std::unique_ptr<IDisconnectSoundStore> store)
    : m_osMajor(osMajor), m_store(std::move(store)) {}

bool DisconnectSound::Silence() {
    if (!Applies()) {
        return true;
    }
    if (!Writable()) {
        return false;
    }
    // The read must come first, because the write replaces the name.
    m_strSavedDisconnectSound = m_store->Read();
    return m_store->Write(QString());
}

bool DisconnectSound::Restore() {
    if (!Applies()) {
        return true;
    }
    if (!Writable()) {
        return false;
    }
    bool written = true;
    if (!m_strSavedDisconnectSound.isEmpty() && m_store->Read().isEmpty()) {
        written = m_store->Write(m_strSavedDisconnectSound);
    }
    m_strSavedDisconnectSound.clear();
    return written;
}
