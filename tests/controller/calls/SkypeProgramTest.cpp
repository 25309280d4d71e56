// SPDX-License-Identifier: MIT
// Where the Skype program is installed: its desktop entries in their order, entries that cannot
// be started passed over, then its programs on the PATH; the arguments an entry gives.

#include "calls/SkypeProgram.h"

#include "DesktopFiles.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using calls::SkypeProgram;

// Lays out small installations in a temporary folder and checks which program
// calls::FindSkypeProgram picks and with what arguments; a second test steps the wait that follows
// a start. The loop writes a case's files into a new folder, points the PATH at its bin folder and
// hands its data folder over as the place of the desktop entries, so the outcome rests on the
// case. Expected paths are relative and are completed with the folder's path for the comparison.
// SkypeStartWait needs no files and is told by hand what each poll found.
struct File {
    const char* path; // below the case's folder; "bin/..." files are programs
    const char* text; // for entries: their Exec line and more; "@" stands for the folder
};

// The order of the files carries no meaning: "entries in their order" lists skype.desktop first
// and still expects the program of skypeforlinux.desktop. Where program is null, the arguments are
// not compared.
struct InstallCase {
    const char* name;
    std::vector<File> files;
    const char* program; // below the folder; nullptr: Skype is not installed
    QStringList arguments;
};

// Supplies the group and the common keys, so a case states just what matters to it. The text may
// hold several lines, as in "Exec=@/opt/a\nHidden=true".
QByteArray Entry(const char* extra) {
    return QByteArray("[Desktop Entry]\nType=Application\nName=Skype\n") + extra + "\n";
}

TEST(SkypeProgram, EntriesFirstThenThePath) {
    // Quotes group words, so --silent "a b" %U gives the two arguments --silent and a b, with
    // nothing left of %U. In the shell row opt/a does exist, so it is the form of the Exec line
    // that rules the entry out.
    const InstallCase cases[] = {
        {"nothing installed", {}, nullptr, {}},
        {"on the PATH", {{"bin/skypeforlinux", nullptr}}, "bin/skypeforlinux", {}},
        {"the older name on the PATH", {{"bin/skype", nullptr}}, "bin/skype", {}},
        {"both names: the package's first",
         {{"bin/skype", nullptr}, {"bin/skypeforlinux", nullptr}},
         "bin/skypeforlinux",
         {}},
        {"the package's entry, field codes expanded for no file",
         {{"opt/skypeforlinux", nullptr},
          {"data/applications/skypeforlinux.desktop", "Exec=@/opt/skypeforlinux %U"}},
         "opt/skypeforlinux",
         {}},
        {"an entry's arguments are kept",
         {{"opt/skypeforlinux", nullptr},
          {"data/applications/skypeforlinux.desktop",
           "Exec=@/opt/skypeforlinux --silent \"a b\" %U"}},
         "opt/skypeforlinux",
         {"--silent", "a b"}},
        {"the snap's entry",
         {{"snap/bin/skype", nullptr},
          {"data/applications/skype_skypeforlinux.desktop", "Exec=@/snap/bin/skype %U"}},
         "snap/bin/skype",
         {}},
        {"an entry names its program on the PATH",
         {{"bin/skypeforlinux", nullptr},
          {"data/applications/skypeforlinux.desktop", "Exec=skypeforlinux %U"}},
         "bin/skypeforlinux",
         {}},
        {"entries in their order",
         {{"opt/old", nullptr},
          {"opt/new", nullptr},
          {"data/applications/skype.desktop", "Exec=@/opt/old"},
          {"data/applications/skypeforlinux.desktop", "Exec=@/opt/new"}},
         "opt/new",
         {}},
        {"an entry whose program is gone: the PATH",
         {{"bin/skype", nullptr},
          {"data/applications/skypeforlinux.desktop", "Exec=@/opt/skypeforlinux %U"}},
         "bin/skype",
         {}},
        {"a hidden entry: the next",
         {{"opt/a", nullptr},
          {"opt/b", nullptr},
          {"data/applications/skypeforlinux.desktop", "Exec=@/opt/a\nHidden=true"},
          {"data/applications/skype.desktop", "Exec=@/opt/b"}},
         "opt/b",
         {}},
        {"an entry whose TryExec is missing",
         {{"opt/a", nullptr},
          {"bin/skype", nullptr},
          {"data/applications/skypeforlinux.desktop", "Exec=@/opt/a\nTryExec=@/opt/none"}},
         "bin/skype",
         {}},
        {"an entry written for a shell",
         {{"opt/a", nullptr},
          {"data/applications/skypeforlinux.desktop", "Exec=@/opt/a; rm -rf ~"}},
         nullptr,
         {}},
        {"a file on the PATH that is not executable", {{"bin/skypeforlinux", "text"}}, nullptr, {}},
        {"a folder on the PATH", {{"bin/skypeforlinux/x", "text"}}, nullptr, {}},
    };
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no program or entry of an earlier one can be found.
        const desktopfiles::Folder folder;
        for (const File& file : c.files) {
            const QString path = QString::fromLatin1(file.path);
            if (file.text == nullptr) {
                folder.Program(path);
            } else if (path.endsWith(QLatin1String(".desktop"))) {
                // Exec and TryExec need the folder's real path, which is known only now. Each "@"
                // in the entry is replaced, so a case cannot use the character for anything else.
                folder.Write(path, Entry(file.text).replace("@", QFile::encodeName(folder.Path())));
            } else {
                // Writes plain files to be passed over: "bin/skypeforlinux" with text is not
                // executable, and "bin/skypeforlinux/x" turns the program's name into a folder.
                folder.Write(path, file.text);
            }
        }
        // Replaces the PATH until the end of the case, so a Skype installed on the machine does
        // not disturb "nothing installed".
        const desktopfiles::ScopedEnv path("PATH", folder.Path(QStringLiteral("bin")));
        const std::optional<SkypeProgram> found =
            calls::FindSkypeProgram(platform::DesktopEntryDirs({folder.Path("data")}));
        if (c.program == nullptr) {
            // The path is streamed only when the expectation fails, which is exactly when there is
            // a value to read.
            EXPECT_FALSE(found.has_value()) << found->path.toStdString();
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->path, folder.Path(QString::fromLatin1(c.program)));
        EXPECT_EQ(found->arguments, c.arguments);
    }
}

TEST(SkypeProgram, TheWaitAfterAStartEndsWhenTheClientRunsOrAfterSixteenPolls) {
    // A wait lasts sixteen polls. In "never seen" the first fifteen say to go on and the sixteenth
    // gives up, so 15 are counted; in "seen at the sixteenth" the same fifteen are followed by one
    // that finds the client.
    struct Case {
        const char* name;
        int pollsWithout; // polls that find no client
        bool runsAtLast;  // then one that finds it
        int keptPolling;  // how many polls said to go on
    };
    const Case cases[] = {
        {"seen at the first poll", 0, true, 0},
        {"seen at the fifth", 4, true, 4},
        {"seen at the sixteenth", 15, true, 15},
        {"never seen", 16, false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls::SkypeStartWait wait;
        EXPECT_FALSE(wait.Waiting());
        wait.Begin();
        EXPECT_TRUE(wait.Waiting());
        int kept = 0;
        // Stops as soon as the wait ends, so a limit lower than sixteen shows as a wrong count.
        for (int i = 0; i < c.pollsWithout && wait.Waiting(); ++i) {
            kept += wait.Poll(false) ? 1 : 0;
        }
        if (c.runsAtLast) {
            EXPECT_TRUE(wait.Waiting());
            // Poll() tells whether to go on polling, so finding the client gives false just as
            // giving up does.
            EXPECT_FALSE(wait.Poll(true));
        }
        EXPECT_EQ(kept, c.keptPolling);
        EXPECT_FALSE(wait.Waiting());
        // The count is back at 0 however the wait ended, so a later start would have its full
        // number of polls.
        EXPECT_EQ(wait.Polls(), 0);
    }
}

} // namespace
