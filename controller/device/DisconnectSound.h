// SPDX-License-Identifier: MIT
#pragma once
// The system's sound for a removed device. On versions 5.x and earlier the system plays it on
// every restart of the unit (a reset, a USB mode change, a firmware update), so the controller
// silences it while it runs and puts it back when it ends; from version 6.0 on the setting is
// never read or written.
//
// The setting is a sound file name, empty for no sound, kept in a store the system provides.
// Linux has no such setting: the program runs without a store, and then nothing is silenced
// or restored. Tests give a store of their own.

#include <QString>
#include <memory>

class IDisconnectSoundStore {
public:
    virtual ~IDisconnectSoundStore() = default;
    // Whether the setting can be opened for writing.
    virtual bool CanWrite() const = 0;
    // The sound file name; empty when it cannot be read.
    virtual QString Read() const = 0;
    virtual bool Write(const QString& soundFile) = 0;
};

class DisconnectSound {
public:
    // store: null when the system has no such setting.
    DisconnectSound(unsigned osMajor, std::unique_ptr<IDisconnectSoundStore> store);

    // Saves the current sound and writes the empty one. True when written or nothing had to
    // be written; false when the setting cannot be opened (nothing changes then).
    bool Silence();
    // Writes the saved sound back when the setting is still silenced (a sound the user chose
    // meanwhile is left alone) and forgets it. Results as Silence.
    bool Restore();

    // The sound saved by Silence, empty when none is saved.
    const QString& Saved() const { return m_strSavedDisconnectSound; }

private:
    bool Applies() const { return m_osMajor <= 5; }
    bool Writable() const { return m_store && m_store->CanWrite(); }

    unsigned m_osMajor;
    std::unique_ptr<IDisconnectSoundStore> m_store;
    QString m_strSavedDisconnectSound;
};
