// SPDX-License-Identifier: MIT
// The control window's own messages: tab commands, the about box, the desktop's sound
// settings, showing and hiding, the fixed size and the swallowed keys.

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "unit/Notices.h"
#include "window/CcontrollerDlg.h"
#include "window/Placement.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStandardPaths>

namespace {

// The desktop's sound settings, the first one installed, opened where it lists the devices.
struct SoundSettingsProgram {
    const char* program;
    const char* argument;
};

constexpr SoundSettingsProgram kSoundSettings[] = {
    {"pavucontrol", "--tab=3"},
    {"gnome-control-center", "sound"},
    {"systemsettings", "kcm_pulseaudio"},
};

// How much of a disabled tab's face shows.
constexpr qreal kDisabledTabOpacity = 0.4;

} // namespace

void CcontrollerDlg::RegisterHandlers() {
    OnCommand(IDC_TAB_HOME, [this] { ShowPanel(PANEL_HOME); });
    OnCommand(IDC_TAB_SOUND, [this] { ShowPanel(PANEL_SOUND); });
    OnCommand(IDC_TAB_GENERAL, [this] { ShowPanel(PANEL_GENERAL); });
    OnCommand(IDC_TAB_PRODUCT, [this] { ShowPanel(PANEL_PRODUCT); });
    OnCommand(ID_APP_ABOUT, [this] { ShowAboutBox(); });
    OnCommand(ID_AUDIO_PROPERTIES, [this] { OpenSoundSettings(); });
    // Enter and Esc (IDOK, IDCANCEL) do not close the window.
    OnCommand(IDOK, [] {});
    OnCommand(IDCANCEL, [] {});
    OnMessage(WM_SYSCOMMAND, &CcontrollerDlg::OnSysCommand);
    OnMessage(WM_CLOSE, [this](WPARAM, LPARAM) -> LRESULT {
        hide(); // the program keeps running
        return 0;
    });
    OnMessage(WM_TOGGLE_CONTROL_WINDOW, &CcontrollerDlg::OnToggleControlWindow);
    OnMessage(WM_START_FIRMWARE_UPDATE, &CcontrollerDlg::OnStartFirmwareUpdate);
    OnMessage(WM_MODAL_PROMPT, [this](WPARAM, LPARAM) -> LRESULT {
        m_aboutDlg.hide();
        return 0;
    });
    // The audio endpoint library's notices of level and mute changes: the controller reads the
    // endpoints whenever it shows them, so the notices are taken and left.
    for (UINT message = WM_AUDIO_LIBRARY_FIRST; message <= WM_AUDIO_LIBRARY_LAST; ++message) {
        OnMessage(message, [message](WPARAM channel, LPARAM value) -> LRESULT {
            qCDebug(lcAudio).noquote()
                << "endpoint notice" << QString::fromStdString(MessageName(message)) << "channel"
                << channel << "value" << value << "left";
            return 0;
        });
    }
}

void CcontrollerDlg::ShowAboutBox() {
    if (!m_aboutDlg.IsCreated()) {
        return;
    }
    m_aboutDlg.show();
    m_aboutDlg.raise();
    m_aboutDlg.activateWindow();
}

LRESULT CcontrollerDlg::OnSysCommand(WPARAM command, LPARAM) {
    if ((command & 0xFFF0u) == IDM_ABOUTBOX) {
        ShowAboutBox();
    }
    return 0;
}

LRESULT CcontrollerDlg::OnToggleControlWindow(WPARAM, LPARAM) {
    if (isVisible()) {
        CloseOwnedWindows();
        hide();
    } else {
        platform::MainFrameBase* frame = platform::App().MainWindow();
        if (frame != nullptr && frame->m_bFirstShow) {
            window::CentreOnPrimaryScreen(this, true);
            frame->m_bFirstShow = false;
        }
        show();
        raise();
        activateWindow();
    }
    Post(WM_REPORT_RESULT, tlx27n::unit::kGestureToggleWindow, 0); // the unit learns it ran
    return 0;
}

void CcontrollerDlg::CloseOwnedWindows() {
    // Every shown window that belongs to this one, directly or through the windows that
    // belong to it: message boxes and dialogs of the window, of its panels and of their own
    // dialogs. Each is asked to close as the user would.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible()) {
            continue;
        }
        for (QWidget* owner = window->parentWidget(); owner != nullptr;
             owner = owner->window()->parentWidget()) {
            if (owner->window() == this) {
                QMetaObject::invokeMethod(
                    window, [window] { window->close(); }, Qt::QueuedConnection);
                break;
            }
        }
    }
}

void CcontrollerDlg::OpenSoundSettings() {
    // A desktop without any of them shows nothing, as a failed start does.
    for (const SoundSettingsProgram& settings : kSoundSettings) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(settings.program));
        if (!path.isEmpty()) {
            platform::StartProgram(path, {QString::fromLatin1(settings.argument)});
            return;
        }
    }
}

void CcontrollerDlg::OnTimer(UINT id) {
    const auto it = m_timers.find(id);
    if (it != m_timers.end()) {
        it->second();
    }
}

bool CcontrollerDlg::eventFilter(QObject* watched, QEvent* event) {
    // Key presses for this window or its panels go nowhere, shortcuts included. Other
    // windows (the about box, message boxes, menus) keep their keys.
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        event->accept();
        return true;
    }
    if (type == QEvent::EnabledChange) {
        auto* tab = qobject_cast<CxBitmapSelectSwitchButton*>(watched);
        if (tab != nullptr && tab->parentWidget() == this) {
            ShowTabEnabled(tab);
        }
    }
    return CxDialog::eventFilter(watched, event);
}

void CcontrollerDlg::ShowTabEnabled(CxBitmapSelectSwitchButton* tab) {
    // The tabs have no disabled face: a disabled tab shows its face faded into the window.
    if (tab->isEnabled()) {
        tab->setGraphicsEffect(nullptr);
        return;
    }
    auto* fade = new QGraphicsOpacityEffect(tab);
    fade->setOpacity(kDisabledTabOpacity);
    tab->setGraphicsEffect(fade);
}

void CcontrollerDlg::resizeEvent(QResizeEvent* event) {
    CxDialog::resizeEvent(event);
    // A frame that ignores the fixed size still cannot keep another size.
    const QSize fixed(m_nWindowWidth, m_nWindowHeight);
    if (m_nWindowWidth > 0 && m_nWindowHeight > 0 && event->size() != fixed) {
        resize(fixed);
    }
}

void CcontrollerDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The window's own menu, where the desktop leaves the title bar's menu to the frame; the
    // tray menu where there is no tray to open it from.
    QMenu* menu = m_desktopMenu != nullptr ? m_desktopMenu : &m_sysMenu;
    if (!menu->isEmpty()) {
        menu->popup(event->globalPos());
    }
}
