// SPDX-License-Identifier: MIT
// Installed desktop entries by desktop file id: the folders in their order, ids of entries in
// subfolders, Hidden as "deleted", broken files passed over, and the folders the environment
// names.

#include "DesktopFiles.h"
#include "platform/DesktopEntry.h"

#include <gtest/gtest.h>

namespace {

using platform::DesktopEntryDirs;

// Checks which desktop entry wins when several data folders hold files with the same id, and which
// folders the environment yields. The fixture writes one fixed tree below three data folders
// before each of its tests, and the Name that EntryText puts into a file tells which copy was
// found. FindById and All are asked about that same tree, so a file added to it can change what
// both tests expect. The last test needs no tree, only environment values.
QByteArray EntryText(const char* name, const char* extra = "") {
    return QByteArray("[Desktop Entry]\nType=Application\nExec=true\nName=") + name + "\n" + extra;
}

class DesktopEntryDirsTest : public testing::Test {
protected:
    // m_dirs gets its three paths before any file exists, since the tree is written in the body
    // below. The tests pass only if the folders are read when an id is asked for.
    DesktopEntryDirsTest()
        : m_dirs({m_folder.Path(QStringLiteral("home")), m_folder.Path(QStringLiteral("sys1")),
                  m_folder.Path(QStringLiteral("sys2"))}) {
        // Two pairs here collide on purpose: a/b-c.desktop and a-b-c.desktop share the id
        // a-b-c.desktop, and x/y.desktop and x-y.desktop share x-y.desktop.
        const struct {
            const char* file;
            QByteArray text;
        } files[] = {
            {"home/applications/viewer.desktop", EntryText("home viewer")},
            {"sys1/applications/viewer.desktop", EntryText("system viewer")},
            {"sys1/applications/kde/okular.desktop", EntryText("okular")},
            {"sys1/applications/a/b-c.desktop", EntryText("a/b-c in sys1")},
            {"sys2/applications/a-b-c.desktop", EntryText("a-b-c in sys2")},
            {"sys2/applications/x-y.desktop", EntryText("x-y direct")},
            {"sys2/applications/x/y.desktop", EntryText("x/y in a folder")},
            {"home/applications/gone.desktop", EntryText("gone", "Hidden=true\n")},
            {"sys1/applications/gone.desktop", EntryText("gone in sys1")},
            {"home/applications/broken.desktop", "[Desktop Entry]\nthis is no key\n"},
            {"sys1/applications/broken.desktop", EntryText("working copy")},
            {"sys2/applications/README", "not an entry\n"},
        };
        for (const auto& f : files) {
            m_folder.Write(QString::fromLatin1(f.file), f.text);
        }
    }

    // Has to stay declared before m_dirs, whose initializer calls Path() on it.
    const desktopfiles::Folder m_folder;
    const DesktopEntryDirs m_dirs;
};

TEST_F(DesktopEntryDirsTest, AnIdIsFoundInTheFirstFolderThatHoldsIt) {
    const struct {
        const char* id;
        const char* name; // nullptr: not installed
        // Compared only for entries that are found; the 0 beside a nullptr name is a filler.
        int dirIndex;
    } cases[] = {
        {"viewer.desktop", "home viewer", 0},
        {"kde-okular.desktop", "okular", 1},
        {"a-b-c.desktop", "a/b-c in sys1", 1}, // a folder of sys1 before a file of sys2
        {"x-y.desktop", "x-y direct", 2},      // in one folder the file itself comes first
        {"gone.desktop", nullptr, 0},          // Hidden in home: deleted, sys1's copy too
        {"broken.desktop", "working copy", 1}, // an unreadable file is passed over
        {"okular.desktop", nullptr, 0},        // its id has the folder in it
        {"missing.desktop", nullptr, 0},
        {"kde/okular.desktop", nullptr, 0}, // not an id
        {"../sys1/applications/viewer.desktop", nullptr, 0},
        {".desktop", nullptr, 0},
        {"viewer", nullptr, 0},
        {"README", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto found = m_dirs.FindById(QString::fromLatin1(c.id));
        // A mismatch ends the test, so c.name is not null when the block below reads it.
        ASSERT_EQ(found.has_value(), c.name != nullptr);
        if (found) {
            EXPECT_EQ(found->entry.Name(), QString::fromLatin1(c.name));
            EXPECT_EQ(found->entry.Id(), QString::fromLatin1(c.id));
            EXPECT_EQ(found->dirIndex, c.dirIndex);
        }
    }
}

TEST_F(DesktopEntryDirsTest, AllListsEachInstalledIdOnceInTheOrderOfTheFolders) {
    // Twelve files come down to five lines: README, both copies of gone, the broken home copy and
    // the three files that lose to an earlier one with their id are left out.
    QStringList seen;
    for (const DesktopEntryDirs::Found& found : m_dirs.All()) {
        seen << QStringLiteral("%1 %2 %3")
                    .arg(found.dirIndex)
                    .arg(found.entry.Id(), found.entry.Name());
    }
    // Within a folder the ids are sorted: sys1 gives a-b-c, broken, kde-okular, although the
    // fixture wrote okular first.
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("0 viewer.desktop home viewer"),
                        QStringLiteral("1 a-b-c.desktop a/b-c in sys1"),
                        QStringLiteral("1 broken.desktop working copy"),
                        QStringLiteral("1 kde-okular.desktop okular"),
                        QStringLiteral("2 x-y.desktop x-y direct"),
                    }));
}

TEST(DesktopEntryDirsEnvironment, TheDataFoldersComeFromTheEnvironment) {
    // The test does not set XDG_DATA_HOME, yet expects its value as the first folder, so the
    // variable has to be set before the test runs.
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    {
        // Five items leave two folders: the relative one and the empty one are dropped, /opt/a/
        // loses its slash, and the last /opt/a is then a duplicate.
        const desktopfiles::ScopedEnv dirs("XDG_DATA_DIRS",
                                           QStringLiteral("relative/share:/opt/a/::/opt/b:/opt/a"));
        EXPECT_EQ(DesktopEntryDirs::FromEnvironment().DataDirs(),
                  (QStringList{home, QStringLiteral("/opt/a"), QStringLiteral("/opt/b")}));
    }
    // With the variable removed, the two standard system folders follow the home folder.
    const desktopfiles::ScopedEnv unset("XDG_DATA_DIRS", std::nullopt);
    EXPECT_EQ(
        DesktopEntryDirs::FromEnvironment().DataDirs(),
        (QStringList{home, QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}));
}

} // namespace
