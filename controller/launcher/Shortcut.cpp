// SPDX-License-Identifier: MIT
#include "launcher/Shortcut.h"

#include "platform/DesktopEntry.h"
#include "platform/Log.h"

#include <QFileInfo>

namespace launcher {

namespace {

const QString kDesktopSuffix = QStringLiteral(".desktop");

// The number of links the kernel follows in one path before it gives up (ELOOP).
constexpr int kMaxLinkSteps = 40;

// The file a symbolic link names (one step, as an absolute path); empty for anything else.
QString LinkTarget(const QString& path) {
    const QFileInfo link(path);
    return link.isSymLink() ? link.symLinkTarget() : QString();
}

// The program an entry that was read from path names to run; false when there is none.
bool EntryProgram(const platform::DesktopEntry& entry, const QString& path, QString& target) {
    if (!entry.IsValid()) {
        qCInfo(lcLauncher).noquote() << "not a desktop entry:" << entry.ErrorText();
        return false;
    }
    const QString program = entry.Program();
    if (program.isEmpty()) {
        qCInfo(lcLauncher) << "the desktop entry" << path << "names no program to run";
        return false;
    }
    target = program;
    return true;
}

} // namespace

bool IsDesktopEntryPath(const QString& path) {
    return path.endsWith(kDesktopSuffix, Qt::CaseSensitive);
}

bool IsOtherCaseDesktopEntryPath(const QString& path) {
    return path.endsWith(kDesktopSuffix, Qt::CaseInsensitive) && !IsDesktopEntryPath(path);
}

int ResolveShortcut(const QString& path, QString& target) {
    const platform::DesktopEntry entry = platform::DesktopEntry::Read(path);
    const QString tryExec = entry.String(QStringLiteral("TryExec"));
    if (!tryExec.isEmpty()) {
        if (const QString installed = platform::DesktopEntry::ResolveProgram(tryExec);
            !installed.isEmpty()) {
            target = installed;
            return 0;
        }
    }
    // The entry is read once: a name that is no desktop entry's is a symbolic link, maybe.
    const bool resolved = IsDesktopEntryPath(path) ? EntryProgram(entry, path, target)
                                                   : ResolveShellLink(path, target);
    return resolved ? 0 : -1;
}

bool ResolveShellLink(const QString& path, QString& target) {
    if (IsDesktopEntryPath(path)) {
        return EntryProgram(platform::DesktopEntry::Read(path), path, target);
    }
    const QString linked = LinkTarget(path);
    if (linked.isEmpty()) {
        return false;
    }
    target = linked;
    return true;
}

QStringList LinkChain(const QString& path) {
    QStringList chain{path};
    for (int step = 0; step < kMaxLinkSteps; ++step) {
        const QString linked = LinkTarget(chain.constLast());
        if (linked.isEmpty()) {
            break;
        }
        chain << linked;
    }
    return chain;
}

} // namespace launcher
