// SPDX-License-Identifier: MIT
// The go button with the assigned application: programs and desktop entries started without a
// shell (their arguments, working folder and terminal), what goes to the desktop's opener, the
// shortcuts that lead to the Skype program, the launch choice and its saving.

#include "launcher/Launcher.h"

#include "LauncherFixture.h"
#include "calls/CallSession.h"
#include "device/DeviceSession.h"
#include "platform/Autostart.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "res/Resources.h"
#include "widgets/CxBitmapComboBoxButton.h"

#include <QFileDialog>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using lt::LauncherTest;
using platform::ShellRequest;
using skype_test::SkypeAttachmentStatus;

// Assigns many kinds of path, sends the launch request and compares what was asked of the shell,
// the call client and the control window. Some tests let a real script record its folder and
// arguments; the tables go through GoWith and compare its requests with values built by Started
// and Opened. Where the Skype path is expected, the fake client must have reported its attachment
// first, and it is then asked for "focus" while the shell gets nothing.
QByteArray EntryText(const QByteArray& keys) {
    return "[Desktop Entry]\nType=Application\nName=Tool\n" + keys;
}

// Writes the path with the escaping an Exec key needs, so that blanks, quotes and semicolons in it
// survive when the launcher parses the entry.
QByteArray ExecOf(const QString& program) {
    return platform::autostart::ExecValue(program).toUtf8();
}

// A started program has an empty URL in its request, and an opened URL has no program. Requests
// are compared whole, so an unexpected argument or working folder fails a test too.
ShellRequest Started(const QString& program, const QStringList& arguments = {},
                     const QString& workingDir = {}) {
    return {{}, program, arguments, workingDir};
}

ShellRequest Opened(const QUrl& url) {
    return {url, {}, {}, {}};
}

TEST_F(LauncherTest, AProgramWhosePathHoldsBlanksQuotesAndSemicolonsRunsWithoutAShell) {
    const QString out = m_folder.Path(QStringLiteral("argv"));
    // A shell reading this name would break it at the blanks and semicolons and run touch and id;
    // passed on as one path it is just a file name.
    const QString program =
        Recorder(QStringLiteral("it's a \"dir\"; x/run me; touch marker $(id)"), out);
    Assign(program);
    EXPECT_EQ(GoWithAssigned(), 0);
    const QStringList recorded = Recorded(out);
    // The recorder writes its folder and its own path, then one line for each argument, so two
    // lines mean no arguments.
    ASSERT_EQ(recorded.size(), 2) << recorded.join(u'|').toStdString();
    EXPECT_EQ(recorded[1], program); // started by its whole path, with no argument
    // The file that touch would have left, looked for in the program's own folder.
    EXPECT_FALSE(QFileInfo::exists(m_folder.Path(QStringLiteral("it's a \"dir\"; x/marker"))));
}

TEST_F(LauncherTest, ADesktopEntryRunsItsExecArgumentsInItsPathFolder) {
    const QString out = m_folder.Path(QStringLiteral("argv"));
    const QString program = Recorder(QStringLiteral("apps dir/tool; 'one'"), out);
    const QString workDir = m_folder.Path(QStringLiteral("work \"dir\""));
    // The folder has to exist before the program can be started in it. Its name holds a blank and
    // quotes, which the Path key takes as they are.
    QDir().mkpath(workDir);
    // The entry is unescaped twice. The file holds "two words; \\$x": the rule for strings turns
    // the two backslashes into one, and the rule for quoted arguments then turns \$ into $. As no
    // file is passed, %f yields nothing, while %i becomes --icon and the value of the Icon key.
    const QString entry = m_folder.Write(
        QStringLiteral("entries/tool.desktop"),
        EntryText("Exec=" + ExecOf(program) +
                  " --flag \"two words; \\\\$x\" %f %i\nIcon=tool\nPath=" + workDir.toUtf8() +
                  "\n"));
    Assign(entry);
    EXPECT_EQ(GoWithAssigned(), 0);
    EXPECT_EQ(Recorded(out), (QStringList{workDir, program, QStringLiteral("[--flag]"),
                                          QStringLiteral("[two words; $x]"),
                                          QStringLiteral("[--icon]"), QStringLiteral("[tool]")}));
}

TEST_F(LauncherTest, WhatEachAssignedPathStarts) {
    const QString tool = m_folder.Program(QStringLiteral("bin/tool"));
    const QString terminal = m_folder.Path(QStringLiteral("bin/x-terminal-emulator"));
    struct Case {
        const char* name;
        std::function<QString()> make; // the assigned path
        std::function<std::vector<ShellRequest>(const QString&)> expected;
    };
    // Returns a function that writes the entry, not the entry's path: the cases share one file
    // name, so each has to be written just before it is launched.
    const auto entry = [this](const QByteArray& keys) {
        return [this, keys] {
            return m_folder.Write(QStringLiteral("entries/tool.desktop"), EntryText(keys));
        };
    };
    const auto none = [](const QString&) { return std::vector<ShellRequest>{}; };
    // The cases run in this order and share one folder: the first installs the terminal program
    // that the second removes.
    const Case cases[] = {
        {"an entry in a terminal",
         [&, this] {
             m_folder.Program(QStringLiteral("bin/x-terminal-emulator"));
             return entry("Exec=tool -v %U\nTerminal=true\nPath=/tmp\n")();
         },
         [&](const QString&) {
             // The terminal gets the command after -e. The bare name "tool" has been replaced by
             // its whole path from the PATH, and %U is gone because there is no file to pass.
             return std::vector{Started(terminal,
                                        {QStringLiteral("-e"), tool, QStringLiteral("-v")},
                                        QStringLiteral("/tmp"))};
         }},
        {"an entry for a terminal where there is none",
         [&] {
             QFile::remove(terminal);
             return entry("Exec=tool\nTerminal=true\n")();
         },
         none},
        {"a deleted entry", entry("Exec=tool\nHidden=true\n"), none},
        {"an entry whose TryExec is not installed", entry("TryExec=missing\nExec=tool\n"), none},
        {"an entry of a program that is not installed", entry("Exec=missing\n"), none},
        {"an entry written for a shell", entry("Exec=tool; rm -rf ~\n"), none},
        {"a link entry", entry("Type=Link\nURL=https://www.morvane.com/support/\n"),
         [](const QString&) {
             return std::vector{Opened(QUrl(QStringLiteral("https://www.morvane.com/support/")))};
         }},
        {"an entry named in capitals, even a runnable one",
         [this] {
             // Only the suffix in small letters makes a desktop entry, so this file goes to the
             // opener although its text is a valid entry.
             const QString path =
                 m_folder.Write(QStringLiteral("entries/tool.DESKTOP"), EntryText("Exec=tool\n"));
             QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
             return path;
         },
         [](const QString& path) { return std::vector{Opened(QUrl::fromLocalFile(path))}; }},
        {"a document", [this] { return m_folder.Write(QStringLiteral("notes.txt"), "notes\n"); },
         [](const QString& path) { return std::vector{Opened(QUrl::fromLocalFile(path))}; }},
        {"a symbolic link to a program: the link starts, for the name it gives the program",
         [this, tool] {
             const QString link = m_folder.Path(QStringLiteral("tool-link"));
             QFile::link(tool, link);
             return link;
         },
         [](const QString& path) { return std::vector{Started(path)}; }},
        {"a program that is gone", [this] { return m_folder.Path(QStringLiteral("gone")); }, none},
        {"a path that is not whole, even one the current folder holds",
         [this] {
             // From this folder "bin/tool" does name an existing program, so the case shows that
             // it is refused for being relative and not for being absent.
             QDir::setCurrent(m_folder.Path());
             return QStringLiteral("bin/tool");
         },
         none},
    };
    // The last case changes the current folder of the whole process, so it is kept here and put
    // back after the loop.
    const QString current = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made once and used twice: it is assigned, and the expected request is built from it.
        const QString path = c.make();
        const Outcome went = GoWith(path);
        // The result is 0 even for the cases in which nothing is started.
        EXPECT_EQ(went.result, 0);
        EXPECT_EQ(went.shell, c.expected(path));
        EXPECT_TRUE(went.client.isEmpty());
    }
    QDir::setCurrent(current);
}

TEST_F(LauncherTest, ShortcutsToTheSkypeProgramTakeTheSkypePathWithoutASecondStart) {
    const QString skype = InstallSkype();
    const QString other = m_folder.Program(QStringLiteral("bin/other"));
    // Lies outside bin, the only folder on the PATH, so it is not the installed program: the file
    // counts, not its name.
    const QString copy = m_folder.Program(QStringLiteral("copy/skypeforlinux")); // same name
    const auto link = [this](const char* name, const QString& target) {
        const QString path = m_folder.Path(QString::fromLatin1(name));
        QFile::link(target, path);
        return path;
    };
    const auto entry = [this](const char* name, const QByteArray& keys) {
        return m_folder.Write(QStringLiteral("entries/") + QString::fromLatin1(name),
                              EntryText(keys));
    };
    // Made ahead of the table because other rows link to it or run it.
    const QString skypeLink = link("skype-link", skype);
    const QString capitals = entry("skype.DESKTOP", "Exec=skypeforlinux\n");
    const struct {
        const char* name;
        QString path;
        std::optional<ShellRequest> started; // none: the Skype path
    } cases[] = {
        {"the program itself", skype, {}},
        {"a symbolic link to it", skypeLink, {}},
        {"a link to that link", link("skype-link-2", skypeLink), {}},
        {"a desktop entry that runs it", entry("a.desktop", "Exec=skypeforlinux %U\n"), {}},
        {"a desktop entry that runs it by its path",
         entry("b.desktop", "Exec=" + ExecOf(skype)),
         {}},
        {"a desktop entry whose installed program it is",
         entry("c.desktop", "TryExec=" + skype.toUtf8() + "\nExec=other --skype\n"),
         {}},
        {"a desktop entry that runs a link to it",
         entry("d.desktop", "Exec=" + ExecOf(skypeLink)),
         {}},
        {"another program of the same name", copy, Started(copy)},
        {"a desktop entry of another program", entry("e.desktop", "Exec=other --x\n"),
         Started(other, {QStringLiteral("--x")})},
        {"an entry for Skype named in capitals", capitals, Opened(QUrl::fromLocalFile(capitals))},
    };
    // Skype runs and lets the controller in: the Skype path brings it to the front.
    m_fake->ReportAttachment(SkypeAttachmentStatus::Success);
    support::DrainPostedEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome went = GoWith(c.path);
        EXPECT_EQ(went.result, 0);
        // The two checks mirror each other. A row without a request expects the client to be asked
        // for "focus" and the shell for nothing; a row with one expects exactly that request and a
        // client left alone.
        EXPECT_EQ(went.client, c.started ? QStringList() : QStringList{QStringLiteral("focus")});
        EXPECT_EQ(went.shell, c.started ? std::vector{*c.started} : std::vector<ShellRequest>{});
    }
    // The session holds the path of the installed program, not that of a link or entry which led
    // to it.
    EXPECT_EQ(m_dlg->Calls().SkypePath(), skype);

    // Refused by Skype: its message, and the go button's failure.
    m_fake->ReportAttachment(SkypeAttachmentStatus::Refused);
    support::DrainPostedEvents();
    // Arranged before the launch, because the message box opens during it and waits for an answer.
    const auto box = support::AnswerNextMessageBox(QMessageBox::Ok);
    EXPECT_EQ(GoWith(skypeLink).result, -1);
    EXPECT_TRUE(box->shown);
    EXPECT_EQ(box->text, res::String(30045));
}

TEST_F(LauncherTest, WithoutSkypeInstalledAShortcutIsStartedAsAnyProgram) {
    // The folder apps is not on the PATH, so no installed Skype is found and the file name alone
    // does not lead to the Skype path.
    const QString program = m_folder.Program(QStringLiteral("apps/skypeforlinux"));
    const Outcome went = GoWith(program);
    EXPECT_EQ(went.shell, std::vector{Started(program)});
    EXPECT_TRUE(went.client.isEmpty());
}

TEST_F(LauncherTest, TheGoButtonWithSkypeChosenTakesTheSkypePath) {
    InstallSkype();
    m_fake->ReportAttachment(SkypeAttachmentStatus::Success);
    support::DrainPostedEvents();
    // Another application is assigned on purpose: the item sent with the message has to decide,
    // not the assigned path.
    Assign(m_folder.Program(QStringLiteral("bin/other")));
    m_fake->actions.clear();
    // Has to exist before the message is sent, or it would miss the requests.
    const platform::ShellSpy shell;
    EXPECT_EQ(m_dlg->Send(WM_LAUNCH_APPLICATION, Launcher::kSkypeItem), 0);
    EXPECT_EQ(m_fake->actions, QStringList{QStringLiteral("focus")});
    EXPECT_TRUE(shell.Requests().empty());
}

TEST_F(LauncherTest, TheLaunchChoiceSetsTheHomePanelsItem) {
    Assign(m_folder.Program(QStringLiteral("bin/recorder")));
    CxBitmapComboBoxButton& choice = *Home().LaunchChoice();
    // The action is looked up when the row runs, not when the table is built, because the menu can
    // be filled again in between.
    const auto pick = [&choice](int position) {
        return [&choice, position] { choice.Menu()->actions().at(position)->trigger(); };
    };
    // The message is only queued here; it takes effect when the loop delivers the posted events.
    const auto post = [this](WPARAM value) {
        return [this, value] { m_frame->Post(WM_LAUNCH_CHOICE, value); };
    };
    const struct {
        const char* name;
        std::function<void()> choose;
        int item;
        const char* shown; // the choice button's text afterwards
    } cases[] = {
        {"the application", pick(2), 2, "recorder"},
        {"Skype", pick(0), 0, "Skype"},
        {"the application again", pick(2), 2, "recorder"},
        {"a value the menu does not have", post(99), 0, "recorder"},
        {"a newly assigned application",
         [this, post] {
             // The path must be stored before the message is handled, since the menu is filled
             // from the profile.
             platform::WriteProfileString(QStringLiteral("AssignPath"),
                                          m_folder.Program(QStringLiteral("bin/mixer")));
             post(30042)();
         },
         2, "mixer"}, // the menu is built again with it, and it is shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose();
        support::DrainPostedEvents();
        // The item and the button's text are checked apart because they can differ: the value 99
        // sets the item back to 0 while the button still shows "recorder".
        EXPECT_EQ(Home().m_nLaunchItem, c.item);
        EXPECT_EQ(choice.GetText(), QString::fromLatin1(c.shown));
    }
    // Filling the menu again replaces the old application: Skype, the entry that selects an
    // application, and the assigned one remain.
    EXPECT_EQ(choice.Menu()->actions().size(), 3);
}

TEST_F(LauncherTest, AnApplicationChosenInTheFileDialogIsStartedByTheGoButton) {
    const QString out = m_folder.Path(QStringLiteral("argv"));
    const QString program = Recorder(QStringLiteral("tools/recorder"), out);
    QStringList filters;
    // Registered before the menu entry is triggered, so that it is ready when the dialog opens.
    support::WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Any other modal widget is closed, so that the test goes on and fails in its checks
        // instead of waiting.
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        filters = dialog->nameFilters();
        support::ChooseFile(*dialog, program);
    });
    const QList<QAction*> items = Home().LaunchChoice()->Menu()->actions();
    // The entry at position 1 is used next, so a shorter menu must end the test here.
    ASSERT_GE(items.size(), 2);
    items[1]->trigger(); // "Select application"
    support::DrainPostedEvents();
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Programs and desktop entries (*)"),
                                    QStringLiteral("All files (*)")}));
    EXPECT_EQ(Home().m_nLaunchItem, 2);
    EXPECT_EQ(Home().LaunchChoice()->GetText(), QStringLiteral("recorder"));

    // Posted to the main frame, which passes it on to the control window, so the test covers the
    // relay as well as the launcher.
    m_frame->Post(WM_LAUNCH_APPLICATION, static_cast<WPARAM>(Home().m_nLaunchItem));
    support::DrainPostedEvents();
    const QStringList recorded = Recorded(out);
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[1], program);
}

TEST_F(LauncherTest, TheEndOfTheDesktopSessionSavesTheApplicationChoice) {
    Assign(m_folder.Program(QStringLiteral("bin/recorder")));
    // Stored as 0 beforehand, so that the 2 read at the end must have been written by the steps
    // below.
    platform::WriteProfileInt(QStringLiteral("AppLanchItems"), 0);
    m_frame->Post(WM_LAUNCH_CHOICE, 30043);
    support::DrainPostedEvents();
    m_dlg->Device().EndSession();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(platform::GetProfileInt(QStringLiteral("AppLanchItems"), -1), 2);
}

TEST_F(LauncherTest, NothingAssignedStartsNothingAndTellsTheUnit) {
    // An empty path stands for no assigned application.
    const Outcome went = GoWith(QString());
    EXPECT_EQ(went.result, 0);
    EXPECT_TRUE(went.shell.empty());
    EXPECT_TRUE(went.client.isEmpty());
    std::vector<MsgRecord> reports;
    // GoWithAssigned clears the spy before it sends, so the messages seen here belong to this
    // launch.
    for (const MsgRecord& r : m_spy.To(*m_dlg)) {
        if (r.message == WM_REPORT_RESULT) {
            reports.push_back(r);
        }
    }
    // The whole list is compared, so a missing report fails the test and so does a second one.
    EXPECT_EQ(reports, (std::vector<MsgRecord>{{m_dlg, WM_REPORT_RESULT, 3, 1, false}}));
}

} // namespace
