// SPDX-License-Identifier: MIT
#pragma once
// Freedesktop desktop entries (".desktop" files): reading one, turning its Exec line into a
// command that starts without a shell, and finding installed entries by desktop file id.
//
// Qt Core only; value objects, safe to use from any thread.

#include "platform/KeyFile.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcDesktopEntries)

namespace platform {

class DesktopEntry {
public:
    enum class Type { Missing, Application, Link, Directory, Other };

    DesktopEntry() = default; // an entry that was never read: not valid

    // A key file (KeyFile.h) that must have a [Desktop Entry] group.
    static DesktopEntry Read(const QString& path);
    static DesktopEntry FromText(QByteArrayView text, const QString& path = {});

    const KeyFile& File() const { return m_file; } // every group, for keys not named below
    bool IsValid() const { return m_file.IsValid(); }
    QString ErrorText() const { return m_file.ErrorText(); }
    const QString& FilePath() const { return m_file.FilePath(); }
    const QString& Id() const { return m_id; } // the desktop file id when installed, else empty

    // Values of the [Desktop Entry] group.
    QString String(const QString& key) const { return m_file.String(MainGroup(), key); }
    QStringList List(const QString& key) const { return m_file.List(MainGroup(), key); }
    bool Boolean(const QString& key, bool fallback = false) const {
        return m_file.Boolean(MainGroup(), key, fallback);
    }
    Type GetType() const;
    QString Name() const { return String(QStringLiteral("Name")); }
    QString Icon() const { return String(QStringLiteral("Icon")); }
    bool Hidden() const { return Boolean(QStringLiteral("Hidden")); }
    bool NoDisplay() const { return Boolean(QStringLiteral("NoDisplay")); }
    bool Terminal() const { return Boolean(QStringLiteral("Terminal")); }
    QString WorkingDir() const { return String(QStringLiteral("Path")); } // may be empty
    QStringList MimeTypes() const { return List(QStringLiteral("MimeType")); }
    bool HasMimeType(const QString& mimeType) const; // compared without regard to case

    // TryExec: true when it is absent, or names an executable file (see ResolveProgram).
    bool IsInstalled() const;

    // The Exec line as a command. Quoting is undone as freedesktop desktop entries define it: an
    // argument with a reserved character (blank, " ' \ > < ~ | & ; $ * ? # `) is quoted whole
    // in double quotes, inside which only \" \` \$ and \\ are escapes. Anything else (an
    // unclosed quote, a reserved character outside quotes, a quote inside a word) refuses the
    // whole line: the line was written for a shell, and no shell is ever used to run it.
    // Field codes are then expanded for files (local paths):
    //   %f %u   the first file, as one argument (the program takes one file at a time)
    //   %F %U   every file, one argument each; only allowed as a whole argument
    //   %i      "--icon" and the Icon value as two arguments (none without an icon)
    //   %c      the Name value      %k   the path of the entry's file     %%   a '%'
    //   %d %D %n %N %v %m           deprecated: removed
    // An argument made only of field codes that expand to nothing is left out. Without files the
    // file codes are removed; files given to a line without a file code are appended, one
    // argument each. Any other field code, more than one file code, or a field code in the
    // program's name refuses the line, as does a program name with '='.
    enum class ExecStatus { Ok, NoExec, BadSyntax, BadFieldCode, ProgramNotFound };
    struct Command {
        QString program;       // absolute path of the executable file (see ResolveProgram)
        QStringList arguments; // every further argument
        QString workingDir;    // the Path key, or empty
    };
    struct ExecResult {
        ExecStatus status = ExecStatus::NoExec;
        Command command; // filled when status is Ok
    };
    ExecResult Exec(const QStringList& files = {}) const;

    // The entry's program: the first word of Exec, resolved; empty when Exec is missing or
    // refused, or names no executable file.
    QString Program() const;

    // A program named in an entry: an absolute path names itself, a bare name is looked up on
    // the PATH; the answer is the absolute path of an executable regular file, or empty (also
    // for a relative path with a folder in it, which names nothing).
    static QString ResolveProgram(const QString& nameOrPath);

    static QString MainGroup() { return QStringLiteral("Desktop Entry"); }

private:
    KeyFile m_file;
    QString m_id;

    friend class DesktopEntryDirs;
};

// The "applications" folders below the data folders, most important first ($XDG_DATA_HOME,
// then each of $XDG_DATA_DIRS), and the entries installed there by desktop file id: the path
// below an applications folder with '/' turned into '-' ("kde/okular.desktop" is
// "kde-okular.desktop"). The first folder that holds an id decides; an entry there that says
// Hidden=true is deleted for this user, so the id is not installed. A file that cannot be
// read is passed over (with a line in the log), as if it were not there.
class DesktopEntryDirs {
public:
    // The data folders as the environment names them (relative paths ignored).
    static DesktopEntryDirs FromEnvironment();
    explicit DesktopEntryDirs(QStringList dataDirs);

    const QStringList& DataDirs() const { return m_dataDirs; }

    struct Found {
        DesktopEntry entry;
        int dirIndex = 0; // index in DataDirs() of the folder that holds the entry
    };
    // An id is a file name ending in ".desktop", without '/'; anything else finds nothing.
    std::optional<Found> FindById(const QString& id) const;
    // Every installed entry, each id once, in the order of the folders, then by id.
    std::vector<Found> All() const;

private:
    QStringList m_dataDirs;
};

} // namespace platform
