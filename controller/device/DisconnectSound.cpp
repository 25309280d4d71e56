#include "device/DisconnectSound.h"

CDisconnectSound::CDisconnectSound(unsigned osMajor, std::unique_ptr<IDisconnectSoundStore> store)
    : m_nOsMajor(osMajor), m_store(std::move(store)) {}

bool CDisconnectSound::Silence() {
    if (!Applies()) {
        return true;
    }
    if (!Writable()) {
        return false;
    }
    m_strSavedDisconnectSound = m_store->Read();
    return m_store->Write(QString());
}

bool CDisconnectSound::Restore() {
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
