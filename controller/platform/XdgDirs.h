// SPDX-License-Identifier: MIT
#pragma once
// The XDG base directories, most important first: the user's own
// ($XDG_DATA_HOME, $XDG_CONFIG_HOME or their defaults), then the system's ($XDG_DATA_DIRS,
// $XDG_CONFIG_DIRS or their defaults). Relative paths, which XDG says to ignore,
// and repeated folders are left out.

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

inline QStringList XdgDirs(QStandardPaths::StandardLocation location) {
    QStringList dirs = QStandardPaths::standardLocations(location);
    dirs.removeIf([](const QString& dir) { return !QDir::isAbsolutePath(dir); });
    for (QString& dir : dirs) {
        dir = QDir::cleanPath(dir);
    }
    dirs.removeDuplicates();
    return dirs;
}

} // namespace platform
