// SPDX-License-Identifier: MIT
// The control window's creation, its tabs and panels, and its fixed size.

#include "window/CcontrollerDlg.h"

#include "calls/CallSession.h"
#include "device/DeviceSession.h"
#include "firmware/CSettingsDlg.h"
#include "launcher/Launcher.h"
#include "platform/Application.h"
#include "platform/Profile.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "widgets/DlgItem.h"
#include "window/Placement.h"

#include <QApplication>

namespace {

// The tabs, left to right, with their panels, texts and faces (off, on).
struct TabInfo {
    // The key by which Tab() and the panel manager find the button and the panel of this row.
    int panelId;
    int controlId;
    // String resource id of the tab's word, which also becomes its tool tip.
    unsigned text;
    unsigned faceOff;
    unsigned faceOn;
};

// The row order is the order on screen, since CreatePanelsBelowTabs places the buttons in it. It
// differs from the order of the control ids: Sound (1007) stands before General (1006).
constexpr TabInfo kTabs[] = {
    {PANEL_HOME, IDC_TAB_HOME, 401, 205, 206},
    {PANEL_SOUND, IDC_TAB_SOUND, 403, 218, 219},
    {PANEL_GENERAL, IDC_TAB_GENERAL, 402, 200, 201},
    {PANEL_PRODUCT, IDC_TAB_PRODUCT, 404, 207, 208},
};

} // namespace

// The window and its panels are complete before the three components are made, because each
// component receives the window as its view. Until then the component pointers are null, which
// SkypeStatus, SoftphoneChosen and EnableAllPanels test for.
CcontrollerDlg::CcontrollerDlg(QWidget* owner)
    : CxDialog(owner), m_mixer(platform::App().m_dwOsMajor), m_hIcon(res::Icon(110)),
      m_sysMenu(this) {
    ShowAsOrdinaryWindow(false, nullptr);
    // Closing this window must not count towards Qt's quitting after the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    RegisterHandlers();
    // From here on eventFilter sees the events of the application's other objects too, even during
    // the rest of construction while the components are still null. The destructor takes the
    // filter off again.
    qApp->installEventFilter(this);
    OnInitDialog();
    m_device = std::make_unique<DeviceSession>(*this);
    // The Skype program is looked for, and the client made and asked to attach.
    m_calls = std::make_unique<CallSession>(*this);
    m_launcher = std::make_unique<Launcher>(*this);
}

CcontrollerDlg::~CcontrollerDlg() {
    // The closing indicator reaches the unit and the link to the client ends, then the
    // connection ends, while the panels are still there.
    m_launcher.reset();
    // reset() clears the pointer before it deletes the object, so a SkypeStatus call made during
    // the teardown already answers -1.
    m_calls.reset();
    m_device.reset();
    qApp->removeEventFilter(this);
}

int CcontrollerDlg::SkypeStatus() const {
    return m_calls ? m_calls->m_nSkypeStatus : -1;
}

bool CcontrollerDlg::SoftphoneChosen() const {
    return m_calls && m_calls->SkypeMgr().ClientKind() == calls::CallClientKind::Softphone;
}

// Unlike SkypeStatus, this does not test m_device, so it may be called only once construction is
// finished.
bool CcontrollerDlg::OpenDevice() {
    return m_device->OpenDevice();
}

void CcontrollerDlg::CloseDevice() {
    m_device->CloseDevice();
}

void CcontrollerDlg::ShowAsOrdinaryWindow(bool ordinary, QMenu* desktopMenu) {
    // IsOrdinaryWindow tests this pointer, so an ordinary window needs a menu that is not null. It
    // is set before the early return below, so a new menu is taken even when the flags stay the
    // same.
    m_desktopMenu = ordinary ? desktopMenu : nullptr;
    const Qt::WindowFlags flags =
        (ordinary ? Qt::Window | Qt::WindowMinimizeButtonHint : Qt::Dialog) | Qt::WindowTitleHint |
        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (flags == windowFlags()) {
        return;
    }
    // Visibility and position are read first because changing the flags hides the window and may
    // cost it its place.
    const bool shown = isVisible();
    const QPoint at = pos();
    setWindowFlags(flags); // hides a shown window
    if (shown) {
        move(at);
        show();
    }
}

// The tabs take their faces and final sizes before CreatePanelsBelowTabs, which derives the
// panels' top, the tab positions and the window's width from those sizes.
void CcontrollerDlg::OnInitDialog() {
    // The template's own size and controls, before the tabs take their faces.
    if (const res::layout::Dialog* layout = res::layout::FindDialog(IDD)) {
        const QSize base = res::layout::DialogBaseUnits(fontMetrics());
        resize(res::layout::DialogUnitsToPixels(QRect(0, 0, layout->width, layout->height), base)
                   .size());
    }
    CreateTabs();

    const QString aboutEntry = res::String(101);
    if (!aboutEntry.isEmpty()) {
        // Posted rather than called directly, so the command is handled after the menu action has
        // returned.
        connect(m_sysMenu.addAction(aboutEntry), &QAction::triggered, this,
                [this] { Post(WM_SYSCOMMAND, IDM_ABOUTBOX, 0); });
    }

    if (m_aboutDlg.Create(this)) {
        m_aboutDlg.adjustSize();
        window::CentreOnPrimaryScreen(&m_aboutDlg, false);
        m_aboutDlg.m_link.SetLinkText(res::String(435));
        m_aboutDlg.m_link.SetLinkUrl(res::String(435));
    }

    // Without a profile entry the default 1 leaves the warning on; only a stored 0 turns it off.
    m_bShowMicMuteWarnMsg = platform::GetProfileInt(QStringLiteral("ShowMicMuteWarnMsg"), 1) != 0;
    setWindowIcon(m_hIcon);
    setWindowTitle(res::String(405));

    for (const TabInfo& tab : kTabs) {
        CxBitmapSelectSwitchButton* button = Tab(tab.panelId);
        if (button == nullptr) {
            continue;
        }
        button->SetBitmaps(tab.faceOff, tab.faceOn, tab.faceOff, tab.faceOn, 0);
        // A tab whose face did not load keeps its template rectangle.
        if (!button->CurrentFace().IsNull()) {
            button->SizeToContent();
        }
    }
    for (const TabInfo& tab : kTabs) {
        if (SetItemTextFromResource(this, tab.controlId, tab.text)) {
            // The faces carry only signs; the word shows as the tab's tip.
            widgets::GetDlgItem(this, tab.controlId)->setToolTip(res::String(tab.text));
        }
    }

    if (!CreatePanelsBelowTabs()) {
        hide(); // no panels: a window with tabs only, which stays hidden
    }
    m_strFirmwareUrl =
        platform::GetProfileString(QStringLiteral("URL"), QString::fromLatin1(kDefaultFirmwareUrl));
}

// Each control of the template becomes a tab button whatever its kind, so the template must hold
// nothing but tabs. The window owns the buttons as their parent; the m_tab members only point to
// them.
void CcontrollerDlg::CreateTabs() {
    const res::layout::Dialog* layout = res::layout::FindDialog(IDD);
    if (layout == nullptr) {
        return;
    }
    const QSize base = res::layout::DialogBaseUnits(fontMetrics());
    for (const res::layout::Control& c : layout->controls) {
        auto* button = new CxBitmapSelectSwitchButton(this, c.id);
        widgets::SetDlgCtrlID(button, c.id);
        widgets::SetWindowText(button, QString::fromLatin1(c.text));
        button->setGeometry(
            res::layout::DialogUnitsToPixels(QRect(c.x, c.y, c.width, c.height), base));
    }
    // Data exchange: the members by control id.
    const auto bind = [this](int id) {
        // The cast passes null through, so a tab the template lacks stays null, and users of Tab()
        // have to test for it.
        return qobject_cast<CxBitmapSelectSwitchButton*>(widgets::GetDlgItem(this, id));
    };
    m_tabHome = bind(IDC_TAB_HOME);
    m_tabSound = bind(IDC_TAB_SOUND);
    m_tabGeneral = bind(IDC_TAB_GENERAL);
    m_tabProduct = bind(IDC_TAB_PRODUCT);
}

// False when the Home tab or the panels are missing; nothing is moved or sized then.
bool CcontrollerDlg::CreatePanelsBelowTabs() {
    const QWidget* first = widgets::GetDlgItem(this, IDC_TAB_HOME);
    if (first == nullptr || !m_panels.CreatePanels(this, first->height())) {
        return false;
    }
    int x = 0;
    for (const TabInfo& tab : kTabs) {
        if (CxBitmapSelectSwitchButton* button = Tab(tab.panelId)) {
            // Each button starts where the one before ends: widths 100, 90, 80 and 80 give x 0,
            // 100, 190 and 270. The final x, 350, becomes the window's width.
            button->move(x, 0);
            x += button->width();
        }
    }
    if (const CmccPanel* home = m_panels.GetPanel(PANEL_HOME)) {
        m_nWindowWidth = x;
        // Only Home's height counts, so the other panels have to fit in the same space. Tabs 30
        // high over a panel of 400 make a window 430 high.
        m_nWindowHeight = first->height() + home->height();
        setFixedSize(m_nWindowWidth, m_nWindowHeight);
        window::CentreOnPrimaryScreen(this, true);
    }
    ShowPanel(PANEL_HOME);
    return true;
}

// Null also for a known panel id whose button was not found in the template.
CxBitmapSelectSwitchButton* CcontrollerDlg::Tab(int panelId) {
    switch (panelId) {
    case PANEL_HOME:
        return m_tabHome;
    case PANEL_SOUND:
        return m_tabSound;
    case PANEL_GENERAL:
        return m_tabGeneral;
    case PANEL_PRODUCT:
        return m_tabProduct;
    default:
        return nullptr;
    }
}

void CcontrollerDlg::EnableTab(int panelId, bool enable) {
    if (CxBitmapSelectSwitchButton* button = Tab(panelId)) {
        button->setEnabled(enable);
    }
}

void CcontrollerDlg::CheckTab(int panelId, bool on) {
    if (CxBitmapSelectSwitchButton* button = Tab(panelId)) {
        button->SetCheck(on ? 1 : 0);
    }
}

void CcontrollerDlg::ShowPanel(int id) {
    for (const TabInfo& tab : kTabs) {
        // All four are set each time, so at most one tab is on; an id outside kTabs turns them all
        // off.
        CheckTab(tab.panelId, tab.panelId == id);
    }
    // The tab of the panel shown already changes nothing else.
    CmccPanel* panel = m_panels.GetPanel(id);
    // isHidden looks at the panel's own state. isVisible would be false for every panel while the
    // window itself is hidden, as it is during construction, and the current panel would be
    // switched again.
    if (panel == nullptr || !panel->isHidden()) {
        return;
    }
    if (CmccPanel* current = m_panels.GetPanel(m_panels.m_nCurrent)) {
        current->hide();
    }
    // Set between hiding and showing, so code that runs as the new panel appears already finds its
    // id as the current one.
    m_panels.m_nCurrent = id;
    panel->show();
}

void CcontrollerDlg::EnableAllPanels(bool enable) {
    for (const int id : {PANEL_HOME, PANEL_SOUND, PANEL_GENERAL, PANEL_PRODUCT}) {
        if (CmccPanel* panel = m_panels.GetPanel(id)) {
            panel->EnableControls(enable);
        }
    }
    if (m_device) { // not while the device side is made or ended
        // Told last, when the panels have already changed their controls.
        m_device->PanelsEnabled(enable);
    }
}
