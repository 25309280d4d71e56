// SPDX-License-Identifier: MIT
#include "platform/MimeApps.h"

#include "platform/XdgDirs.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <algorithm>

namespace platform {

namespace {

const QString kDefaults = QStringLiteral("Default Applications");
const QString kAdded = QStringLiteral("Added Associations");
const QString kRemoved = QStringLiteral("Removed Associations");

// The names of the type and of each parent type, most specific first; each with its aliases.
std::vector<QStringList> TypeNames(const QString& mimeType) {
    const QMimeDatabase database;
    const auto namesOf = [&database](const QString& name) {
        // The name as asked comes first and stays even when the database does not know it, so a
        // list file can still answer for an unregistered type.
        QStringList names{name};
        if (const QMimeType type = database.mimeTypeForName(name); type.isValid()) {
            names << type.name() << type.aliases();
        }
        names.removeDuplicates();
        return names;
    };
    std::vector<QStringList> levels{namesOf(mimeType)};
    for (const QString& parent : database.mimeTypeForName(mimeType).allAncestors()) {
        if (parent != QStringLiteral("application/octet-stream")) {
            levels.push_back(namesOf(parent));
        }
    }
    return levels;
}

// The ids a group lists for any of the names (MIME types are compared without regard to case).
QStringList IdsFor(const KeyFile& file, const QString& group, const QStringList& names) {
    QStringList ids;
    const QStringList keys = file.Keys(group);
    // Names form the outer loop, so ids listed under the name as asked come before those listed
    // under an alias, whatever the order of keys in the file.
    for (const QString& name : names) {
        for (const QString& key : keys) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                ids << file.List(group, key);
            }
        }
    }
    return ids;
}

} // namespace

MimeApps::Folders MimeApps::FoldersFromEnvironment() {
    Folders folders{XdgDirs(QStandardPaths::GenericConfigLocation),
                    XdgDirs(QStandardPaths::GenericDataLocation),
                    {}};
    // "ubuntu:GNOME" gives "ubuntu" and "gnome", and this order decides whose file is read first.
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    for (const QString& desktop : desktops) {
        // A name is part of a file name: one with a folder in it names no file of ours.
        if (!desktop.contains(u'/')) {
            folders.desktops << desktop.toLower();
        }
    }
    return folders;
}

// m_entries is built from m_folders, not from the parameter, which has been moved from by then;
// this relies on m_folders being declared first.
MimeApps::MimeApps(Folders folders)
    : m_folders(std::move(folders)), m_entries(m_folders.dataDirs) {}

bool MimeApps::CanStart(const DesktopEntry& entry) {
    return entry.IsValid() && entry.GetType() == DesktopEntry::Type::Application &&
           !entry.Hidden() && entry.IsInstalled() &&
           entry.Exec().status == DesktopEntry::ExecStatus::Ok;
}

std::vector<MimeApps::ListFile> MimeApps::ReadListFiles() const {
    std::vector<ListFile> lists;
    const auto read = [&](const QString& path, int level, bool desktopSpecific) {
        // A missing list is normal and passes silently; one that exists but is not valid is logged
        // and skipped.
        if (!QFileInfo::exists(path)) {
            return;
        }
        KeyFile file = KeyFile::Read(path);
        if (!file.IsValid()) {
            qCWarning(lcDesktopEntries).noquote() << "ignored:" << file.ErrorText();
            return;
        }
        lists.push_back({std::move(file), level, desktopSpecific});
    };
    const auto readFolder = [&](const QString& dir, int level) {
        for (const QString& desktop : m_folders.desktops) {
            read(dir + u'/' + desktop + QStringLiteral("-mimeapps.list"), level, true);
        }
        read(dir + QStringLiteral("/mimeapps.list"), level, false);
    };
    for (const QString& dir : m_folders.configDirs) {
        // Level 0 lets configuration files speak for entries of every data folder, while a data
        // folder's own files get that folder's index.
        readFolder(dir, 0);
    }
    for (int level = 0; level < m_folders.dataDirs.size(); ++level) {
        readFolder(m_folders.dataDirs[level] + QStringLiteral("/applications"), level);
    }
    return lists;
}

std::optional<DesktopEntry> MimeApps::DefaultApplication(const QString& mimeType) const {
    const std::vector<ListFile> lists = ReadListFiles();
    for (const QStringList& names : TypeNames(mimeType)) {
        if (std::optional<DesktopEntry> entry = DefaultFor(lists, names)) {
            return entry;
        }
        if (std::optional<DesktopEntry> entry = AssociatedWith(lists, names)) {
            return entry;
        }
    }
    qCInfo(lcDesktopEntries) << "no application opens" << mimeType;
    return std::nullopt;
}

std::optional<DesktopEntry> MimeApps::DefaultFor(const std::vector<ListFile>& lists,
                                                 const QStringList& names) const {
    for (const ListFile& list : lists) {
        // Defaults carry no level check, so a file in a later data folder may name an entry
        // installed in an earlier one.
        for (const QString& id : IdsFor(list.file, kDefaults, names)) {
            const std::optional<DesktopEntryDirs::Found> found = m_entries.FindById(id);
            if (found && CanStart(found->entry)) {
                return found->entry;
            }
            qCInfo(lcDesktopEntries).noquote()
                << "default" << id << "of" << list.file.FilePath() << "cannot be started";
        }
    }
    return std::nullopt;
}

std::optional<DesktopEntry> MimeApps::AssociatedWith(const std::vector<ListFile>& lists,
                                                     const QStringList& names) const {
    struct Removal {
        QString id;
        int level;
    };
    // Removals start empty on each call, so one made for a type does not hide the application when
    // a parent type is asked.
    std::vector<Removal> removals;
    const auto removed = [&removals](const DesktopEntryDirs::Found& found) {
        return std::any_of(removals.begin(), removals.end(), [&found](const Removal& r) {
            // A removal at level 1 hides an entry found in folder 1 or 2, but not one in folder 0.
            return r.id == found.entry.Id() && found.dirIndex >= r.level;
        });
    };
    for (const ListFile& list : lists) {
        if (list.desktopSpecific) {
            continue;
        }
        // Additions are taken before the same file's removals, so an id in both groups can still
        // be chosen here; the removal counts from the next file on.
        for (const QString& id : IdsFor(list.file, kAdded, names)) {
            const std::optional<DesktopEntryDirs::Found> found = m_entries.FindById(id);
            if (found && found->dirIndex >= list.dataLevel && !removed(*found) &&
                CanStart(found->entry)) {
                return found->entry;
            }
        }
        for (const QString& id : IdsFor(list.file, kRemoved, names)) {
            removals.push_back({id, list.dataLevel});
        }
    }
    // The scan comes last because it must respect the removals of all plain files, which are
    // complete only now.
    for (const DesktopEntryDirs::Found& found : m_entries.All()) {
        const bool listed = std::any_of(names.begin(), names.end(), [&found](const QString& n) {
            return found.entry.HasMimeType(n);
        });
        if (listed && !removed(found) && CanStart(found.entry)) {
            return found.entry;
        }
    }
    return std::nullopt;
}

} // namespace platform
