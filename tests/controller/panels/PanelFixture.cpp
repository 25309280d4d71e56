// SPDX-License-Identifier: MIT
#include "PanelFixture.h"

#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "res/Resources.h"
#include "shell/MainFrame.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxDialog.h"
#include "widgets/CxStaticLabel.h"
#include "window/CcontrollerDlg.h"

#include <QMenu>
#include <QPaintEvent>
#include <QTest>
#include <ostream>

namespace pt {

namespace {

bool IsFramesOwn(UINT message) {
    return message == WM_DEVICE_PRESENCE || message == WM_UPDATE_TRAY_STATUS;
}

std::vector<Msg> Requests(const std::vector<MsgRecord>& records) {
    std::vector<Msg> out;
    for (const MsgRecord& r : records) {
        if (!IsFramesOwn(r.message)) {
            out.push_back({r.message, r.wParam, r.lParam});
        }
    }
    return out;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Msg& msg) {
    return out << "{WM_APP+" << (static_cast<long>(msg.message) - static_cast<long>(WM_APP)) << ", "
               << msg.wParam << ", " << msg.lParam << "}";
}

QImage Loaded(unsigned pictureId) {
    CxImage image;
    image.Load(res::Picture(pictureId));
    return image.Image();
}

QImage LabelPicture(const CxStaticLabel& label) {
    // A label without a picture gives a null image, so a comparison fails instead of following a
    // null pointer.
    return label.m_pImage ? label.m_pImage->Image() : QImage();
}

QImage BackgroundOf(const CxDialog& dialog) {
    return dialog.Background() != nullptr ? dialog.Background()->Image() : QImage();
}

QStringList MenuTexts(const CxBitmapComboBoxButton& button) {
    QStringList texts;
    for (const QAction* action : button.Menu()->actions()) {
        texts << action->text();
    }
    return texts;
}

void Choose(CxBitmapComboBoxButton& button, int position) {
    const QList<QAction*> actions = button.Menu()->actions();
    // A failed ASSERT leaves only this function; the calling test goes on without a choice made.
    ASSERT_LT(position, actions.size());
    actions[position]->trigger();
}

void Click(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, widget.rect().center());
}

bool PaintProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++m_nCount;
        m_region += static_cast<QPaintEvent*>(event)->region();
    }
    // The event is passed on, so the watched widget still paints itself.
    return QObject::eventFilter(watched, event);
}

void PanelTest::SetUp() {
    // Each test starts from an empty launch choice and no unit.
    platform::WriteProfileString(QStringLiteral("AssignPath"), QString());
    // Written before InitInstance, so that nothing started there sees the choice of an earlier
    // test.
    platform::WriteProfileInt(QStringLiteral("AppLanchItems"), 0);
    g_nDeviceType = 0;
    g_bSkypeMode = false;
    ASSERT_TRUE(m_app.InitInstance());
    m_frame = m_app.MainFrame();
    m_window.resize(496, 320);
    m_window.show();
    support::DrainPostedEvents();
    m_spy.Clear();
}

void PanelTest::TearDown() {
    support::ExpectAllHandled(m_spy);
    g_nDeviceType = 0;
    g_bSkypeMode = false;
}

std::vector<Msg> PanelTest::Posted() {
    support::DrainPostedEvents();
    std::vector<Msg> posted = Requests(m_spy.To(*m_frame));
    m_spy.Clear();
    return posted;
}

std::vector<Msg> PanelTest::Relayed() {
    support::DrainPostedEvents();
    return Requests(m_spy.To(*m_frame->ControlWindow()));
}

} // namespace pt
