// The start-at-login entry: where it lies, what its Exec line holds for awkward paths, and
// that writing and deleting report what happened.

#include "platform/Autostart.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

namespace autostart = platform::autostart;

// Reads an Exec value back the way a desktop reads it: string escapes first, then the one
// quoted argument with its backslash escapes, then field codes ('%%' is '%').
QString ProgramFromExec(const QString& value) {
    QString unescaped;
    for (int i = 0; i < value.size(); ++i) {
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
    if (unescaped.size() < 2 || !unescaped.startsWith(u'"') || !unescaped.endsWith(u'"')) {
        return QStringLiteral("<not quoted>");
    }
    QString program;
    for (int i = 1; i < unescaped.size() - 1; ++i) {
        QChar c = unescaped[i];
        if (c == u'\\') {
            c = unescaped[++i];
            if (c != u'"' && c != u'`' && c != u'$' && c != u'\\') {
                return QStringLiteral("<bad escape>");
            }
        } else if (c == u'"' || c == u'`' || c == u'$') {
            return QStringLiteral("<unescaped>");
        } else if (c == u'%') {
            if (unescaped[++i] != u'%') {
                return QStringLiteral("<field code>");
            }
        }
        program += c;
    }
    return program;
}

QString EntryText() {
    QFile entry(autostart::EntryPath());
    return entry.open(QIODevice::ReadOnly) ? QString::fromUtf8(entry.readAll()) : QString();
}

class AutostartTest : public testing::Test {
protected:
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
    const QString paths[] = {
        QStringLiteral("/usr/bin/tlx27n-controller"),
        QStringLiteral("/home/a user/My Programs/tlx27n-controller"),
        QStringLiteral("/opt/\"quoted\"/$HOME/`id`/back\\slash/100%/x"),
        QStringLiteral("/tmp/tab\there/new\nline/x"),
        QStringLiteral("/opt/Contrôleur/日本/x"),
    };
    for (const QString& path : paths) {
        const QString exec = autostart::ExecValue(path);
        EXPECT_FALSE(exec.contains(u'\n')) << qPrintable(exec);
        EXPECT_EQ(ProgramFromExec(exec), path) << qPrintable(exec);
    }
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
    const QRegularExpressionMatch exec =
        QRegularExpression(QStringLiteral("\nExec=(.*)\n")).match(text);
    ASSERT_TRUE(exec.hasMatch());
    EXPECT_EQ(exec.captured(1), QStringLiteral("\"/opt/tlx 27n/tlx27n-controller\""));

    // Writing again replaces the entry.
    ASSERT_TRUE(autostart::Write(QStringLiteral("/usr/bin/other")));
    EXPECT_TRUE(EntryText().contains(QStringLiteral("\nExec=\"/usr/bin/other\"\n")));

    EXPECT_TRUE(autostart::Remove());
    EXPECT_FALSE(autostart::IsEnabled());
    EXPECT_FALSE(autostart::Remove());
}

TEST_F(AutostartTest, AnEntrySwitchedOffByTheDesktopDoesNotCount) {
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
    QDir().mkpath(QFileInfo(autostart::EntryPath()).absolutePath());
    for (const auto& c : cases) {
        QFile entry(autostart::EntryPath());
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
    QFile blocker(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(autostart::Write(QStringLiteral("/usr/bin/tlx27n-controller")));
    EXPECT_FALSE(autostart::IsEnabled());
    blocker.remove();
}

} // namespace
