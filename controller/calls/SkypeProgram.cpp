// SPDX-License-Identifier: MIT
#include "calls/SkypeProgram.h"

#include "platform/MimeApps.h"
#include "skype/SkypeLog.h"

namespace calls {
namespace {

// The desktop entries of the Skype packages, the most common first: the vendor's package, the
// snap, the flatpak, and the older name.
constexpr const char* kSkypeEntries[] = {
    "skypeforlinux.desktop",
    "skype_skypeforlinux.desktop",
    "com.skype.Client.desktop",
    "skype.desktop",
};

constexpr const char* kSkypePrograms[] = {"skypeforlinux", "skype"};

} // namespace

std::optional<SkypeProgram> FindSkypeProgram(const platform::DesktopEntryDirs& entries) {
    for (const char* id : kSkypeEntries) {
        const std::optional<platform::DesktopEntryDirs::Found> found =
            entries.FindById(QString::fromLatin1(id));
        if (!found) {
            continue;
        }
        // An entry that cannot be started does not end the search: a later entry, or a program
        // found by name, may still serve.
        if (!platform::MimeApps::CanStart(found->entry)) {
            qCInfo(skype::SkypeLog).noquote()
                << "the desktop entry" << found->entry.FilePath() << "cannot be started";
            continue;
        }
        const platform::DesktopEntry::Command command = found->entry.Exec().command;
        // The entry's own arguments are kept with its program, as a packaged Skype may need them
        // to run.
        return SkypeProgram{command.program, command.arguments};
    }
    // Reached only when no entry could be used. A program found by name is started without
    // arguments.
    for (const char* name : kSkypePrograms) {
        const QString path = platform::DesktopEntry::ResolveProgram(QString::fromLatin1(name));
        if (!path.isEmpty()) {
            return SkypeProgram{path, {}};
        }
    }
    return std::nullopt;
}

} // namespace calls
