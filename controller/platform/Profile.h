// SPDX-License-Identifier: MIT
#pragma once
// The per-user profile: an INI file kept by QSettings for the organisation "Morvane
// Corporation" and the application "TLX-27N Controller"
// ($XDG_CONFIG_HOME/Morvane Corporation/TLX-27N Controller.ini). Every value of the controller
// lies in the group "TLX-27N". Reads fall back to the default when a value is missing or not of
// the asked type; writes report whether the file was written.

#include <QString>

namespace platform {

int GetProfileInt(const QString& key, int defaultValue);
QString GetProfileString(const QString& key, const QString& defaultValue);
bool WriteProfileInt(const QString& key, int value);
bool WriteProfileString(const QString& key, const QString& value);

} // namespace platform
