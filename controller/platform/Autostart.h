// SPDX-License-Identifier: MIT
#pragma once
// The start-at-login entry: the XDG autostart file
// $XDG_CONFIG_HOME/autostart/TLX27NCtrl.desktop, whose Exec line is the program's path in
// double quotes, without arguments. It is written from the program's installed desktop entry
// (tlx27n-controller.desktop), so that the desktop's start-up settings show the program with
// its name, comment and icon in every language the entry has.

#include <QString>

namespace platform::autostart {

QString EntryPath();

// The entry starts the program at login: it exists, can be read, and is not switched off.
// Desktops' start-up settings switch an entry off without deleting it, by writing Hidden=true
// or X-GNOME-Autostart-enabled=false into its [Desktop Entry] group; such an entry starts
// nothing, so it does not count.
bool IsEnabled();

// The desktop entry installed with the program at programPath: the one its own install put
// beside it (../share/applications/ from its folder), else the one installed for the desktop
// (the XDG data folders); empty when there is none.
QString InstalledEntry(const QString& programPath);

// Writes (or replaces, also a switched-off one) the entry for this program; true when written.
// The [Desktop Entry] group of `installedEntry` is taken over but for what starts the program
// (Exec, TryExec, D-Bus activation, actions) and what switches an entry off; Exec is the
// program's path alone. Without a readable application entry there, a short entry of the
// program's own is written (name, icon, Exec).
bool Write(const QString& programPath, const QString& installedEntry);
// The same from the program's InstalledEntry().
bool Write(const QString& programPath);

// Deletes the entry; true when it was deleted.
bool Remove();

// The Exec value for a program path: the path in double quotes, escaped as desktop entries
// require, so that any path (with spaces, quotes, '$', '%' or backslashes) starts that program.
QString ExecValue(const QString& programPath);

} // namespace platform::autostart
