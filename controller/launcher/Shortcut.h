// SPDX-License-Identifier: MIT
#pragma once
// Shortcuts the user may assign to the go button, and what they lead to: desktop entries (a
// name ending in ".desktop", exactly so) and symbolic links. Qt Core only; no state.

#include <QString>
#include <QStringList>

namespace launcher {

// A path whose name ends in ".desktop", in these letters: read as a desktop entry.
bool IsDesktopEntryPath(const QString& path);
// A name that ends in ".desktop" in other letters (".DESKTOP"): not read, handed on as it is.
bool IsOtherCaseDesktopEntryPath(const QString& path);

// The program a desktop entry stands for: the installed program its TryExec names (as an
// installer's shortcut stands for the component it installed), else ResolveShellLink. 0 with
// target filled, or -1 (target unchanged).
int ResolveShortcut(const QString& path, QString& target);

// The target of a link: for a desktop entry its program (the first word of its Exec line, found
// on the PATH when it is not absolute), for a symbolic link the file it names (one step, as an
// absolute path). False when there is none (target unchanged).
bool ResolveShellLink(const QString& path, QString& target);

// The path, then each file its symbolic links lead to, one step at a time (ending at a file
// that is no link, or after as many steps as the kernel follows).
QStringList LinkChain(const QString& path);

} // namespace launcher
