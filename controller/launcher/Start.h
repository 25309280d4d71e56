// SPDX-License-Identifier: MIT
#pragma once
// Starting what the user asked for, never through a shell: a desktop entry's command, a
// program, or a document handed to the desktop's opener. Each returns whether the start was
// accepted; what could not be started leaves a line in the log (tlx27n.launcher).

#include "platform/DesktopEntry.h"

#include <QString>
#include <QStringList>

namespace launcher {

// A desktop entry's whole command for these files: its Exec line with the field codes
// expanded, in its Path folder, inside the desktop's terminal (x-terminal-emulator -e) when it
// says Terminal=true. An entry of Type=Link opens its URL with the desktop's opener. An entry
// that cannot be started (deleted with Hidden=true, its TryExec not installed, an Exec line
// that is refused or names no program) starts nothing.
bool StartEntry(const platform::DesktopEntry& entry, const QStringList& files = {});

// A file: a program this user may run is started with no arguments; anything else (a document)
// goes to the desktop's opener.
bool StartFile(const QString& path);

// A file handed to the desktop's opener as it is.
bool OpenDocument(const QString& path);

} // namespace launcher
