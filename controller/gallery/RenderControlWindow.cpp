// SPDX-License-Identifier: MIT
// The control window as the user sees it: every tab without a unit, the Home panel in each
// display state, the badges and indicators, every tab with a unit, the firmware-update state,
// the about box, the microphone-mute warning and the tray menu, in the installed language.

#include "Gallery.h"
#include "Renders.h"
#include "audio/CMicMuteDlg.h"
#include "panels/CmccPanelMain.h"
#include "panels/CmccPanelOptGeneral.h"
#include "panels/CmccPanelOptSound.h"
#include "panels/CmccPanelProduct.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "shell/ControllerApp.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/DlgItem.h"
#include "window/CcontrollerDlg.h"

#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

namespace gallery {

namespace {

// Takes one control window through its states and photographs it after each change. The helpers
// set the state through the window and its panels, and each returns a Row for the album. They
// share that window, so their order matters: the tabs are shown without a unit, then Connect sets
// the values that the display-state and indicator rows start from and put back. The
// firmware-update row leaves the window changed and therefore follows them. The about box, the
// warning and the tray menu are pictures of their own widgets.
const char* const kTabNames[] = {"", "Home", "Sound", "General", "Product"};

// Posted events are delivered first, so that changes still waiting in the queue are in the
// picture.
QImage Shoot(QWidget& window) {
    Settle();
    window.repaint();
    return window.grab().toImage();
}

// The window with the display the control window shows for a connected unit of type 1.
void Connect(CcontrollerDlg& dlg) {
    // The Product tab is not in the list; neither this function nor FirmwareUpdateState switches
    // it, and there it is the one tab left.
    for (const int id : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL}) {
        dlg.EnableTab(id, true);
    }
    dlg.EnableAllPanels(true);
    // The casts here are unchecked: each panel id has to belong to the class it is cast to, and
    // the panel has to exist already.
    auto* home = static_cast<CmccPanelMain*>(dlg.Panels().GetPanel(PANEL_HOME));
    home->SetDisplayState(1);
    home->SetLevelPercent(60);
    auto* sound = static_cast<CmccPanelOptSound*>(dlg.Panels().GetPanel(PANEL_SOUND));
    sound->SetMicLevelPercent(75);
    sound->SelectAttenuatorPosition(1);
    sound->SetAudioStatus(6, 6);
    auto* general = static_cast<CmccPanelOptGeneral*>(dlg.Panels().GetPanel(PANEL_GENERAL));
    general->FillBandwidthMenu(0, false);
    static_cast<CmccPanelProduct*>(dlg.Panels().GetPanel(PANEL_PRODUCT))
        ->SetFirmwareVersion("01.08");
}

// The display without a unit: every panel disabled, the Home panel greyed.
void Disconnect(CcontrollerDlg& dlg) {
    // The Home panel's display state is not set here; a caller that wants the one for no unit sets
    // 6 itself, as FirmwareUpdateState does.
    dlg.EnableAllPanels(false);
    auto* sound = static_cast<CmccPanelOptSound*>(dlg.Panels().GetPanel(PANEL_SOUND));
    sound->SetAudioStatus(0, 0);
    static_cast<CmccPanelProduct*>(dlg.Panels().GetPanel(PANEL_PRODUCT))->SetFirmwareVersion("---");
}

Row EveryTab(CcontrollerDlg& dlg, const QString& title, const QString& state) {
    Row row{title, {}};
    for (const int id : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL, PANEL_PRODUCT}) {
        dlg.ShowPanel(id);
        // The panel id is the index into kTabNames, whose slot 0 is empty, so the names have to
        // stay in the order of the ids.
        row.tiles.push_back(
            {QString::fromLatin1(kTabNames[id]) + QStringLiteral(" ") + state, Shoot(dlg)});
    }
    // Home goes back to the front because the next rows change the Home panel and photograph the
    // whole window.
    dlg.ShowPanel(PANEL_HOME);
    return row;
}

Row DisplayStates(CcontrollerDlg& dlg) {
    // Indexed by the state number, with slot 0 unused; a further state needs a name here and a
    // higher bound in the loop.
    static const char* const names[] = {"",          "1 active style", "2 active style lit",
                                        "3 invalid", "4 relax style",  "5 relax style mic mute",
                                        "6 no unit"};
    auto* home = static_cast<CmccPanelMain*>(dlg.Panels().GetPanel(PANEL_HOME));
    Row row{QStringLiteral("Home panel display states"), {}};
    for (int state = 1; state <= 6; ++state) {
        home->SetDisplayState(state);
        row.tiles.push_back({QString::fromLatin1(names[state]), Shoot(dlg)});
    }
    // State 1 is what Connect set, so the next row starts from the connected display.
    home->SetDisplayState(1);
    return row;
}

Row Indicators(CcontrollerDlg& dlg) {
    auto* home = static_cast<CmccPanelMain*>(dlg.Panels().GetPanel(PANEL_HOME));
    Row row{QStringLiteral("Badges and indicators"), {}};
    home->SetMuteIndicator(CmccPanelMain::INDICATOR_MIC, true);
    home->SetDisplayState(5);
    row.tiles.push_back({QStringLiteral("mic muted"), Shoot(dlg)});
    home->SetMuteIndicator(CmccPanelMain::INDICATOR_MIC, false);
    home->SetMuteIndicator(CmccPanelMain::INDICATOR_SPEAKER, true);
    home->SetDisplayState(4);
    // The level drops to 0 for this one tile and returns to Connect's 60 right after it.
    home->SetLevelPercent(0);
    row.tiles.push_back({QStringLiteral("speaker muted"), Shoot(dlg)});
    home->SetMuteIndicator(CmccPanelMain::INDICATOR_SPEAKER, false);
    home->SetLevelPercent(60);
    // The four badges stay on for two tiles: this one shows them alone, the next adds both mute
    // indicators.
    home->SetSkypeBadge(true);
    home->SetRecMicBadge(true);
    home->SetStyleLockBadge(true);
    home->SetMonoLockBadge(true);
    home->SetDisplayState(1);
    row.tiles.push_back({QStringLiteral("every badge on"), Shoot(dlg)});
    home->SetMuteIndicator(CmccPanelMain::INDICATOR_MIC, true);
    home->SetMuteIndicator(CmccPanelMain::INDICATOR_SPEAKER, true);
    home->SetDisplayState(2);
    row.tiles.push_back({QStringLiteral("everything on"), Shoot(dlg)});
    // From here on everything is switched off again, so that the Home panel is left as Connect set
    // it.
    for (const int which : {CmccPanelMain::INDICATOR_MIC, CmccPanelMain::INDICATOR_SPEAKER}) {
        home->SetMuteIndicator(which, false);
    }
    home->SetSkypeBadge(false);
    home->SetRecMicBadge(false);
    home->SetStyleLockBadge(false);
    home->SetMonoLockBadge(false);
    home->SetDisplayState(1);
    return row;
}

// A unit in its firmware-update state: only the Product tab, with update and help usable.
Row FirmwareUpdateState(CcontrollerDlg& dlg) {
    // Nothing in this function is undone, so a row that needs the connected window has to come
    // before it.
    Disconnect(dlg);
    static_cast<CmccPanelMain*>(dlg.Panels().GetPanel(PANEL_HOME))->SetDisplayState(6);
    for (const int id : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL}) {
        dlg.CheckTab(id, false);
    }
    dlg.ShowPanel(PANEL_PRODUCT);
    CmccPanel* product = dlg.Panels().GetPanel(PANEL_PRODUCT);
    // Set after Disconnect, so that these are the last settings the three buttons get. The first
    // entry names std::pair so that the others can be plain braces; an id without a widget is
    // skipped.
    for (const auto& [id, enable] : {std::pair{1035, true}, {1034, false}, {1033, true}}) {
        if (QWidget* button = widgets::GetDlgItem(product, id)) {
            button->setEnabled(enable);
        }
    }
    // Disabled only after Product has come to the front, when none of these three is the panel on
    // show.
    for (const int id : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL}) {
        dlg.EnableTab(id, false);
    }
    Row row{QStringLiteral("Firmware-update state"), {}};
    row.tiles.push_back({QStringLiteral("Product only"), Shoot(dlg)});
    return row;
}

Row AboutBox(CcontrollerDlg& dlg) {
    CAboutDlg& about = dlg.AboutBox();
    // The box has to be on screen before Shoot, and this call has to return while it is still
    // open. The window keeps the box, so it is only hidden afterwards.
    dlg.ShowAboutBox();
    Row row{QStringLiteral("About box"), {{QStringLiteral("about"), Shoot(about)}}};
    about.hide();
    return row;
}

Row MicMuteWarning(CcontrollerDlg& dlg) {
    bool showAgain = true;
    CMicMuteDlg warning(&dlg, showAgain);
    // show() returns at once, where exec() would wait for a user to close the dialog.
    warning.show();
    Row row{QStringLiteral("Microphone-mute warning"),
            {{QStringLiteral("warning"), Shoot(warning)}}};
    warning.hide();
    return row;
}

// The tray menu with the items the main frame gives it.
Row TrayMenu() {
    QMenu menu;
    for (const res::layout::MenuItem& item : res::layout::kTrayMenu) {
        if (item.text == nullptr) {
            menu.addSeparator();
        } else {
            menu.addAction(res::Translate(item.text));
        }
    }
    // The menu is never popped up, so it is given the size of its items here before it is grabbed.
    menu.adjustSize();
    return {QStringLiteral("Tray menu"), {{QStringLiteral("menu"), menu.grab().toImage()}}};
}

} // namespace

int RenderControlWindow(const QString& folder) {
    // The panels read and write the user's profile: give them one of their own.
    QTemporaryDir profile;
    // This path holds for the whole process and reaches only settings objects made later, so it
    // comes before the application and the window. RenderLanguages calls this function once per
    // language, and each call sets a fresh folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
    CcontrollerApp app; // the window reads the application's version value
    // The version is in place before the window is built. As locals go in reverse order, the
    // window is also destroyed before the application and the profile folder.
    app.m_dwOsMajor = 6;
    app.m_dwOsMinor = 1;
    CcontrollerDlg dlg(nullptr);
    dlg.show();
    Settle();

    Album album(folder);
    Disconnect(dlg);
    album.AddRow(EveryTab(dlg, QStringLiteral("No unit"), QStringLiteral("no unit")));
    Connect(dlg);
    album.AddRow(EveryTab(dlg, QStringLiteral("A unit connected"), QStringLiteral("connected")));
    album.AddRow(DisplayStates(dlg));
    album.AddRow(Indicators(dlg));
    album.AddRow(FirmwareUpdateState(dlg));
    album.AddRow(AboutBox(dlg));
    album.AddRow(MicMuteWarning(dlg));
    album.AddRow(TrayMenu());
    return album.Write(QStringLiteral("Control window")) ? album.Files() : -1;
}

} // namespace gallery
