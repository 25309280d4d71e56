// SPDX-License-Identifier: MIT
// A unit that is there but cannot be used: where the udev rule is and what the message says for
// each place, the tray tip, and the message once for each plugging in.

#include "FrameFixture.h"
#include "platform/Messages.h"
#include "res/Resources.h"
#include "shell/AccessAdvice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using tlx27n::unit::OpenProblem;
using Where = shell::UdevRule::Where;

// Checks the advice functions on their own, then the frame's reaction to reports about a unit that
// cannot be opened. The frame tests build a small HID tree under TLX27N_HID_ROOT, post
// WM_DEVICE_ACCESS themselves in the watcher's place and read the tray tip, the log and the boxes
// shown. MessageBoxes answers each box from a timer, since an open modal box would otherwise hold
// the test up. The node, and the lock if one is wanted, must be in place before a report, because
// the frame looks at the node itself when it handles one.
void Touch(const QString& path) {
    // Opening a file does not create its folder, and mkpath also succeeds when the folder is
    // already there.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// FindUdevRule searches the given folders in order, then the program's own. With the rule in both
// etc and lib, the etc path is returned. With none found, the answer is a path relative to the
// source tree, not an empty one.
TEST(AccessAdvice, TheRuleIsFoundWhereUdevReadsItElseBesideTheProgram) {
    QTemporaryDir dir;
    const QString etc = dir.filePath(QStringLiteral("etc/udev/rules.d"));
    const QString lib = dir.filePath(QStringLiteral("usr/lib/udev/rules.d"));
    const QString program = dir.filePath(QStringLiteral("opt/lib/udev/rules.d"));
    const QString rule = QStringLiteral("/70-tlx27n.rules");
    const struct {
        QStringList present; // folders holding the rule
        Where where;
        QString path;
    } cases[] = {
        {{}, Where::SourceTree, QStringLiteral("packaging/70-tlx27n.rules")},
        {{program}, Where::BesideProgram, program + rule},
        {{lib, program}, Where::Installed, lib + rule},
        {{etc, lib}, Where::Installed, etc + rule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The cases share one temporary folder, so the rule files of the case before have to go
        // first. Removing a file that is not there does nothing.
        for (const QString& folder : {etc, lib, program}) {
            QFile::remove(folder + rule);
        }
        for (const QString& folder : c.present) {
            Touch(folder + rule);
        }
        const shell::UdevRule found = shell::FindUdevRule({etc, lib}, program);
        EXPECT_EQ(found.where, c.where);
        EXPECT_EQ(found.path, c.path);
    }
}

TEST(AccessAdvice, TheMessageNamesTheNodeTheRuleAndTheCommands) {
    const QString node = QStringLiteral("/dev/hidraw7");
    const QString apply = QStringLiteral(
        "sudo udevadm control --reload-rules && sudo udevadm trigger --subsystem-match=hidraw");
    // The commands depend on where the rule was found. From the source tree or beside the program
    // it has to be copied and then applied. An installed rule only needs applying, so there the
    // apply line must stand as a paragraph by itself, with no install line before it.
    const struct {
        OpenProblem problem;
        shell::UdevRule rule;
        unsigned text; // the string whose English words start the message
        QStringList has;
    } cases[] = {
        {OpenProblem::Permission,
         {Where::SourceTree, QStringLiteral("packaging/70-tlx27n.rules")},
         30203,
         {QStringLiteral("70-tlx27n.rules"), QStringLiteral("source code"),
          QStringLiteral("sudo install -m 644 packaging/70-tlx27n.rules /etc/udev/rules.d/\n") +
              apply}},
        {OpenProblem::Permission,
         {Where::BesideProgram, QStringLiteral("/opt/lib/udev/rules.d/70-tlx27n.rules")},
         30202,
         {QStringLiteral("is not installed"),
          QStringLiteral("sudo install -m 644 /opt/lib/udev/rules.d/70-tlx27n.rules "
                         "/etc/udev/rules.d/\n") +
              apply}},
        {OpenProblem::Permission,
         {Where::Installed, QStringLiteral("/usr/lib/udev/rules.d/70-tlx27n.rules")},
         30204,
         {QStringLiteral("The udev rule /usr/lib/udev/rules.d/70-tlx27n.rules that gives"),
          QStringLiteral("\n\n") + apply + QStringLiteral("\n\n"),
          QStringLiteral("not to a remote login")}},
        {OpenProblem::Busy, {}, 30205, {QStringLiteral("another program is using it")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = shell::AccessMessage(c.problem, node, c.rule);
        // The words before the first bracket are compared, because the node's path is filled in
        // after it. The next check looks for that path inside the brackets.
        EXPECT_TRUE(text.startsWith(res::String(c.text).section(u'(', 0, 0))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("(/dev/hidraw7).\n\n"))) << text.toStdString();
        for (const QString& part : c.has) {
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
        }
        EXPECT_FALSE(text.contains(QStringLiteral("%s"))) << text.toStdString();
    }
    EXPECT_EQ(shell::AccessTip(OpenProblem::Permission), res::String(30200));
    EXPECT_TRUE(res::String(30200).contains(QStringLiteral("70-tlx27n.rules")));
    EXPECT_EQ(shell::AccessTip(OpenProblem::Busy), res::String(30201));
    // These three have no advice, so both functions return an empty text for them.
    for (const OpenProblem other : {OpenProblem::None, OpenProblem::Gone, OpenProblem::Other}) {
        EXPECT_TRUE(shell::AccessTip(other).isEmpty());
        EXPECT_TRUE(shell::AccessMessage(other, node, {}).isEmpty());
    }
}

// Answers every message box that shows, and keeps what each said.
class MessageBoxes {
public:
    MessageBoxes() {
        // A modal box runs its own event loop, which still serves timers, so the box is answered
        // while the code that opened it is waiting.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Dialogs that are not message boxes are left open and are not recorded.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The text and icon are copied before accept hides the box, after which the next
                // tick no longer finds it.
                m_seen.push_back({box->text(), box->icon()});
                box->accept();
            }
        });
        m_timer.start();
    }
    struct Seen {
        QString text;
        QMessageBox::Icon icon;
    };
    // Hands over the boxes seen and leaves the list empty, so each check counts only what was
    // shown since the last call.
    std::vector<Seen> Take() { return std::exchange(m_seen, {}); }

private:
    QTimer m_timer;
    std::vector<Seen> m_seen;
};

class AccessFrameTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_frame->Send(WM_PRESENCE_WATCH, 0, 0); // the test reports for the watcher
        // A unit's interface whose node another program holds with an exclusive lock.
        const QString root = qEnvironmentVariable("TLX27N_HID_ROOT");
        m_entry = root + QStringLiteral("/sys/class/hidraw/hidraw3");
        m_node = root + QStringLiteral("/dev/hidraw3");
        QDir().mkpath(m_entry + QStringLiteral("/device"));
        QFile uevent(m_entry + QStringLiteral("/device/uevent"));
        ASSERT_TRUE(uevent.open(QIODevice::WriteOnly));
        // HID_ID holds bus, vendor and product in hexadecimal. The product has to equal the 0x4014
        // that Report posts, as this is how the report is tied to this node.
        uevent.write("HID_ID=0003:00002A5C:00004014\n");
        // The write is buffered, and closing puts the line on disk before the frame reads it.
        uevent.close();
        Touch(m_node);
    }
    void TearDown() override {
        // The lock and the fake unit go before the base class takes the frame down, the reverse of
        // the order in SetUp.
        Release();
        QDir(m_entry).removeRecursively();
        QFile::remove(m_node);
        FrameTest::TearDown();
    }
    // A flock belongs to the open file and not to the process, so a second open of the node in
    // this same process meets the lock as another program's would. O_CLOEXEC keeps a child process
    // from inheriting the descriptor and with it the lock.
    void Hold() {
        m_held = ::open(QFile::encodeName(m_node).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(m_held, 0);
        ASSERT_EQ(::flock(m_held, LOCK_EX), 0);
    }
    // Closing the descriptor drops the lock. The reset to -1 lets TearDown call this whether or
    // not the node was ever held.
    void Release() {
        if (m_held >= 0) {
            ::close(m_held);
            m_held = -1;
        }
    }
    // Posts one report and returns once its effects are over: the first drain delivers it, the
    // wait lets the timer answer a box that is still open, and the second drain handles what was
    // posted meanwhile.
    void Report(OpenProblem problem) {
        m_frame->Post(WM_DEVICE_ACCESS, static_cast<WPARAM>(problem), 0x4014);
        support::DrainPostedEvents();
        ASSERT_TRUE(
            support::WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
        support::DrainPostedEvents();
    }
    QString Tip() const { return m_frame->TrayIcon().toolTip(); }

    QString m_entry;
    QString m_node;
    int m_held = -1;
    MessageBoxes m_boxes;
};

TEST_F(AccessFrameTest, AHeldUnitIsToldOnceForEachPluggingInAndInTheTip) {
    m_frame->Post(WM_DEVICE_PRESENCE, 0, 0);
    support::DrainPostedEvents();
    ASSERT_EQ(Tip(), res::String(30046));
    Hold();
    support::LogCapture log;

    Report(OpenProblem::Busy);
    EXPECT_EQ(Tip(), res::String(30201));
    std::vector<MessageBoxes::Seen> seen = m_boxes.Take();
    ASSERT_EQ(seen.size(), 1u);
    // The report carries only the product number, so the node's path in the message shows that the
    // frame found the node itself.
    EXPECT_EQ(seen[0].text, shell::AccessMessage(OpenProblem::Busy, m_node, {}));
    EXPECT_EQ(seen[0].icon, QMessageBox::Information);
    const QStringList warnings = log.Warnings(QStringLiteral("tlx27n.device"));
    ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(m_node) && warnings[0].contains(QStringLiteral("4014")))
        << warnings[0].toStdString();

    // The same again (the watcher says only changes; a repeat changes nothing).
    Report(OpenProblem::Busy);
    EXPECT_TRUE(m_boxes.Take().empty());

    // Unplugged: the tip is the usual one; plugged in again: told again.
    Report(OpenProblem::None);
    EXPECT_EQ(Tip(), res::String(30046));
    Report(OpenProblem::Busy);
    EXPECT_EQ(m_boxes.Take().size(), 1u);

    // A unit the library finds: the tip is the state's own.
    g_nDeviceType = 1;
    m_frame->Post(WM_UPDATE_TRAY_STATUS);
    support::DrainPostedEvents();
    EXPECT_EQ(Tip(), res::String(30047));
    g_nDeviceType = 0;
    m_frame->Post(WM_UPDATE_TRAY_STATUS);
    support::DrainPostedEvents();
    EXPECT_EQ(Tip(), res::String(30201));
}

TEST_F(AccessFrameTest, AUnitGoneBeforeItsReportIsHandledShowsNoMessage) {
    // Reported as refused, but the node opens by the time the frame looks.
    Report(OpenProblem::Permission);
    EXPECT_TRUE(m_boxes.Take().empty());
    m_frame->Post(WM_UPDATE_TRAY_STATUS);
    support::DrainPostedEvents();
    EXPECT_EQ(Tip(), res::String(30200)); // until the watcher says otherwise
    // A value outside the enumeration acts like None: it clears the Permission problem kept from
    // before and the usual tip returns.
    Report(static_cast<OpenProblem>(9));  // no such problem: nothing blocked
    EXPECT_EQ(Tip(), res::String(30046));
}

} // namespace
