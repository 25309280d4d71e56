// SPDX-License-Identifier: MIT
#pragma once
// A started application (main frame, control window) and panels made by the panel manager in
// a window of the test's own, with what the panels posted to the main frame.

#include "TestSupport.h"
#include "panels/PanelFactory.h"
#include "platform/MsgWnd.h"
#include "shell/ControllerApp.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

class CxBitmapComboBoxButton;
class CxDialog;
class CxStaticLabel;
class CMainFrame;

namespace pt {

// One posted request, without its recipient.
struct Msg {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Msg&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Msg& msg);

// The picture of this id as the widgets hold it once loaded.
QImage Loaded(unsigned pictureId);
// The picture a label shows, and a dialog's background (null images when none).
QImage LabelPicture(const CxStaticLabel& label);
QImage BackgroundOf(const CxDialog& dialog);
// The texts of a choice button's menu, in order.
QStringList MenuTexts(const CxBitmapComboBoxButton& button);
// Chooses the item at this position from the button's menu, as the user does.
void Choose(CxBitmapComboBoxButton& button, int position);
// A complete left click on the widget.
void Click(QWidget& widget);

// Watches a widget's paint events: how many arrived and what they repainted.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget& widget) { widget.installEventFilter(this); }
    int Count() const { return m_nCount; }
    // Whether the paint events together repainted all of `rect`.
    bool Covered(const QRect& rect) const { return (QRegion(rect) - m_region).isEmpty(); }
    void Forget() {
        m_nCount = 0;
        m_region = QRegion();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_nCount = 0;
    QRegion m_region;
};

class PanelTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes and shows the panel of this id through a panel manager (the fixture's unless
    // given), in the test's window, and forgets what was posted so far; null when that failed.
    template <class Panel> Panel* Make(int id, CmccPanelMgr* manager = nullptr) {
        CmccPanelMgr& panels = manager != nullptr ? *manager : m_panels;
        if (!panels.AddPanel(CreatePanel(id, &m_window), id)) {
            return nullptr;
        }
        auto* panel = static_cast<Panel*>(panels.GetPanel(id));
        panel->show();
        Posted();
        return panel;
    }

    // Delivers what is queued, then returns the requests that reached the main frame since
    // the last call (the frame's own traffic, presence and tray, left out) and forgets them.
    std::vector<Msg> Posted();
    // The same requests as they reached the control window through the relay.
    std::vector<Msg> Relayed();

    MsgSpy m_spy; // outlives the application and its watcher thread
    CcontrollerApp m_app;
    CMainFrame* m_frame = nullptr;
    QWidget m_window;      // the panels' parent
    CmccPanelMgr m_panels; // destroyed before the window that parents its panels
};

} // namespace pt
