// SPDX-License-Identifier: MIT
#include "platform/Profile.h"

#include <QSettings>

namespace platform {

namespace {

// Each profile call builds its own ProfileGroup, which opens the INI settings and enters the
// group, so keys are relative to that group and no object lasts between calls. Writers finish with
// Commit to learn whether the value reached the file.
class ProfileGroup {
public:
    ProfileGroup()
        : m_settings(QSettings::IniFormat, QSettings::UserScope,
                     QStringLiteral("Morvane Corporation"), QStringLiteral("TLX-27N Controller")) {
        m_settings.beginGroup(QStringLiteral("TLX-27N"));
    }

    QSettings& operator*() { return m_settings; }
    QSettings* operator->() { return &m_settings; }

    bool Commit() {
        // setValue alone may leave the change in memory; syncing first lets the status show a
        // failed write.
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }

private:
    QSettings m_settings;
};

} // namespace

int GetProfileInt(const QString& key, int defaultValue) {
    ProfileGroup profile;
    bool ok = false;
    const int value = profile->value(key).toInt(&ok);
    // toInt gives 0 on failure, so ok tells a stored 0 from a missing or non-numeric value.
    return ok ? value : defaultValue;
}

QString GetProfileString(const QString& key, const QString& defaultValue) {
    ProfileGroup profile;
    const QVariant value = profile->value(key);
    // A stored empty string is valid and wins over the default.
    return value.isValid() ? value.toString() : defaultValue;
}

bool WriteProfileInt(const QString& key, int value) {
    ProfileGroup profile;
    profile->setValue(key, value);
    return profile.Commit();
}

bool WriteProfileString(const QString& key, const QString& value) {
    ProfileGroup profile;
    profile->setValue(key, value);
    return profile.Commit();
}

} // namespace platform
