// SPDX-License-Identifier: MIT
// Which application opens a MIME type: defaults, added and removed associations in the
// mimeapps.list files in their order (desktop-specific first), the installed entries'
// MimeType, aliases and parent types, and the folders the environment names.

#include "platform/MimeApps.h"

#include "DesktopFiles.h"

#include <gtest/gtest.h>

namespace {

using platform::MimeApps;

// The folders of a case: config home and system config, data home and two system data folders.
enum Dir { ConfigHome, ConfigSys, DataHome, Data1, Data2 };
// Indexed by Dir, so both must keep the same order. List also relies on the data folders coming
// after the config folders in the enum.
const char* const kDirs[] = {"config", "etc/xdg", "data", "usr/local/share", "usr/share"};

// A file that Check writes before it asks, so a row can describe its whole setup as data.
struct File {
    QString path; // below the case's folder
    QByteArray text;
};

// Builds an entry that can be started, because the fixture installs a program called viewer. The
// types are inserted as given, which lets rows vary capitals and the closing semicolon; extra
// lines land in the same group.
QByteArray App(const char* mimeTypes, const char* extra = "") {
    return QByteArray("[Desktop Entry]\nType=Application\nName=x\nExec=viewer %U\nMimeType=") +
           mimeTypes + "\n" + extra;
}

// Entry(Data2, "a.desktop", ...) becomes usr/share/applications/a.desktop, and the file name is
// the id that a row expects as its answer.
File Entry(Dir dir, const char* id, const QByteArray& text) {
    return {QStringLiteral("%1/applications/%2").arg(QLatin1String(kDirs[dir]), QLatin1String(id)),
            text};
}

// A mimeapps.list (or a desktop-specific one, by its name) of a config or data folder.
File List(Dir dir, const QByteArray& text, const char* name = "mimeapps.list") {
    // Config folders hold the list directly, data folders in their applications folder: ConfigSys
    // gives etc/xdg/mimeapps.list, Data1 gives usr/local/share/applications/mimeapps.list.
    const QString folder = dir >= DataHome ? QStringLiteral("/applications") : QString();
    return {QLatin1String(kDirs[dir]) + folder + u'/' + QLatin1String(name), text};
}

// The last two members have defaults, so a row that asks for PDF without a desktop name can end
// after its answer.
struct Case {
    const char* name;
    std::vector<File> files;
    const char* answer; // the id of the answer, or "none"
    QStringList desktops = {};
    const char* type = "application/pdf";
};

// Check builds one case from its row: it writes the files into a folder of its own, hands the five
// folder paths to MimeApps and compares the id that comes back. The fixture supplies the only
// program the entries can start.
class MimeAppsTest : public testing::Test {
protected:
    // PATH names only the folder with viewer, so gone and no-such-viewer cannot be found, whatever
    // the machine has installed.
    MimeAppsTest() : m_path("PATH", m_bin.Path()) { m_bin.Program(QStringLiteral("viewer")); }

    static void Check(const Case& c) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so files of one row cannot influence the next.
        const desktopfiles::Folder folder;
        for (const File& f : c.files) {
            // The order of writing carries no meaning; several rows list the less important file
            // first to show that precedence comes from the folders.
            folder.Write(f.path, f.text);
        }
        QStringList at;
        for (const char* dir : kDirs) {
            // All five paths are passed on, also those in which the case wrote nothing, so
            // MimeApps has to cope with folders that do not exist.
            at << folder.Path(QLatin1String(dir));
        }
        // Within both lists the more important folder comes first; the order given here is the
        // precedence that the rows test.
        const MimeApps apps(
            {{at[ConfigHome], at[ConfigSys]}, {at[DataHome], at[Data1], at[Data2]}, c.desktops});
        const auto entry = apps.DefaultApplication(QString::fromLatin1(c.type));
        EXPECT_EQ(entry ? entry->Id() : QStringLiteral("none"), QString::fromLatin1(c.answer));
    }

    // Must stay before m_path: members are initialized in the order of their declaration, and
    // m_path takes its value from this folder.
    const desktopfiles::Folder m_bin;
    const desktopfiles::ScopedEnv m_path;
};

TEST_F(MimeAppsTest, InstalledEntriesThatListTheTypeOpenIt) {
    // No row has a mimeapps.list, so only the entries decide. Folder order beats id: z.desktop in
    // the data home wins over a.desktop in Data1. Within one folder the lower id wins. An entry of
    // the same id in the data home replaces the system's as a whole, so a copy that is hidden or
    // lacks the type leaves no answer. The last row asks for text/x-csrc and is answered through
    // its parent type text/plain.
    const Case cases[] = {
        {"nothing installed", {}, "none"},
        {"an entry for another type", {Entry(Data2, "img.desktop", App("image/png;"))}, "none"},
        {"an entry for the type",
         {Entry(Data2, "a.desktop", App("image/png;application/pdf;"))},
         "a.desktop"},
        {"written in capitals", {Entry(Data2, "a.desktop", App("Application/PDF"))}, "a.desktop"},
        {"by an alias of the type",
         {Entry(Data2, "a.desktop", App("application/x-pdf;"))},
         "a.desktop"},
        {"not shown in menus",
         {Entry(Data2, "a.desktop", App("application/pdf", "NoDisplay=true\n"))},
         "a.desktop"},
        {"the user's folder first",
         {Entry(Data1, "a.desktop", App("application/pdf")),
          Entry(DataHome, "z.desktop", App("application/pdf"))},
         "z.desktop"},
        {"then by id",
         {Entry(Data2, "b.desktop", App("application/pdf")),
          Entry(Data2, "a.desktop", App("application/pdf"))},
         "a.desktop"},
        {"TryExec not installed",
         {Entry(Data2, "a.desktop", App("application/pdf", "TryExec=no-such-viewer\n"))},
         "none"},
        {"program not installed",
         {Entry(Data2, "a.desktop",
                "[Desktop Entry]\nType=Application\nExec=gone %f\nMimeType=application/pdf\n")},
         "none"},
        {"not an application",
         {Entry(Data2, "a.desktop",
                "[Desktop Entry]\nType=Link\nURL=x\nMimeType=application/pdf\n")},
         "none"},
        {"an Exec line that is refused",
         {Entry(Data2, "a.desktop",
                "[Desktop Entry]\nType=Application\nExec=viewer '%f'\nMimeType=application/pdf\n")},
         "none"},
        {"deleted by the user",
         {Entry(Data2, "a.desktop", App("application/pdf")),
          Entry(DataHome, "a.desktop", App("application/pdf", "Hidden=true\n"))},
         "none"},
        {"the user's copy without the type",
         {Entry(Data2, "a.desktop", App("application/pdf")),
          Entry(DataHome, "a.desktop", App("text/plain"))},
         "none"},
        {"a program for any file is no program for this type",
         {Entry(Data2, "hex.desktop", App("application/octet-stream"))},
         "none"},
        {"a parent type",
         {Entry(Data2, "editor.desktop", App("text/plain"))},
         "editor.desktop",
         {},
         "text/x-csrc"},
    };
    for (const Case& row : cases) {
        Check(row);
    }
}

TEST_F(MimeAppsTest, DefaultsComeFirstInTheOrderOfTheFiles) {
    // Without a list, a.desktop would win by its id. An answer of b or c therefore proves that a
    // default was used, and an answer of a that none applied.
    const File a = Entry(Data2, "a.desktop", App("application/pdf"));
    const File b = Entry(Data2, "b.desktop", App("application/pdf"));
    const File c = Entry(Data2, "c.desktop", App("application/pdf"));
    const File plain = Entry(Data2, "plain.desktop", App("text/plain")); // not associated
    // It lists the type, but its TryExec names a program that is not on PATH, so it must be passed
    // over even where a default names it.
    const File unstartable =
        Entry(Data2, "u.desktop", App("application/pdf", "TryExec=no-such-viewer\n"));
    // Folders are compared first: config home, system config, then the data folders. Within a
    // folder the desktop-specific files come before the plain one, in the order of the desktop
    // names. Inside a list the first entry that can start wins: of gone, u, c and b the first is
    // not installed and the second cannot start, so c is the answer. In the row with the broken
    // file its good line naming b is discarded with the rest, and the next file decides.
    const Case cases[] = {
        {"a default",
         {a, b, List(ConfigHome, "[Default Applications]\napplication/pdf=b.desktop\n")},
         "b.desktop"},
        {"the type's key in capitals",
         {a, b, List(ConfigHome, "[Default Applications]\nApplication/PDF=b.desktop;\n")},
         "b.desktop"},
        {"the key of an alias",
         {a, b, List(ConfigHome, "[Default Applications]\napplication/x-pdf=b.desktop;\n")},
         "b.desktop"},
        {"the first installed one of the list",
         {a, b, c,
          List(ConfigHome,
               "[Default "
               "Applications]\napplication/pdf=gone.desktop;u.desktop;c.desktop;b.desktop\n"),
          unstartable},
         "c.desktop"},
        {"none of the list installed: the next file",
         {a, b, c, List(ConfigHome, "[Default Applications]\napplication/pdf=gone.desktop\n"),
          List(ConfigSys, "[Default Applications]\napplication/pdf=c.desktop\n")},
         "c.desktop"},
        {"config home before system config",
         {a, b, c, List(ConfigSys, "[Default Applications]\napplication/pdf=c.desktop\n"),
          List(ConfigHome, "[Default Applications]\napplication/pdf=b.desktop\n")},
         "b.desktop"},
        {"config before data",
         {a, b, c, List(DataHome, "[Default Applications]\napplication/pdf=c.desktop\n"),
          List(ConfigSys, "[Default Applications]\napplication/pdf=b.desktop\n")},
         "b.desktop"},
        {"the data folders in order",
         {a, b, c, List(Data2, "[Default Applications]\napplication/pdf=c.desktop\n"),
          List(Data1, "[Default Applications]\napplication/pdf=b.desktop\n")},
         "b.desktop"},
        {"desktop-specific before plain",
         {a, b, c, List(ConfigHome, "[Default Applications]\napplication/pdf=b.desktop\n"),
          List(ConfigHome, "[Default Applications]\napplication/pdf=c.desktop\n",
               "gnome-mimeapps.list")},
         "c.desktop",
         {QStringLiteral("ubuntu"), QStringLiteral("gnome")}},
        {"the desktop's names in order",
         {a, b, c,
          List(ConfigHome, "[Default Applications]\napplication/pdf=b.desktop\n",
               "gnome-mimeapps.list"),
          List(ConfigHome, "[Default Applications]\napplication/pdf=c.desktop\n",
               "ubuntu-mimeapps.list")},
         "c.desktop",
         {QStringLiteral("ubuntu"), QStringLiteral("gnome")}},
        {"another desktop's file does not count",
         {a, b,
          List(ConfigHome, "[Default Applications]\napplication/pdf=b.desktop\n",
               "kde-mimeapps.list")},
         "a.desktop",
         {QStringLiteral("gnome")}},
        {"a plain file of a more important folder before a desktop-specific one",
         {a, b, c, List(ConfigHome, "[Default Applications]\napplication/pdf=b.desktop\n"),
          List(ConfigSys, "[Default Applications]\napplication/pdf=c.desktop\n",
               "gnome-mimeapps.list")},
         "b.desktop",
         {QStringLiteral("gnome")}},
        {"a default need not list the type",
         {a, plain, List(ConfigHome, "[Default Applications]\napplication/pdf=plain.desktop\n")},
         "plain.desktop"},
        {"a default that cannot start gives way to the associations",
         {a, unstartable, List(ConfigHome, "[Default Applications]\napplication/pdf=u.desktop\n")},
         "a.desktop"},
        {"a default of another type",
         {a, b, List(ConfigHome, "[Default Applications]\nimage/png=b.desktop\n")},
         "a.desktop"},
        {"a broken file is ignored, the others are read",
         {a, b, c,
          List(ConfigHome, "[Default Applications]\napplication/pdf=b.desktop\nbroken line\n"),
          List(ConfigSys, "[Default Applications]\napplication/pdf=c.desktop\n")},
         "c.desktop"},
    };
    for (const Case& row : cases) {
        Check(row);
    }
}

TEST_F(MimeAppsTest, AddedAndRemovedAssociationsChangeThePreferredApplication) {
    // As above, a.desktop is the answer as long as no list changes anything.
    const File a = Entry(Data2, "a.desktop", App("application/pdf"));
    const File b = Entry(Data2, "b.desktop", App("application/pdf"));
    // It does not list PDF, so it can become the answer only through an added association.
    const File plain = Entry(Data2, "plain.desktop", App("text/plain"));
    // The first file that mentions an entry settles it: an earlier removal hides a later addition,
    // and an earlier addition survives a later removal. A list in a data folder reaches only
    // entries of its own folder or later ones, so a removal in Data1 spares a.desktop in the data
    // home but hides it in Data1, where b then wins. Defaults are looked up apart from removals,
    // so in the last row a stays the answer.
    const Case cases[] = {
        {"an added association comes before the entries' own",
         {a, b, plain, List(ConfigHome, "[Added Associations]\napplication/pdf=plain.desktop;\n")},
         "plain.desktop"},
        {"added associations in their order",
         {a, b, plain,
          List(ConfigHome, "[Added Associations]\napplication/pdf=b.desktop;plain.desktop;\n")},
         "b.desktop"},
        {"a removed association hides the entry's own",
         {a, b, List(ConfigHome, "[Removed Associations]\napplication/pdf=a.desktop;\n")},
         "b.desktop"},
        {"every association removed",
         {a, List(ConfigHome, "[Removed Associations]\napplication/pdf=a.desktop\n")},
         "none"},
        {"a removal hides an addition of a later file",
         {a, b, plain, List(ConfigHome, "[Removed Associations]\napplication/pdf=plain.desktop\n"),
          List(ConfigSys, "[Added Associations]\napplication/pdf=plain.desktop\n")},
         "a.desktop"},
        {"an addition stands against a removal of a later file",
         {a, b, plain, List(ConfigHome, "[Added Associations]\napplication/pdf=plain.desktop\n"),
          List(ConfigSys, "[Removed Associations]\napplication/pdf=plain.desktop\n")},
         "plain.desktop"},
        {"desktop-specific files hold defaults only",
         {a, b, plain,
          List(ConfigHome,
               "[Added Associations]\napplication/pdf=plain.desktop\n[Removed "
               "Associations]\napplication/pdf=a.desktop\n",
               "gnome-mimeapps.list")},
         "a.desktop",
         {QStringLiteral("gnome")}},
        {"a system folder's removal does not reach the user's entry",
         {b, Entry(DataHome, "a.desktop", App("application/pdf")),
          List(Data1, "[Removed Associations]\napplication/pdf=a.desktop\n")},
         "a.desktop"},
        {"it reaches an entry of its own folder",
         {b, Entry(Data1, "a.desktop", App("application/pdf")),
          List(Data1, "[Removed Associations]\napplication/pdf=a.desktop\n")},
         "b.desktop"},
        {"a system folder's addition does not reach an entry of a more important folder",
         {b, Entry(Data1, "plain.desktop", App("text/plain")),
          List(Data2, "[Added Associations]\napplication/pdf=plain.desktop\n")},
         "b.desktop"},
        {"it reaches an entry of its own folder or a later one",
         {b, Entry(Data2, "plain.desktop", App("text/plain")),
          List(Data1, "[Added Associations]\napplication/pdf=plain.desktop\n")},
         "plain.desktop"},
        {"a removal does not undo a default",
         {a, b,
          List(ConfigHome, "[Default Applications]\napplication/pdf=a.desktop\n"
                           "[Removed Associations]\napplication/pdf=a.desktop\n")},
         "a.desktop"},
    };
    for (const Case& row : cases) {
        Check(row);
    }
}

TEST(MimeAppsEnvironment, TheFoldersAndDesktopsComeFromTheEnvironment) {
    // Covers three rules: names are put in lower case, the empty one between the two colons is
    // dropped, and so is ../evil. The names become part of a file name such as
    // gnome-mimeapps.list, where a slash would lead out of the folder.
    const desktopfiles::ScopedEnv desktop("XDG_CURRENT_DESKTOP",
                                          QStringLiteral("ubuntu:GNOME::../evil"));
    // The relative folder in the middle must be left out without ending the list, so /etc/b after
    // it still counts.
    const desktopfiles::ScopedEnv configDirs("XDG_CONFIG_DIRS",
                                             QStringLiteral("/etc/a:rel:/etc/b"));
    const desktopfiles::ScopedEnv dataDirs("XDG_DATA_DIRS", QStringLiteral("/opt/share"));
    const MimeApps::Folders folders = MimeApps::FoldersFromEnvironment();
    EXPECT_EQ(folders.desktops, (QStringList{QStringLiteral("ubuntu"), QStringLiteral("gnome")}));
    // The user's own folder goes in front of the system folders, which keep the order of the
    // variable.
    EXPECT_EQ(folders.configDirs,
              (QStringList{qEnvironmentVariable("XDG_CONFIG_HOME"), QStringLiteral("/etc/a"),
                           QStringLiteral("/etc/b")}));
    // The data folders follow the same pattern, with the user's folder first.
    EXPECT_EQ(folders.dataDirs,
              (QStringList{qEnvironmentVariable("XDG_DATA_HOME"), QStringLiteral("/opt/share")}));

    // No value here stands for a variable that is not set, which is a different case from the
    // lists above.
    const desktopfiles::ScopedEnv none("XDG_CURRENT_DESKTOP", std::nullopt);
    const desktopfiles::ScopedEnv noConfigDirs("XDG_CONFIG_DIRS", std::nullopt);
    EXPECT_TRUE(MimeApps::FoldersFromEnvironment().desktops.isEmpty());
    // With the variable unset, /etc/xdg takes its place, the default of the XDG base directory
    // specification; the user's folder still leads.
    EXPECT_EQ(MimeApps::FoldersFromEnvironment().configDirs,
              (QStringList{qEnvironmentVariable("XDG_CONFIG_HOME"), QStringLiteral("/etc/xdg")}));
}

TEST(MimeAppsEnvironment, TheUsersOwnFoldersAreAsked) {
    // The process's private XDG folders, as the program meets them.
    const desktopfiles::Folder bin;
    // App writes Exec=viewer, so without this program the entry below could not start and would
    // never be an answer.
    bin.Program(QStringLiteral("viewer"));
    const desktopfiles::ScopedEnv path("PATH", bin.Path());
    // Names a folder that this test never creates, which keeps the applications installed on the
    // machine out of the result.
    const desktopfiles::ScopedEnv dataDirs("XDG_DATA_DIRS", bin.Path(QStringLiteral("none")));
    const QString data = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
    const QString config =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list");
    // The applications folder may not exist yet, and opening a file does not create its parent
    // folders.
    QDir().mkpath(data);
    QFile entry(data + QStringLiteral("/reader.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The entry lists only text/plain, so it cannot answer for PDF by itself; the default written
    // further down has to bring it in.
    entry.write(App("text/plain"));
    // Closing writes out the buffered text, so that MimeApps reads a complete file.
    entry.close();
    // Asked before the list exists, to show that the later answer comes from the default alone.
    EXPECT_FALSE(MimeApps().DefaultApplication(QStringLiteral("application/pdf")));
    QFile list(config);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\napplication/pdf=reader.desktop\n");
    list.close();
    // A new MimeApps is made after the list was written, using the folders of the environment
    // again.
    const auto reader = MimeApps().DefaultApplication(QStringLiteral("application/pdf"));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Id(), QStringLiteral("reader.desktop"));
    // The %U of the Exec line is replaced by the file's path, and the program's name is not among
    // the arguments.
    EXPECT_EQ(reader->Exec({QStringLiteral("/m/TLX-27N_en.pdf")}).command.arguments,
              QStringList{QStringLiteral("/m/TLX-27N_en.pdf")});
    // These folders belong to the whole test process, so a default or an entry left behind could
    // change the answers of other tests.
    QFile::remove(config);
    QDir(data).removeRecursively();
}

} // namespace
