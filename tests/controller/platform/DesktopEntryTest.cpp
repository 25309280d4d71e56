// SPDX-License-Identifier: MIT
// Desktop entries: the Exec line turned into a command (quoting, escapes, field codes, the
// program found on the PATH), TryExec, and the keys a launcher looks at.

#include "platform/DesktopEntry.h"

#include "DesktopFiles.h"
#include "platform/Autostart.h"

#include <gtest/gtest.h>

namespace {

using platform::DesktopEntry;
using ExecStatus = DesktopEntry::ExecStatus;

// Checks how the text of a desktop entry becomes a program, its arguments and a working folder,
// and when that is refused. The fixture puts an executable called viewer into a folder of its own
// and sets that folder first on the PATH, so a bare "viewer" resolves to a known file whatever the
// machine has installed. Most tests build an entry from a few key lines with Entry(), call Exec()
// with file paths and compare the status, program and arguments. Nothing is started: the commands
// are only looked at.
class DesktopEntryTest : public testing::Test {
protected:
    DesktopEntryTest()
        : m_viewer(m_folder.Program(QStringLiteral("bin/viewer"))),
          m_path("PATH", m_folder.Path(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin")) {
        // Written without the execute permission, so that a name which is on the PATH but cannot
        // be run is there to be refused.
        m_folder.Write(QStringLiteral("bin/plain-file"), "not a program\n");
    }

    // The keys land in the main group, after Type and Name. No file is read: the path is only
    // handed on, and comes back as the value of %k, just as Name comes back for %c.
    static DesktopEntry Entry(const QByteArray& keys) {
        return DesktopEntry::FromText("[Desktop Entry]\nType=Application\nName=Viewer\n" + keys,
                                      QStringLiteral("/apps/viewer.desktop"));
    }

    // The order of these members matters. The program is made inside the folder, and PATH is set
    // last; on the way out PATH gets its old value back before the folder is removed.
    const desktopfiles::Folder m_folder;
    const QString m_viewer;
    const desktopfiles::ScopedEnv m_path;
};

// An empty literal stays an item of its own: L({"a b", ""}) has two arguments, the second one
// empty.
QStringList L(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) {
        list << QString::fromUtf8(item);
    }
    return list;
}

TEST_F(DesktopEntryTest, ExecLinesBecomeTheirArguments) {
    // Each Exec value is written as it stands in the file.
    const struct {
        // Backslashes pass three layers: the C++ literal, the string escapes of the file, then the
        // quoting of Exec. Eight in the source are four in the file, two after the string escapes
        // and one in the argument, which is how "back\slash" comes about. A blank written as \s is
        // undone in the second layer, so it separates arguments like a typed one.
        const char* exec;
        // Passed to Exec() as they are. A path with a blank, such as "/d/a b.pdf", stays one
        // argument because it is put in after the line has been split.
        QStringList files;
        // Without the program itself. A code that stands alone and has no value adds no argument,
        // while one inside a word leaves the rest of it: "--open=%u" without files gives
        // "--open=", and "x%dy" gives "xy". %f takes just the first of two files, %F takes both.
        // "%%f" is a percent sign and an f, not a file code.
        QStringList arguments;
    } cases[] = {
        {"viewer", {}, {}},
        {"  viewer   a\tb  ", {}, L({"a", "b"})},
        {"viewer a\\sb", {}, L({"a", "b"})}, // \s is a blank before the line is split
        // Quoting: reserved characters inside double quotes; \" \` \$ \\ inside them.
        {"viewer \"a b\" \"\"", {}, L({"a b", ""})},
        {"viewer \"semi;colon|pipe&amp<lt>gt~tilde*star?q#hash'quote\"",
         {},
         L({"semi;colon|pipe&amp<lt>gt~tilde*star?q#hash'quote"})},
        {"viewer \"say \\\\\"hi\\\\\"\" \"cost \\\\$5\" \"tick\\\\`\"",
         {},
         L({"say \"hi\"", "cost $5", "tick`"})},
        {"viewer \"back\\\\\\\\slash\"", {}, L({"back\\slash"})},
        {"viewer \"a\\\"b\"", {}, L({"a\"b"})}, // \" is no string escape: it stays for quoting
        // Field codes.
        {"viewer %f", {}, {}},
        {"viewer %f", L({"/d/a b.pdf", "/d/c.pdf"}), L({"/d/a b.pdf"})},
        {"viewer %F", L({"/d/a b.pdf", "/d/c.pdf"}), L({"/d/a b.pdf", "/d/c.pdf"})},
        {"viewer %u", L({"/d/x.pdf"}), L({"/d/x.pdf"})},
        {"viewer %U --end", {}, L({"--end"})},
        {"viewer --open=%u", L({"/d/x.pdf"}), L({"--open=/d/x.pdf"})},
        {"viewer --open=%u", {}, L({"--open="})},
        {"viewer \"%f\"", L({"/d/x.pdf"}), L({"/d/x.pdf"})},
        {"viewer %i %c %k", {}, L({"--icon", "viewer-icon", "Viewer", "/apps/viewer.desktop"})},
        {"viewer 100%% \"50%%\" %%f", {}, L({"100%", "50%", "%f"})},
        {"viewer %d %D %n %N %v %m x%dy", {}, L({"xy"})},
        {"viewer --new", L({"/d/x.pdf"}), L({"--new", "/d/x.pdf"})}, // no file code: appended
        {"viewer", L({"/d/x.pdf", "/d/y.pdf"}), L({"/d/x.pdf", "/d/y.pdf"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        // The icon is set for every row because %i turns into two arguments, --icon and the icon's
        // name.
        const DesktopEntry entry = Entry(QByteArray("Icon=viewer-icon\nExec=") + c.exec + "\n");
        ASSERT_TRUE(entry.IsValid()) << qPrintable(entry.ErrorText());
        const DesktopEntry::ExecResult result = entry.Exec(c.files);
        // Stops at the first refused line, since program and arguments say nothing useful without
        // the Ok status.
        ASSERT_EQ(result.status, ExecStatus::Ok);
        EXPECT_EQ(result.command.program, m_viewer);
        EXPECT_EQ(result.command.arguments, c.arguments);
    }
    EXPECT_EQ(Entry("Exec=viewer %i\n").Exec().command.arguments, QStringList())
        << "no icon, no --icon";
}

TEST_F(DesktopEntryTest, LinesThatBreakTheDesktopEntryRulesAreRefused) {
    const struct {
        const char* exec; // nullptr: no Exec key
        // Syntax and field codes count before the program is looked up: VAR=1 and view%er name no
        // program on the PATH either, yet they report BadSyntax and BadFieldCode. %F and %U have
        // to be a whole argument, whereas %u may sit inside a word as the test above shows, and a
        // line may hold just one file code.
        ExecStatus status;
    } cases[] = {
        {nullptr, ExecStatus::NoExec},
        {"", ExecStatus::NoExec},
        {"   ", ExecStatus::NoExec},
        // Quoting for a shell, which is never used.
        {"viewer \"unclosed", ExecStatus::BadSyntax},
        {"viewer a\"b\"", ExecStatus::BadSyntax},
        {"viewer \"a\"b", ExecStatus::BadSyntax},
        {"viewer 'single quoted'", ExecStatus::BadSyntax},
        {"viewer a;b", ExecStatus::BadSyntax},
        {"viewer $HOME", ExecStatus::BadSyntax},
        {"viewer ~/x", ExecStatus::BadSyntax},
        {"viewer a|b", ExecStatus::BadSyntax},
        {"viewer `id`", ExecStatus::BadSyntax},
        {"viewer a\\\\b", ExecStatus::BadSyntax},           // a backslash outside quotes
        {"viewer \"a\\\\qb\"", ExecStatus::BadSyntax},      // \q inside quotes
        {"viewer \"a$b\"", ExecStatus::BadSyntax},          // $ inside quotes, unescaped
        {"viewer \"a`b\"", ExecStatus::BadSyntax},          // ` inside quotes, unescaped
        {"viewer \"trailing\\\\\"", ExecStatus::BadSyntax}, // the last quote escaped
        {"VAR=1 viewer", ExecStatus::BadSyntax},            // '=' in the program's name
        // Field codes.
        {"viewer %x", ExecStatus::BadFieldCode},
        {"viewer 100%", ExecStatus::BadFieldCode},
        {"viewer a%F", ExecStatus::BadFieldCode},
        {"viewer --files=%U", ExecStatus::BadFieldCode},
        {"viewer -%i", ExecStatus::BadFieldCode},
        {"viewer %f %U", ExecStatus::BadFieldCode},
        {"viewer %u %u", ExecStatus::BadFieldCode},
        {"%f", ExecStatus::BadFieldCode},
        {"view%er", ExecStatus::BadFieldCode},
        // The program.
        {"no-such-viewer %f", ExecStatus::ProgramNotFound},
        {"bin/viewer", ExecStatus::ProgramNotFound}, // relative, with a folder
        {"plain-file", ExecStatus::ProgramNotFound}, // on the PATH but not executable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec ? c.exec : "(no Exec)");
        // A null exec leaves the key out altogether, while "" writes an empty Exec line. Both have
        // to end in NoExec.
        const DesktopEntry entry = Entry(c.exec ? QByteArray("Exec=") + c.exec + "\n" : "");
        const DesktopEntry::ExecResult result = entry.Exec({QStringLiteral("/d/x.pdf")});
        EXPECT_EQ(result.status, c.status);
        // A refused line hands out no program, even where the first word alone would resolve:
        // "viewer %x" leaves it empty here and in Program() below.
        EXPECT_EQ(result.command.program, QString());
        EXPECT_EQ(entry.Program(), QString());
    }
}

TEST_F(DesktopEntryTest, AProgramWithBlanksQuotesAndSemicolonsInItsPathStartsAsItIs) {
    // Paths a shell would split or act on, written into Exec as the autostart entry writes them.
    const QString names[] = {
        QStringLiteral("my programs/the viewer"),
        QStringLiteral("odd/it's \"quoted\"; rm -rf ~"),
        QStringLiteral("odd/$HOME `id` back\\slash 100% & | < > * ? #"),
        QStringLiteral("odd/Contrôleur 日本"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(qPrintable(name));
        const QString program = m_folder.Program(name);
        // The value goes into the file text unchanged, so ExecValue has to apply both the quoting
        // and the string escapes of the file. The test is a round trip: what ExecValue writes,
        // Exec() must read back as the same path.
        const QByteArray exec = platform::autostart::ExecValue(program).toUtf8();
        // Path takes no quoting and is no list, so the blank and the semicolon belong to the
        // folder's name.
        const DesktopEntry entry = Entry("Exec=" + exec + " --page 2 %f\nPath=/work dir/a;b\n");
        const DesktopEntry::ExecResult result = entry.Exec({QStringLiteral("/d/a b;c.pdf")});
        ASSERT_EQ(result.status, ExecStatus::Ok) << exec.constData();
        EXPECT_EQ(result.command.program, program);
        EXPECT_EQ(result.command.arguments,
                  (QStringList{QStringLiteral("--page"), QStringLiteral("2"),
                               QStringLiteral("/d/a b;c.pdf")}));
        EXPECT_EQ(result.command.workingDir, QStringLiteral("/work dir/a;b"));
        EXPECT_EQ(entry.Program(), program);
    }
}

TEST_F(DesktopEntryTest, TheProgramIsFoundOnThePathOrByItsAbsolutePath) {
    // Lies outside the PATH, so it can be found only by its absolute path.
    const QString elsewhere = m_folder.Program(QStringLiteral("opt/viewer"));
    const struct {
        QString word;
        // Empty when the word resolves to nothing. For opt/../bin/viewer the result is the cleaned
        // path, equal to m_viewer.
        QString program;
    } cases[] = {
        {QStringLiteral("viewer"), m_viewer},
        {elsewhere, elsewhere},
        {m_folder.Path(QStringLiteral("opt/../bin/viewer")), m_viewer},
        {m_folder.Path(QStringLiteral("opt")), QString()},                 // a folder
        {m_folder.Path(QStringLiteral("bin/plain-file")), QString()},      // not executable
        {m_folder.Path(QStringLiteral("bin/no-such-program")), QString()}, // missing
        {QStringLiteral("bin/viewer"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.word));
        EXPECT_EQ(DesktopEntry::ResolveProgram(c.word), c.program);
    }
    // A relative folder on the PATH still gives an absolute path.
    const desktopfiles::ScopedEnv relativePath("PATH", QStringLiteral("bin"));
    // The current folder belongs to the whole process. It is kept here and put back at the end, or
    // later tests would run in a folder that the fixture has removed.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_folder.Path()));
    // An EXPECT, so that a failure still reaches the line that restores the current folder.
    EXPECT_EQ(DesktopEntry::ResolveProgram(QStringLiteral("viewer")), m_viewer);
    QDir::setCurrent(cwd);
}

TEST_F(DesktopEntryTest, TryExecTellsWhetherTheProgramIsInstalled) {
    const struct {
        // None of these entries has an Exec key, so TryExec alone decides. A missing or empty
        // TryExec counts as installed. bin/viewer and plain-file do not count although both files
        // exist, one being relative with a folder and the other not executable.
        const char* keys;
        bool installed;
    } cases[] = {
        {"", true},
        {"TryExec=\n", true},
        {"TryExec=viewer\n", true},
        {"TryExec=no-such-viewer\n", false},
        {"TryExec=bin/viewer\n", false},
        {"TryExec=plain-file\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(Entry(c.keys).IsInstalled(), c.installed);
    }
    EXPECT_TRUE(Entry(("TryExec=" + m_viewer + "\n").toUtf8()).IsInstalled());
    EXPECT_FALSE(Entry(("TryExec=" + m_folder.Path(QStringLiteral("bin/gone")) + "\n").toUtf8())
                     .IsInstalled());
}

TEST_F(DesktopEntryTest, TheKeysALauncherLooksAt) {
    // Name and Exec occur again in the action group, and Name[de] is a translation; neither may
    // replace the plain keys of the main group.
    const DesktopEntry entry = DesktopEntry::FromText(
        "# a comment\n[Desktop Entry]\nType=Application\nName=PDF Viewer\nName[de]=Betrachter\n"
        "Icon=viewer\nExec=viewer %U\nPath=/srv/docs\nTerminal=true\nHidden=false\n"
        "NoDisplay=true\nMimeType=application/pdf;Image/PNG;\n"
        "[Desktop Action new]\nName=New window\nExec=viewer --new\n");
    ASSERT_TRUE(entry.IsValid());
    EXPECT_EQ(entry.GetType(), DesktopEntry::Type::Application);
    EXPECT_EQ(entry.Name(), QStringLiteral("PDF Viewer"));
    EXPECT_EQ(entry.Icon(), QStringLiteral("viewer"));
    EXPECT_EQ(entry.WorkingDir(), QStringLiteral("/srv/docs"));
    EXPECT_TRUE(entry.Terminal());
    EXPECT_FALSE(entry.Hidden());
    EXPECT_TRUE(entry.NoDisplay());
    // The semicolon at the end adds no empty item, and the list keeps the case of the file.
    EXPECT_EQ(entry.MimeTypes(),
              (QStringList{QStringLiteral("application/pdf"), QStringLiteral("Image/PNG")}));
    // Matches Image/PNG, since the comparison ignores case.
    EXPECT_TRUE(entry.HasMimeType(QStringLiteral("image/png")));
    EXPECT_FALSE(entry.HasMimeType(QStringLiteral("image/jpeg")));
    // Keys of other groups are reached through File() by the full name of the group.
    EXPECT_EQ(entry.File().String(QStringLiteral("Desktop Action new"), QStringLiteral("Exec")),
              QStringLiteral("viewer --new"));
    EXPECT_EQ(entry.Exec().command.workingDir, QStringLiteral("/srv/docs"));

    // Missing switches read as false, and a missing Type has a value of its own, distinct from an
    // unknown one.
    const DesktopEntry defaults = DesktopEntry::FromText("[Desktop Entry]\nExec=viewer\n");
    EXPECT_EQ(defaults.GetType(), DesktopEntry::Type::Missing);
    EXPECT_FALSE(defaults.Terminal());
    EXPECT_FALSE(defaults.Hidden());
    EXPECT_FALSE(defaults.NoDisplay());
    EXPECT_EQ(defaults.WorkingDir(), QString());
    const struct {
        const char* type;
        // Type is compared with case, so "application" in small letters is Other.
        DesktopEntry::Type expected;
    } types[] = {{"Link", DesktopEntry::Type::Link},
                 {"Directory", DesktopEntry::Type::Directory},
                 {"application", DesktopEntry::Type::Other}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        EXPECT_EQ(
            DesktopEntry::FromText(QByteArray("[Desktop Entry]\nType=") + t.type + "\n").GetType(),
            t.expected);
    }
}

TEST_F(DesktopEntryTest, AFileWithoutTheMainGroupIsNoEntry) {
    const DesktopEntry entry =
        DesktopEntry::FromText("[Desktop Action x]\nExec=viewer\n", QStringLiteral("x.desktop"));
    EXPECT_FALSE(entry.IsValid());
    EXPECT_EQ(entry.File().GetStatus(), platform::KeyFile::Status::MissingGroup);
    // The Exec of the action group must not step in for the missing main group.
    EXPECT_EQ(entry.Exec().status, ExecStatus::NoExec);
    EXPECT_FALSE(DesktopEntry().IsValid());
    // Write returns the path of the new file, which Read then loads from disk.
    const DesktopEntry read = DesktopEntry::Read(
        m_folder.Write(QStringLiteral("v.desktop"), "[Desktop Entry]\nExec=viewer\n"));
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.Program(), m_viewer);
    EXPECT_EQ(read.Id(), QString()) << "only installed entries have an id";
}

} // namespace
