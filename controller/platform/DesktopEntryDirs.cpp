// SPDX-License-Identifier: MIT
// Installed desktop entries by desktop file id (see DesktopEntry.h).

#include "platform/DesktopEntry.h"
#include "platform/XdgDirs.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace platform {

namespace {

// Maps desktop file ids to files below the data folders' "applications" folders, and back. A
// lookup by id walks the folders in order and stops at the first readable entry, even when that
// entry hides the id. The full listing gathers ids from the file names, then sends each through
// the same lookup, so both agree on which file wins.
QString ApplicationsDir(const QString& dataDir) {
    return dataDir + QStringLiteral("/applications");
}

bool IsDesktopFileId(const QString& id) {
    // The suffix alone is 8 characters, so a longer id has a name before it.
    return id.endsWith(QStringLiteral(".desktop")) && id.size() > 8 && !id.contains(u'/') &&
           !id.contains(QChar(0));
}

// The file for the rest of an id below dir: "a-b-c.desktop" is a-b-c.desktop itself, or
// a/b-c.desktop, a-b/c.desktop, a/b/c.desktop ..., the file directly in dir first.
std::optional<QString> FindFile(const QString& dir, const QString& rest) {
    const QString direct = dir + u'/' + rest;
    if (QFileInfo(direct).isFile()) {
        return direct;
    }
    // Each dash may stand for a folder boundary. For "kde-okular.desktop" without a direct file,
    // the dash at 3 tries the folder "kde" with the rest "okular.desktop". A folder without a
    // match does not end the search; the next dash is tried. The rest shrinks at every level, so
    // the recursion ends.
    for (qsizetype dash = rest.indexOf(u'-'); dash > 0; dash = rest.indexOf(u'-', dash + 1)) {
        const QString sub = dir + u'/' + rest.left(dash);
        if (QFileInfo(sub).isDir()) {
            if (std::optional<QString> found = FindFile(sub, rest.mid(dash + 1))) {
                return found;
            }
        }
    }
    return std::nullopt;
}

} // namespace

DesktopEntryDirs DesktopEntryDirs::FromEnvironment() {
    return DesktopEntryDirs(XdgDirs(QStandardPaths::GenericDataLocation));
}

DesktopEntryDirs::DesktopEntryDirs(QStringList dataDirs) : m_dataDirs(std::move(dataDirs)) {}

std::optional<DesktopEntryDirs::Found> DesktopEntryDirs::FindById(const QString& id) const {
    if (!IsDesktopFileId(id)) {
        qCInfo(lcDesktopEntries) << "not a desktop file id:" << id;
        return std::nullopt;
    }
    for (int index = 0; index < m_dataDirs.size(); ++index) {
        const std::optional<QString> path = FindFile(ApplicationsDir(m_dataDirs[index]), id);
        if (!path) {
            continue;
        }
        Found found{DesktopEntry::Read(*path), index};
        if (!found.entry.IsValid()) {
            qCInfo(lcDesktopEntries).noquote() << "passed over:" << found.entry.ErrorText();
            continue;
        }
        if (found.entry.Hidden()) {
            qCDebug(lcDesktopEntries).noquote() << id << "is deleted by" << *path;
            // Returning instead of continuing keeps a less important folder from bringing the
            // deleted entry back.
            return std::nullopt;
        }
        // The id is set here and not by Read, so an entry read directly by path has an empty one.
        found.entry.m_id = id;
        return found;
    }
    return std::nullopt;
}

std::vector<DesktopEntryDirs::Found> DesktopEntryDirs::All() const {
    // A set, because several folders may hold the same id.
    QSet<QString> ids;
    for (const QString& dataDir : m_dataDirs) {
        const QDir base(ApplicationsDir(dataDir));
        QDirIterator it(base.path(), {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            ids.insert(base.relativeFilePath(it.next()).replace(u'/', u'-'));
        }
    }
    std::vector<Found> all;
    for (const QString& id : ids) {
        // Ids whose entry is hidden or cannot be read drop out here.
        if (std::optional<Found> found = FindById(id)) {
            all.push_back(std::move(*found));
        }
    }
    // QSet has no defined order. Since ids are unique, folder index and then id give a fixed
    // order.
    std::sort(all.begin(), all.end(), [](const Found& a, const Found& b) {
        return a.dirIndex != b.dirIndex ? a.dirIndex < b.dirIndex : a.entry.Id() < b.entry.Id();
    });
    return all;
}

} // namespace platform
