// SPDX-License-Identifier: MIT
// The program in the locale of this run (see LanguageRun.h): the language it chooses, its tray
// menu, control window and panels, the firmware update dialogs, the refusal of a second start,
// and Qt's own message box and file dialog texts, all in one language.

#include "AppFixture.h"
#include "LanguageRun.h"
#include "TestSupport.h"
#include "firmware/CFirmUpdateDlg.h"
#include "firmware/CLicenseDlg.h"
#include "firmware/CSettingsDlg.h"
#include "platform/Dialogs.h"
#include "platform/InstanceLock.h"
#include "platform/Translation.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxStaticLabel.h"
#include "widgets/DlgItem.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

using l10n::ExpectedLanguage;
using l10n::InExpectedLanguage;

// Runs the same checks in whatever language the run expects: each text on screen is compared with
// the entry found for its English source. Most tests work on LanguageApp, a started application.
// The first needs only the locale, and the refusal test builds its own CcontrollerApp because its
// start has to fail. Texts that belong to Qt are compared with what the installed translators
// return.
TEST(Language, IsChosenFromTheLocaleAndItsLanguageList) {
    const QString base = platform::LanguageFileBase(QLocale().language());
    // English has no language file, so its base is the empty string; for "de" the base must be
    // TLX27NController_resde.
    EXPECT_EQ(base, ExpectedLanguage() == QLatin1String("en")
                        ? QString()
                        : QStringLiteral("TLX27NController_res") + ExpectedLanguage())
        << QLocale().name().toStdString();
}

class LanguageApp : public support::StartedAppTest {};

TEST_F(LanguageApp, TheTrayMenuTheWindowAndThePanelsSpeakIt) {
    // English texts are built in, so the resource pointer is null in an English run and set in the
    // others.
    EXPECT_EQ(m_app.m_pLangResource != nullptr, ExpectedLanguage() != QLatin1String("en"));
    for (const res::layout::MenuItem& item : res::layout::kTrayMenu) {
        // An item without a text has nothing to compare and is passed over.
        if (item.text != nullptr) {
            ASSERT_NE(m_frame->MenuItem(item.command), nullptr) << item.command;
            EXPECT_EQ(m_frame->MenuItem(item.command)->text(), InExpectedLanguage(item.text));
        }
    }
    EXPECT_EQ(m_dlg->windowTitle(), InExpectedLanguage("TLX-27N Controller"));
    // A heading, a caption and a choice of each panel, and the tab names.
    const struct {
        int panel;
        int control;
        const char* english;
    } texts[] = {
        {PANEL_SOUND, 1059, "Mic setting"},
        {PANEL_SOUND, 1060, "Attenuator"},
        {PANEL_SOUND, 1063, "ON"},
        {PANEL_GENERAL, 1021, "Function setting"},
        {PANEL_GENERAL, 1020, "Style-shift sound"},
        {PANEL_GENERAL, 1058, "Unfixed (auto)"},
        {PANEL_GENERAL, 1003, "Standard (stereo)"},
        {PANEL_PRODUCT, 1038, "Firmware update"},
        {PANEL_PRODUCT, 1039, "Version"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.english);
        QWidget* control = widgets::GetDlgItem(m_dlg->Panels().GetPanel(t.panel), t.control);
        ASSERT_NE(control, nullptr);
        if (auto* label = qobject_cast<CxStaticLabel*>(control)) {
            EXPECT_EQ(label->GetWindowText(), InExpectedLanguage(t.english));
        } else {
            // Whatever is not a CxStaticLabel is taken for a CxBitmapStringDrawButton without a
            // check, so a new row in the table must name a control of one of these two classes.
            EXPECT_EQ(static_cast<CxBitmapStringDrawButton*>(control)->GetText(),
                      InExpectedLanguage(t.english));
        }
    }
    for (const auto& [tab, english] :
         {std::pair{1005, "Home"}, {1007, "Sound"}, {1006, "General"}, {1008, "Product"}}) {
        // The tabs are controls of the window itself, not of a panel, and their names are read
        // from the tool tips.
        EXPECT_EQ(widgets::GetDlgItem(m_dlg, tab)->toolTip(), InExpectedLanguage(english));
    }
    // The version line keeps its number.
    auto* firmware = static_cast<CxStaticLabel*>(
        widgets::GetDlgItem(m_dlg->Panels().GetPanel(PANEL_PRODUCT), 1040));
    // The entry is looked up with its %s still in place, since the file holds the pattern and not
    // the finished line; the number goes in afterwards. In English this gives "TLX-27N Controller:
    // 1.08".
    EXPECT_EQ(firmware->GetWindowText(),
              InExpectedLanguage("TLX-27N Controller: %s").replace(QStringLiteral("%s"), "1.08"));
}

TEST_F(LanguageApp, TheFirmwareUpdateDialogsSpeakIt) {
    // The three dialogs are only constructed, never run, so their texts must be in place when the
    // constructor returns.
    CFirmUpdateDlg update(m_dlg);
    EXPECT_EQ(update.windowTitle(), InExpectedLanguage("TLX-27N Firmware update"));
    const struct {
        int control;
        const char* english;
    } buttons[] = {
        {CFirmUpdateDlg::IDC_SOURCE_NETWORK, "Download from the network"},
        {CFirmUpdateDlg::IDC_SOURCE_FILE, "Specify a local file"},
        {CFirmUpdateDlg::IDC_RELEASE_NOTE, "Release note"},
        {CFirmUpdateDlg::IDC_SETTINGS, "Settings..."},
        {CFirmUpdateDlg::IDC_START, "Start"},
        {CFirmUpdateDlg::IDC_CANCEL, "Cancel"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.english);
        auto* button = qobject_cast<QAbstractButton*>(widgets::GetDlgItem(&update, b.control));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), InExpectedLanguage(b.english));
    }
    auto* status =
        qobject_cast<QPlainTextEdit*>(widgets::GetDlgItem(&update, CFirmUpdateDlg::IDC_STATUS));
    ASSERT_NE(status, nullptr);
    // A dialog that has done nothing yet must already show this text in its status field.
    EXPECT_EQ(status->toPlainText(), InExpectedLanguage(res::SourceString(30011)));

    CLicenseDlg licence(m_dlg);
    EXPECT_EQ(licence.windowTitle(), InExpectedLanguage("TLX-27N License agreement"));
    CSettingsDlg settings(m_dlg);
    auto* defaultButton =
        qobject_cast<QAbstractButton*>(widgets::GetDlgItem(&settings, CSettingsDlg::IDC_DEFAULT));
    ASSERT_NE(defaultButton, nullptr);
    EXPECT_EQ(defaultButton->text(), InExpectedLanguage("Default"));
}

TEST(LanguageStart, ASecondStartIsRefusedInIt) {
    // The whole sentence for each language, so that a file of another language shows.
    const QMap<QString, QString> refusal{
        {QStringLiteral("en"), QStringLiteral("Controller is already running.")},
        {QStringLiteral("de"), QStringLiteral("TLX-27N Controller wird bereits ausgeführt.")},
        {QStringLiteral("es"), QStringLiteral("TLX-27N Controller ya se está ejecutando.")},
        {QStringLiteral("fr"), QStringLiteral("TLX-27N Controller est déjà en cours d'exécution.")},
        {QStringLiteral("it"), QStringLiteral("TLX-27N Controller è già in esecuzione.")},
        {QStringLiteral("ja"), QStringLiteral("TLX-27N Controllerはすでに起動しています。")},
        {QStringLiteral("ko"), QStringLiteral("TLX-27N Controller가 이미 실행 중입니다.")},
    };
    // Plays the first program: it holds the lock until the test ends, so InitInstance below finds
    // the name taken. It must be acquired before that call.
    InstanceLock running;
    ASSERT_EQ(running.Acquire(QStringLiteral("TLX-27N_Controller")),
              InstanceLock::Result::Acquired);
    CcontrollerApp app;
    // The answer is arranged first because the box opens inside InitInstance, which would
    // otherwise wait for a click.
    const auto seen = support::AnswerNextMessageBox(QMessageBox::Ok);
    EXPECT_FALSE(app.InitInstance());
    ASSERT_TRUE(seen->shown);
    EXPECT_EQ(seen->text, refusal.value(ExpectedLanguage()));
    // Ties the sentence on screen to the entry in the language file as well, so the literal above
    // and the file cannot drift apart.
    EXPECT_EQ(seen->text, InExpectedLanguage("Controller is already running."));
    // The box title is expected to be the same in all languages.
    EXPECT_EQ(seen->title, QStringLiteral("TLX-27N Controller"));
}

// Qt's own text, as the installed translators give it.
QString QtText(const char* context, const char* text) {
    // Returns the given text itself when no translator has an entry for it, which an English run
    // relies on.
    return QCoreApplication::translate(context, text);
}

TEST_F(LanguageApp, QtsOwnBoxButtonsAndFileDialogSpeakIt) {
    const bool english = ExpectedLanguage() == QLatin1String("en");
    const auto seen = support::AnswerNextMessageBox(QMessageBox::Cancel);
    m_app.MessageBox(nullptr, res::String(30034), MB_OKCANCEL | MB_ICONWARNING);
    ASSERT_TRUE(seen->shown);
    // MB_OKCANCEL asks for exactly these two buttons.
    ASSERT_EQ(seen->buttonTexts.size(), 2);
    EXPECT_TRUE(seen->buttonTexts.contains(QtText("QPlatformTheme", "Cancel")));
    // Without a Qt translator QtText would return the English word and the check above would pass
    // in any language. This one closes that gap: "Cancel" may appear in an English run only.
    EXPECT_EQ(seen->buttonTexts.contains(QStringLiteral("Cancel")), english);
    EXPECT_EQ(seen->text, InExpectedLanguage(res::SourceString(30034)));

    QString lookIn;
    QString title;
    // Registered before PromptOpenFile, which does not return while the dialog is open. The
    // callback reads the texts from the living dialog and then rejects it, so the prompt returns
    // false.
    support::WhenModal([&](QWidget* widget) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
            title = dialog->windowTitle();
            // The label is found by its object name inside Qt's own dialog; if it is not there,
            // lookIn stays empty and the comparison below fails.
            if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))) {
                lookIn = label->text();
            }
            dialog->reject();
        }
    });
    QString path;
    EXPECT_FALSE(m_app.PromptOpenFile(path, nullptr, QStringLiteral("All files (*)")));
    EXPECT_EQ(title, InExpectedLanguage(res::SourceString(30005)));
    EXPECT_EQ(lookIn, QtText("QFileDialog", "Look in:"));
    // Same guard as for "Cancel": the English label may show in an English run only.
    EXPECT_EQ(lookIn == QStringLiteral("Look in:"), english);
}

} // namespace
