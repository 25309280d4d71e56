#pragma once
// The start-at-login entry: the XDG autostart file
// $XDG_CONFIG_HOME/autostart/TLX27NCtrl.desktop, whose Exec line is the program's path in
// double quotes, without arguments.

#include <QString>

namespace platform::autostart {

QString EntryPath();

// The entry starts the program at login: it exists, can be read, and is not switched off.
// Desktops' start-up settings switch an entry off without deleting it, by writing Hidden=true
// or X-GNOME-Autostart-enabled=false into its [Desktop Entry] group; such an entry starts
// nothing, so it does not count.
bool IsEnabled();

// Writes (or replaces, also a switched-off one) the entry for this program; true when written.
bool Write(const QString& programPath);

// Deletes the entry; true when it was deleted.
bool Remove();

// The Exec value for a program path: the path in double quotes, escaped as desktop entries
// require, so that any path (with spaces, quotes, '$', '%' or backslashes) starts that program.
QString ExecValue(const QString& programPath);

} // namespace platform::autostart
