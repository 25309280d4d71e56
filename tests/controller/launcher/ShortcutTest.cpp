// SPDX-License-Identifier: MIT
// What an assigned shortcut leads to: which names are desktop entries, an entry's installed
// program (TryExec) or its Exec program, a symbolic link's target, and the chain of links.

#include "launcher/Shortcut.h"

#include "DesktopFiles.h"
#include "platform/Autostart.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks how the launcher turns an assigned path into the program behind it, using real files and
// links in a temporary folder. The fixture points PATH at that folder's bin, so a bare name in an
// entry is found only if a test put the program there. Entry and Link write the input, and the
// tests pass its path to ResolveShortcut, ResolveShellLink or LinkChain. The folder is declared
// before the PATH override because the override's value is taken from it.
class ShortcutTest : public testing::Test {
protected:
    ShortcutTest() : m_path("PATH", m_folder.Path(QStringLiteral("bin"))) {}

    // Each call writes the same x.desktop again, so a table row replaces the entry of the row
    // before it. The keys land in the [Desktop Entry] group and must be whole lines.
    QString Entry(const char* keys) const {
        return m_folder.Write(QStringLiteral("apps/x.desktop"),
                              QByteArray("[Desktop Entry]\nType=Application\nName=X\n") + keys);
    }
    // QFile::link does not replace an existing file, hence the removal first. The target need not
    // exist, which the loop and the dangling link below rely on.
    QString Link(const QString& name, const QString& target) const {
        const QString link = m_folder.Path(name);
        QFile::remove(link);
        EXPECT_TRUE(QFile::link(target, link)) << name.toStdString();
        return link;
    }

    const desktopfiles::Folder m_folder;
    const desktopfiles::ScopedEnv m_path;
};

TEST_F(ShortcutTest, OnlyANameEndingInDesktopIsReadAsAnEntry) {
    // The two answers exclude each other: the exact lower-case ending makes an entry, the same
    // ending in other letters only sets the second flag, and a name without that ending gives
    // false for both.
    const struct {
        const char* path;
        bool entry;
        bool otherCase;
    } cases[] = {
        {"/a/skype.desktop", true, false}, {"/a/skype.DESKTOP", false, true},
        {"/a/skype.Desktop", false, true}, {"/a/skype.desktop.bak", false, false},
        {"/a/skype", false, false},        {"/a/desktop", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(launcher::IsDesktopEntryPath(QString::fromLatin1(c.path)), c.entry);
        EXPECT_EQ(launcher::IsOtherCaseDesktopEntryPath(QString::fromLatin1(c.path)), c.otherCase);
    }
}

TEST_F(ShortcutTest, AnEntryStandsForItsInstalledProgramElseItsExecProgram) {
    const QString installed = m_folder.Program(QStringLiteral("bin/installed"));
    const QString program = m_folder.Program(QStringLiteral("bin/program"));
    // Lies outside bin and has blanks, quotes and a semicolon in its path, so it can be reached
    // only if the Exec line's quoting is undone correctly.
    const QString spaced = m_folder.Program(QStringLiteral("other dir/it's \"a\"; program"));
    const struct {
        const char* name;
        QByteArray keys;
        int result;
        QString target; // when resolved
    } cases[] = {
        {"TryExec installed", "TryExec=installed\nExec=program --x\n", 0, installed},
        {"TryExec by its path", "TryExec=" + installed.toUtf8() + "\nExec=program\n", 0, installed},
        {"TryExec not installed", "TryExec=missing\nExec=program %U\n", 0, program},
        {"no TryExec", "Exec=program --x %f\n", 0, program},
        {"a quoted path", "Exec=" + platform::autostart::ExecValue(spaced).toUtf8() + " --x\n", 0,
         spaced},
        {"a program that is not installed", "Exec=missing\n", -1, {}},
        {"a line written for a shell", "Exec=program; rm -rf x\n", -1, {}},
        {"no Exec", "Type=Link\nURL=https://example.com/\n", -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker value: a failed call must return -1 and leave the caller's string as it was.
        QString target = QStringLiteral("unchanged");
        EXPECT_EQ(launcher::ResolveShortcut(Entry(c.keys.constData()), target), c.result);
        EXPECT_EQ(target, c.result == 0 ? c.target : QStringLiteral("unchanged"));
    }
    QString target;
    // An entry that does not exist and one that is not a key file fail in the same way, and the
    // empty target stays empty through both.
    EXPECT_EQ(launcher::ResolveShortcut(m_folder.Path(QStringLiteral("none.desktop")), target), -1);
    m_folder.Write(QStringLiteral("apps/bad.desktop"), "not a key file\n");
    EXPECT_EQ(launcher::ResolveShortcut(m_folder.Path(QStringLiteral("apps/bad.desktop")), target),
              -1);
    EXPECT_TRUE(target.isEmpty());
}

TEST_F(ShortcutTest, ASymbolicLinkLeadsToItsTargetOneStepAtATime) {
    const QString program = m_folder.Program(QStringLiteral("bin/program"));
    const QString absolute = Link(QStringLiteral("absolute"), program);
    // The link holds just the name "absolute", which counts from the folder the link lies in, not
    // from the working directory.
    const QString relative = Link(QStringLiteral("relative"), QStringLiteral("absolute"));
    QString target;
    EXPECT_TRUE(launcher::ResolveShellLink(relative, target));
    EXPECT_EQ(target, absolute); // made absolute, and not followed further
    // The chain begins with the path asked about and ends with the first one that is no link; a
    // plain program is therefore a chain of one.
    EXPECT_EQ(launcher::LinkChain(relative), (QStringList{relative, absolute, program}));
    EXPECT_EQ(launcher::LinkChain(program), QStringList{program});
    target.clear();
    EXPECT_FALSE(launcher::ResolveShellLink(program, target)); // not a link
    EXPECT_TRUE(target.isEmpty());

    // A loop ends after as many steps as the kernel takes.
    const QString a = Link(QStringLiteral("loop-a"), m_folder.Path(QStringLiteral("loop-b")));
    Link(QStringLiteral("loop-b"), a);
    // The starting path plus 40 followed links, the limit Linux sets when it resolves a path.
    EXPECT_EQ(launcher::LinkChain(a).size(), 41);
    // A link to nothing still names its target.
    const QString dangling =
        Link(QStringLiteral("dangling"), m_folder.Path(QStringLiteral("gone")));
    EXPECT_EQ(launcher::LinkChain(dangling),
              (QStringList{dangling, m_folder.Path(QStringLiteral("gone"))}));
}

} // namespace
