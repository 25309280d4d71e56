// SPDX-License-Identifier: MIT
// The licence agreement, the server settings and the update dialog before its start, each on
// its own (no unit).

#include "TestSupport.h"
#include "firmware/CFirmUpdateDlg.h"
#include "firmware/CLicenseDlg.h"
#include "firmware/CSettingsDlg.h"
#include "platform/AppGlobals.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "shell/ControllerApp.h"
#include "widgets/DlgItem.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The tests drive each dialog through its child controls, looked up by numeric id and cast to the
// Qt class a test needs. A modal run goes through RunModal: the action is queued first, then exec
// blocks until that action clicks a button or closes the dialog, and its result is checked. The
// fixture starts an application for each test and clears the device globals that the update dialog
// shows. Item records a failure for a missing or differently typed control and still returns the
// null pointer, because EXPECT does not leave the function.
template <class T> T* Item(QWidget* dialog, int id) {
    auto* item = qobject_cast<T*>(widgets::GetDlgItem(dialog, id));
    EXPECT_NE(item, nullptr) << id;
    return item;
}

// Runs the dialog modally; act runs inside its loop (and ends it).
int RunModal(QDialog& dialog, const std::function<void(QDialog&)>& act) {
    // Queued before exec, which does not return while the dialog is open. An act that leaves the
    // dialog open would therefore hang the test.
    support::WhenModal([&dialog, act](QWidget*) { act(dialog); });
    return dialog.exec();
}

// The dialogs run within the started application (its modal-prompt procedure and boxes).
class DialogTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_app.InitInstance()); }
    void TearDown() override {
        // These globals outlive the fixture, so a value set by one test would otherwise reach the
        // next.
        g_nDeviceType = 0;
        g_fFirmwareVersion = 0.0F;
    }
    CcontrollerApp m_app;
};

// The first half works on a dialog that is never run, as click() needs no event loop. The second
// half runs a new dialog per case for its result code.
TEST_F(DialogTest, LicenceOkFollowsTheAcceptButtonAndOnlyAcceptingWithOkGoesOn) {
    CLicenseDlg licence(nullptr);
    QAbstractButton* ok = Item<QAbstractButton>(&licence, IDOK);
    auto* accept = Item<QRadioButton>(&licence, CLicenseDlg::IDC_ACCEPT);
    auto* decline = Item<QRadioButton>(&licence, CLicenseDlg::IDC_DECLINE);
    EXPECT_EQ(licence.windowTitle(), QStringLiteral("TLX-27N License agreement"));
    EXPECT_TRUE(decline->isChecked());
    EXPECT_FALSE(ok->isEnabled());
    const QString text = Item<QTextEdit>(&licence, CLicenseDlg::IDC_AGREEMENT)->toPlainText();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(Item<QTextEdit>(&licence, CLicenseDlg::IDC_AGREEMENT)->isReadOnly());

    // Both directions are tried, so OK has to be disabled again and not just enabled once.
    accept->click();
    EXPECT_TRUE(ok->isEnabled());
    decline->click();
    EXPECT_FALSE(ok->isEnabled());

    struct Case {
        const char* name;
        std::function<void(QDialog&)> act;
        int result;
    };
    // Accept is chosen in the Cancel and close box cases too, so their Rejected result shows that
    // the choice counts only together with OK.
    const Case cases[] = {
        {"accepted, OK",
         [](QDialog& d) {
             Item<QRadioButton>(&d, CLicenseDlg::IDC_ACCEPT)->click();
             Item<QAbstractButton>(&d, IDOK)->click();
         },
         QDialog::Accepted},
        {"accepted, Cancel",
         [](QDialog& d) {
             Item<QRadioButton>(&d, CLicenseDlg::IDC_ACCEPT)->click();
             Item<QAbstractButton>(&d, IDCANCEL)->click();
         },
         QDialog::Rejected},
        {"accepted, close box",
         [](QDialog& d) {
             Item<QRadioButton>(&d, CLicenseDlg::IDC_ACCEPT)->click();
             d.close();
         },
         QDialog::Rejected},
        {"declined, Enter then Esc",
         [](QDialog& d) {
             Item<QRadioButton>(&d, CLicenseDlg::IDC_DECLINE)->click();
             QTest::keyClick(&d, Qt::Key_Return); // OK is disabled: nothing
             // Still visible means Return did not end the dialog. The Escape that follows is what
             // lets exec return.
             EXPECT_TRUE(d.isVisible());
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         QDialog::Rejected},
    };
    for (const Case& c : cases) {
        CLicenseDlg dialog(nullptr);
        EXPECT_EQ(RunModal(dialog, c.act), c.result) << c.name;
    }
}

TEST_F(DialogTest, SettingsDefaultOkAndCancel) {
    const QString kDefault = QString::fromLatin1(kDefaultFirmwareUrl);
    struct Case {
        const char* name;
        QString typed; // replaces the edit's text first
        // Applied after the typing, so "typed, Default, OK" must end with the default address and
        // not with "edited".
        bool pressDefault;
        int button;
        int result;
        QString address; // m_strAddress afterwards
    };
    const QString given = QStringLiteral("https://firmware.example/TLX-27N.bin");
    const Case cases[] = {
        {"typed, OK", QStringLiteral("https://mirror.example/fw.bin"), false, IDOK,
         QDialog::Accepted, QStringLiteral("https://mirror.example/fw.bin")},
        // The dialog takes any address; the download refuses what it cannot use.
        {"not https, OK", QStringLiteral("ftp://x"), false, IDOK, QDialog::Accepted,
         QStringLiteral("ftp://x")},
        {"typed, Default, OK", QStringLiteral("edited"), true, IDOK, QDialog::Accepted, kDefault},
        // The opener takes nothing from a cancelled dialog.
        {"typed, Cancel", QStringLiteral("edited"), false, IDCANCEL, QDialog::Rejected, {}},
        {"Default, Cancel", QString(), true, IDCANCEL, QDialog::Rejected, {}},
        {"256 characters, OK", QString(256, u'a'), false, IDOK, QDialog::Accepted,
         QString(256, u'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsDlg settings(nullptr);
        // Set after construction, so seeing this address in the edit shows that the dialog fills
        // it later than in its constructor.
        settings.m_strAddress = given;
        QString shown;
        const int result = RunModal(settings, [&](QDialog& d) {
            auto* edit = Item<QLineEdit>(&d, CSettingsDlg::IDC_ADDRESS);
            shown = edit->text();
            // An empty text means "type nothing": "Default, Cancel" starts from the given address.
            if (!c.typed.isEmpty()) {
                edit->setText(c.typed);
            }
            if (c.pressDefault) {
                Item<QAbstractButton>(&d, CSettingsDlg::IDC_DEFAULT)->click();
                // Default changes the edit at once, before OK or Cancel is pressed.
                EXPECT_EQ(edit->text(), kDefault);
            }
            Item<QAbstractButton>(&d, c.button)->click();
        });
        EXPECT_EQ(shown, given);
        EXPECT_EQ(result, c.result);
        // The cancelled cases carry an empty address, which is not compared.
        if (result == QDialog::Accepted) {
            EXPECT_EQ(settings.m_strAddress, c.address);
        }
    }
}

// The counterpart of the 256 character case above: one character more is refused, and the text is
// not cut to fit.
TEST_F(DialogTest, SettingsALongerAddressKeepsTheDialogOpenWithAMessage) {
    CSettingsDlg settings(nullptr);
    settings.m_strAddress = QStringLiteral("https://a.example/");
    std::shared_ptr<support::MessageBoxSeen> box;
    bool stillOpen = false;
    RunModal(settings, [&](QDialog& d) {
        Item<QLineEdit>(&d, CSettingsDlg::IDC_ADDRESS)->setText(QString(257, u'a'));
        // Arranged before the click, because click() returns only after the message box has been
        // answered.
        box = support::AnswerNextMessageBox(QMessageBox::Ok);
        Item<QAbstractButton>(&d, IDOK)->click(); // the box is answered inside
        // Read here because the dialog is closed by the time RunModal returns. OK did not end it,
        // so reject() has to.
        stillOpen = d.isVisible();
        d.reject();
    });
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->shown);
    EXPECT_EQ(box->text, QStringLiteral("Enter no more than 256 characters."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(settings.m_strAddress, QStringLiteral("https://a.example/"));
}

// The number appears with two decimals for types 1 and 2, so 1.1 reads "1.10". Type 3 shows dashes
// although its version is 1.08, so the type decides there and not the number.
TEST_F(DialogTest, UpdateOpensIdleWithTheUnitsVersion) {
    struct Case {
        int type;
        float version;
        const char* line;
    };
    const Case cases[] = {
        {1, 1.08F, "Current Firmware Version : 1.08"},
        {2, 1.1F, "Current Firmware Version : 1.10"},
        {3, 1.08F, "Current Firmware Version : ---"},
        {4, 0.0F, "Current Firmware Version : ---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Both globals are set before the dialog is built, since its label is read straight after
        // construction without running it.
        g_nDeviceType = c.type;
        g_fFirmwareVersion = c.version;
        CFirmUpdateDlg dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TLX-27N Firmware update"));
        EXPECT_EQ(Item<QLabel>(&dialog, CFirmUpdateDlg::IDC_VERSION)->text(),
                  QString::fromLatin1(c.line));
        EXPECT_EQ(Item<QPlainTextEdit>(&dialog, CFirmUpdateDlg::IDC_STATUS)->toPlainText(),
                  QStringLiteral("Updating TLX-27N firmware. Close all related applications, "
                                 "and press the Start button."));
        EXPECT_TRUE(Item<QRadioButton>(&dialog, CFirmUpdateDlg::IDC_SOURCE_NETWORK)->isChecked());
        EXPECT_EQ(Item<QAbstractButton>(&dialog, CFirmUpdateDlg::IDC_START)->text(),
                  QStringLiteral("Start"));
        EXPECT_EQ(dialog.m_nState, CFirmUpdateDlg::STATE_IDLE);
        EXPECT_FALSE(dialog.m_bBusy);
    }
}

// The update dialog itself is never run. Its handlers are called directly, and OnSettings opens
// the settings dialog modally, so what happens inside must be queued before each call.
TEST_F(DialogTest, UpdateSettingsChangeTheAddressAndTheProfileAndTheReleaseNoteOpens) {
    CFirmUpdateDlg dialog(nullptr);
    dialog.m_strUrl = QStringLiteral("https://old.example/fw.bin");
    const QString fresh = QStringLiteral("https://new.example/fw.bin");
    support::WhenModal([&](QWidget* settings) {
        Item<QLineEdit>(settings, CSettingsDlg::IDC_ADDRESS)->setText(fresh);
        Item<QAbstractButton>(settings, IDOK)->click();
    });
    dialog.OnSettings();
    EXPECT_EQ(dialog.m_strUrl, fresh);
    // The fallback is an empty string, so a key that was never written would fail here.
    EXPECT_EQ(platform::GetProfileString(QStringLiteral("URL"), QString()), fresh);

    // The second opening is closed without OK, and the address accepted before must survive it.
    support::WhenModal([](QWidget* settings) { settings->close(); });
    dialog.OnSettings();
    EXPECT_EQ(dialog.m_strUrl, fresh);
    // The flag must be down again after both an accepted and a dismissed settings dialog.
    EXPECT_FALSE(m_app.m_bModalPrompt);

    // Created before the call so that it records the request. The count is asserted because the
    // next check indexes the first entry.
    platform::ShellSpy shell;
    dialog.OnReleaseNote();
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].url,
              QUrl(QStringLiteral("https://www.morvane.com/support/tlx-27n/release-notes/")));
}

} // namespace
