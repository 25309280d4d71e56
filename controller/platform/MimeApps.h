// SPDX-License-Identifier: MIT
#pragma once
// Which application opens files of a MIME type, as the desktop's associations say (the
// freedesktop rules for mimeapps.list), for example the PDF reader that opens the manual.
//
// The mimeapps.list files are read in this order, each folder's desktop-specific files (one per
// name in $XDG_CURRENT_DESKTOP, "gnome-mimeapps.list") before its plain mimeapps.list:
// $XDG_CONFIG_HOME, each of $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications, each of
// $XDG_DATA_DIRS/applications.
//  1. [Default Applications]: the first application listed for the type, in the first file
//     that lists one that can be started, is the answer.
//  2. Otherwise the most preferred application associated with the type: those of [Added
//     Associations] in the order of the files, then the installed entries whose MimeType lists
//     the type (DesktopEntryDirs::All order). [Removed Associations] in a file hide the
//     application from the files after it and from the installed entries. Additions and
//     removals apply only to entries installed in the same data folder or a later one, so a
//     system file cannot speak for an entry the user installed; desktop-specific files hold
//     defaults only.
// The type's aliases are the type itself; when nothing opens it, its parent types are asked
// in the same way, most specific first, except application/octet-stream: a program that opens
// any file (a hex editor) is not what a user means by a program for this type.
//
// An application "can be started" when its entry is valid, of type Application, not hidden,
// its TryExec is installed and its Exec line names an executable program.
//
// Qt Core only; reads the files on each question; safe to use from any thread.

#include "platform/DesktopEntry.h"

#include <QStringList>
#include <optional>

namespace platform {

class MimeApps {
public:
    struct Folders {
        QStringList configDirs; // $XDG_CONFIG_HOME first, then $XDG_CONFIG_DIRS
        QStringList dataDirs;   // $XDG_DATA_HOME first, then $XDG_DATA_DIRS
        QStringList desktops;   // the names of $XDG_CURRENT_DESKTOP in order, lower case
    };
    static Folders FoldersFromEnvironment();

    explicit MimeApps(Folders folders = FoldersFromEnvironment());

    // The entry of the application that opens files of the type, or none.
    std::optional<DesktopEntry> DefaultApplication(const QString& mimeType) const;

    // Whether the application can be started (see above).
    static bool CanStart(const DesktopEntry& entry);

private:
    struct ListFile {
        KeyFile file;
        int dataLevel = 0; // additions and removals apply to entries of this data folder on
        bool desktopSpecific = false;
    };
    std::vector<ListFile> ReadListFiles() const;
    std::optional<DesktopEntry> DefaultFor(const std::vector<ListFile>& lists,
                                           const QStringList& names) const;
    std::optional<DesktopEntry> AssociatedWith(const std::vector<ListFile>& lists,
                                               const QStringList& names) const;

    Folders m_folders;
    DesktopEntryDirs m_entries;
};

} // namespace platform
