// SPDX-License-Identifier: MIT
// The start-at-login entry: where it lies, what its Exec line holds for awkward paths, that it
// is written from the installed desktop entry (and which one that is), and that writing and
// deleting report what happened.

#include "platform/Autostart.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace autostart = platform::autostart;

// Reads an Exec value back the way a desktop reads it: string escapes first, then the one
// quoted argument with its backslash escapes, then field codes ('%%' is '%').
QString ProgramFromExec(const QString& value) {
    // First layer: the escapes of a desktop-file string value. A backslash in the path has to
    // survive both layers, so it is written as four in the file: this pass makes them two, and the
    // loop below makes them one.
    QString unescaped;
    for (int i = 0; i < value.size(); ++i) {
        // A lone backslash at the very end has no partner and is kept as it is.
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == u'n'   ? QChar(u'\n')
                         : next == u't' ? QChar(u'\t')
                         : next == u'r' ? QChar(u'\r')
                         : next == u's' ? QChar(u' ')
                                        : next;
        } else {
            unescaped += value[i];
        }
    }
    // The length is checked because a single quote character would otherwise pass as both the
    // opening and the closing one.
    if (unescaped.size() < 2 || !unescaped.startsWith(u'"') || !unescaped.endsWith(u'"')) {
        // The bracketed results equal none of the tested paths, so a malformed value fails the
        // comparison and the failure message tells which rule it broke.
        return QStringLiteral("<not quoted>");
    }
    QString program;
    // Runs strictly between the quotes. The closing quote still follows the last character
    // visited, so reading one ahead stays inside the string.
    for (int i = 1; i < unescaped.size() - 1; ++i) {
        QChar c = unescaped[i];
        if (c == u'\\') {
            c = unescaped[++i];
            // Inside a quoted argument only these four characters may follow a backslash, and the
            // last three branches' counterparts must not appear bare.
            if (c != u'"' && c != u'`' && c != u'$' && c != u'\\') {
                return QStringLiteral("<bad escape>");
            }
        } else if (c == u'"' || c == u'`' || c == u'$') {
            return QStringLiteral("<unescaped>");
        } else if (c == u'%') {
            // A single percent sign would start a field code, which the desktop replaces with
            // something else. For example, "100%" must be written as "100%%".
            if (unescaped[++i] != u'%') {
                return QStringLiteral("<field code>");
            }
        }
        program += c;
    }
    return program;
}

// Gives an empty string when the entry can't be opened, so a missing entry fails the text
// comparisons instead of stopping the test.
QString EntryText() {
    QFile entry(autostart::EntryPath());
    return entry.open(QIODevice::ReadOnly) ? QString::fromUtf8(entry.readAll()) : QString();
}

class AutostartTest : public testing::Test {
protected:
    // The entry goes first because rmdir removes only an empty folder. The folder must go too: one
    // test needs its name free to put a plain file there.
    void TearDown() override {
        QFile::remove(autostart::EntryPath());
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).rmdir(QStringLiteral("autostart"));
    }
};

TEST_F(AutostartTest, TheEntryLiesInTheUsersAutostartFolder) {
    EXPECT_EQ(autostart::EntryPath(), qEnvironmentVariable("XDG_CONFIG_HOME") +
                                          QStringLiteral("/autostart/TLX27NCtrl.desktop"));
}

TEST_F(AutostartTest, ExecStartsExactlyTheProgramForAnyPath) {
    // Between them the paths hold spaces, all the characters with a meaning in Exec, a tab, a line
    // break and non-ASCII letters.
    const QString paths[] = {
        QStringLiteral("/usr/bin/tlx27n-controller"),
        QStringLiteral("/home/a user/My Programs/tlx27n-controller"),
        QStringLiteral("/opt/\"quoted\"/$HOME/`id`/back\\slash/100%/x"),
        QStringLiteral("/tmp/tab\there/new\nline/x"),
        QStringLiteral("/opt/Contrôleur/日本/x"),
    };
    for (const QString& path : paths) {
        const QString exec = autostart::ExecValue(path);
        // A raw line break would end the key's line and cut the path short, so it has to be
        // written as an escape.
        EXPECT_FALSE(exec.contains(u'\n')) << qPrintable(exec);
        EXPECT_EQ(ProgramFromExec(exec), path) << qPrintable(exec);
    }
    // The round trip would accept any equivalent spelling; this fixes the exact one and shows that
    // even a plain path is quoted.
    EXPECT_EQ(autostart::ExecValue(QStringLiteral("/usr/bin/tlx27n-controller")),
              QStringLiteral("\"/usr/bin/tlx27n-controller\""));
}

TEST_F(AutostartTest, WriteThenRemove) {
    EXPECT_FALSE(autostart::IsEnabled());
    const QString program = QStringLiteral("/opt/tlx 27n/tlx27n-controller");
    ASSERT_TRUE(autostart::Write(program));
    EXPECT_TRUE(autostart::IsEnabled());

    const QString text = EntryText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    // The leading line break keeps TryExec from matching, and the dot doesn't match a line break,
    // so the capture is the value of one line.
    const QRegularExpressionMatch exec =
        QRegularExpression(QStringLiteral("\nExec=(.*)\n")).match(text);
    ASSERT_TRUE(exec.hasMatch());
    EXPECT_EQ(exec.captured(1), QStringLiteral("\"/opt/tlx 27n/tlx27n-controller\""));

    // Writing again replaces the entry.
    ASSERT_TRUE(autostart::Write(QStringLiteral("/usr/bin/other")));
    EXPECT_TRUE(EntryText().contains(QStringLiteral("\nExec=\"/usr/bin/other\"\n")));

    EXPECT_TRUE(autostart::Remove());
    EXPECT_FALSE(autostart::IsEnabled());
    // With the entry already gone, there is nothing to delete and that is reported as false.
    EXPECT_FALSE(autostart::Remove());
}

TEST_F(AutostartTest, AnEntrySwitchedOffByTheDesktopDoesNotCount) {
    // An entry counts as on unless its main group says otherwise, so even an empty file is
    // enabled. Spaces around the equals sign make no difference to Hidden.
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=x\n", true},
        {"[Desktop Entry]\nExec=x\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=x\nHidden = true\n", false},
        {"[Desktop Entry]\nExec=x\nHidden=false\n", true},
        {"[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=true\n", true},
        // Only the main group speaks for the entry; a comment is no key.
        {"[Desktop Entry]\nExec=x\n[Desktop Action off]\nHidden=true\n", true},
        {"[Desktop Entry]\n# Hidden=true\nExec=x\n", true},
        {"", true},
    };
    // This test writes the entry by hand, and TearDown removes the folder after each test, so it
    // may have to be made here.
    QDir().mkpath(QFileInfo(autostart::EntryPath()).absolutePath());
    for (const auto& c : cases) {
        QFile entry(autostart::EntryPath());
        // Truncating matters because the rows differ in length: the tail of a longer text would
        // otherwise remain behind a shorter one.
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write(c.text);
        entry.close();
        EXPECT_EQ(autostart::IsEnabled(), c.enabled) << c.text;
    }
    // Writing replaces a switched-off entry with one that starts the program.
    ASSERT_TRUE(autostart::Write(QStringLiteral("/usr/bin/tlx27n-controller")));
    EXPECT_TRUE(autostart::IsEnabled());
}

TEST_F(AutostartTest, AWriteThatCannotReachTheFolderIsReported) {
    // A plain file takes the folder's name, so the folder can't be made whatever rights the user
    // running the tests has.
    QFile blocker(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(autostart::Write(QStringLiteral("/usr/bin/tlx27n-controller")));
    EXPECT_FALSE(autostart::IsEnabled());
    // TearDown's rmdir doesn't delete a plain file; left here, it would make the writes of later
    // tests fail.
    blocker.remove();
}

// ASSERT_TRUE needs a void function, and on failure it leaves only this helper, not the test that
// called it. The file is flushed and closed when it goes out of scope.
void WriteFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST_F(AutostartTest, TheEntryIsWrittenFromTheInstalledDesktopEntry) {
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("tlx27n-controller.desktop"));
    WriteFile(installed, "# A comment\n"
                         "[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=TLX-27N Controller\n"
                         "Name[de]=TLX-27N Steuerung\n"
                         "Comment=Shows the unit\n"
                         "Exec=tlx27n-controller --show\n"
                         "TryExec=tlx27n-controller\n"
                         "Icon=tlx27n-controller\n"
                         "Actions=quit;\n"
                         "DBusActivatable=false\n"
                         "Hidden = false\n"
                         "X-GNOME-Autostart-enabled=false\n"
                         "Categories=Settings;HardwareSettings;\n"
                         "\n"
                         "[Desktop Action quit]\n"
                         "Name=Quit\n"
                         "Exec=tlx27n-controller --quit\n");
    ASSERT_TRUE(autostart::Write(QStringLiteral("/opt/tlx 27n/tlx27n-controller"), installed));
    // The descriptive keys are kept in their order, translations included. The comment, the action
    // group and the keys that start, hide or switch the entry are dropped, and the program's own
    // Exec and enabled lines are added at the end. Copying the source's
    // X-GNOME-Autostart-enabled=false would have left the new entry switched off.
    EXPECT_EQ(EntryText(), QStringLiteral("[Desktop Entry]\n"
                                          "Type=Application\n"
                                          "Name=TLX-27N Controller\n"
                                          "Name[de]=TLX-27N Steuerung\n"
                                          "Comment=Shows the unit\n"
                                          "Icon=tlx27n-controller\n"
                                          "Categories=Settings;HardwareSettings;\n"
                                          "Exec=\"/opt/tlx 27n/tlx27n-controller\"\n"
                                          "X-GNOME-Autostart-enabled=true\n"));
    EXPECT_TRUE(autostart::IsEnabled());

    // An entry that is missing, no application or no key file: the program's own short entry.
    const struct {
        const char* what;
        QByteArray text; // empty: no file
    } unusable[] = {{"missing", {}},
                    {"a link", "[Desktop Entry]\nType=Link\nName=x\nURL=https://x/\n"},
                    {"no key file", "Exec=x\n[Desktop Entry]\n"}};
    for (const auto& u : unusable) {
        SCOPED_TRACE(u.what);
        // Removed first in each round, so the "missing" row really finds no file there.
        QFile::remove(installed);
        if (!u.text.isEmpty()) {
            WriteFile(installed, u.text);
        }
        // An unusable source isn't an error: Write still succeeds, and the full comparison shows
        // that nothing of the source, such as the link's name, gets through.
        ASSERT_TRUE(autostart::Write(QStringLiteral("/usr/bin/tlx27n-controller"), installed));
        EXPECT_EQ(EntryText(), QStringLiteral("[Desktop Entry]\n"
                                              "Type=Application\n"
                                              "Name=TLX-27N Controller\n"
                                              "Icon=tlx27n-controller\n"
                                              "Terminal=false\n"
                                              "Exec=\"/usr/bin/tlx27n-controller\"\n"
                                              "X-GNOME-Autostart-enabled=true\n"));
    }
}

TEST_F(AutostartTest, TheInstalledEntryIsTheOneBesideTheProgramElseTheDesktops) {
    QTemporaryDir prefix;
    // No program is ever put at this path: the search works from the path alone, going from bin to
    // share/applications under the same prefix.
    const QString program = prefix.filePath(QStringLiteral("bin/tlx27n-controller"));
    const QString beside =
        prefix.filePath(QStringLiteral("share/applications/tlx27n-controller.desktop"));
    const QString forDesktop = qEnvironmentVariable("XDG_DATA_HOME") +
                               QStringLiteral("/applications/tlx27n-controller.desktop");
    const QByteArray text = "[Desktop Entry]\nType=Application\nName=x\nExec=x\n";
    // Only the test's own data folders count.
    const bool hadDataDirs = qEnvironmentVariableIsSet("XDG_DATA_DIRS");
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    // Points at a folder that doesn't exist. Otherwise a copy of the program installed on the
    // machine could be found, and the first expectation would fail.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(prefix.filePath(QStringLiteral("none"))));

    EXPECT_EQ(autostart::InstalledEntry(program), QString());
    WriteFile(forDesktop, text);
    EXPECT_EQ(autostart::InstalledEntry(program), forDesktop);
    // The desktop's entry is still in place, so finding this one shows that the entry beside the
    // program comes first.
    WriteFile(beside, text);
    EXPECT_EQ(autostart::InstalledEntry(program), beside);

    // This file lies outside the temporary folder and must be deleted by hand. The environment is
    // shared by the whole process, so it is put back as well. The checks above are EXPECTs, which
    // let a failing test still reach this clean-up.
    QFile::remove(forDesktop);
    if (hadDataDirs) {
        qputenv("XDG_DATA_DIRS", dataDirs);
    } else {
        qunsetenv("XDG_DATA_DIRS");
    }
}

// The project's own desktop entry makes an autostart entry that the desktop's validator takes.
TEST_F(AutostartTest, TheEntryFromTheProjectsDesktopEntryIsValid) {
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty()) {
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian: desktop-file-utils)";
    }
    // TLX27N_DESKTOP_ENTRY must expand to a string literal, because QStringLiteral accepts nothing
    // else.
    ASSERT_TRUE(autostart::Write(QStringLiteral("/usr/bin/tlx27n-controller"),
                                 QStringLiteral(TLX27N_DESKTOP_ENTRY)));
    const QString text = EntryText();
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=tlx27n-controller\n"))) << text.toStdString();
    // Arguments in the source's Exec must not be carried over: the new line holds the program
    // alone.
    EXPECT_FALSE(text.contains(QStringLiteral("--show"))) << text.toStdString();
    QProcess validate;
    validate.start(validator, {autostart::EntryPath()});
    // Also false when the validator couldn't be started, so the exit code below belongs to a
    // finished run.
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    // The validator can print warnings and still exit with 0, so silence is checked too. The
    // output is still unread here on success, because the message of the check above is built only
    // when that check fails.
    EXPECT_TRUE(validate.readAllStandardOutput().isEmpty());
}

} // namespace
