// SPDX-License-Identifier: MIT
#include "CxSliderCtrl.h"

#include "DlgItem.h"
#include "Notify.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Turns mouse and key input into a position between m_nMin and m_nMax and posts the changes to the
// parent. A left press is only recorded; the next paint posts WM_SLIDER_BEGIN_DRAG, and
// OnBeginDrag then starts a thumb drag or jumps to the clicked place. Moves during a drag go
// through PosFromX until EndDrag closes it. Keys go through SetPos, with KeyTrack and a timer
// marking a run of them. Position and pixels are tied by m_fPixelsPerStep, which must be refreshed
// when the width, the thumb or the range changes.
constexpr UINT kTimerKeyTrack = 124; // TIMER_KEY_TRACK: the end of a run of keys
constexpr std::chrono::milliseconds kKeyTrackTime{500};

int Width(const CxImage& image) {
    return std::max(image.GetWidth(), 0);
}
int Height(const CxImage& image) {
    return std::max(image.GetHeight(), 0);
}

} // namespace

CxSliderCtrl::CxSliderCtrl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    OnMessage(WM_SLIDER_BEGIN_DRAG, &CxSliderCtrl::OnBeginDrag);
}

CxSliderCtrl::~CxSliderCtrl() = default;

void CxSliderCtrl::Create(QWidget* parent, int id) {
    setParent(parent);
    widgets::SetDlgCtrlID(this, id);
    UpdateLayout();
    show();
}

// The lower of the two pictures is centred on the higher one. A track 6 high and a thumb 20 high
// with margins of 2 give h = 20, m_nTrackY = 7 + 2 = 9, m_nThumbY = 0 + 2 = 2 and a widget height
// of 24.
void CxSliderCtrl::UpdateLayout() {
    const int w = std::max(Width(m_imgTrack), Width(m_imgThumb));
    const int h = std::max(Height(m_imgTrack), Height(m_imgThumb));
    m_nTrackY = (h - Height(m_imgTrack)) / 2 + m_nMarginTop;
    m_nThumbY = (h - Height(m_imgThumb)) / 2 + m_nMarginTop;
    resize(w, h + m_nMarginTop + m_nMarginBottom);
    // Needed besides the call in resizeEvent, because a new thumb width changes the scale even
    // when the widget keeps its size.
    UpdateScale();
}

// The thumb can travel the widget's width less its own: 210 wide with a thumb of 10 over 0 to 100
// gives 2 pixels per step. An empty range gives 0, which PosFromX tests before it divides.
void CxSliderCtrl::UpdateScale() {
    m_fPixelsPerStep = m_nMax > m_nMin ? static_cast<float>(width() - Width(m_imgThumb)) /
                                             static_cast<float>(m_nMax - m_nMin)
                                       : 0.0F;
}

void CxSliderCtrl::SetRange() {
    m_nMin = 0;
    m_nMax = 100;
    UpdateScale();
    if (m_nPos != m_nMin) {
        m_nPos = m_nMin;
        repaint();
    }
}

int CxSliderCtrl::SetPos(int pos, bool notify) {
    const int previous = m_nPos;
    if (pos < m_nMin || pos > m_nMax || pos == m_nPos) {
        return previous;
    }
    m_nPos = pos;
    repaint();
    if (notify) {
        Notify(WM_SLIDER_POSITION, reinterpret_cast<WPARAM>(this));
    }
    return previous;
}

int CxSliderCtrl::ThumbX() const {
    return static_cast<int>(static_cast<float>(m_nPos - m_nMin) * m_fPixelsPerStep);
}

// The inverse of ThumbX, cut to a whole step: at 2 pixels per step, x = 101 gives 50. Points
// beyond the ends are clamped. The -1 for a missing scale lies below a minimum of 0, so SetPos and
// mouseMoveEvent drop it.
int CxSliderCtrl::PosFromX(int x) const {
    if (m_fPixelsPerStep == 0.0F) {
        return -1;
    }
    const int pos = m_nMin + static_cast<int>(static_cast<float>(x) / m_fPixelsPerStep);
    return std::clamp(pos, m_nMin, m_nMax);
}

bool CxSliderCtrl::HitTestThumb(QPoint point, int* offset) const {
    // Without a thumb there is nothing to hit: every click is a track click.
    const int x = ThumbX();
    const bool hit = !m_imgThumb.IsNull() && point.x() >= x && point.x() <= x + Width(m_imgThumb) &&
                     point.y() >= m_nThumbY && point.y() <= m_nThumbY + Height(m_imgThumb);
    if (hit && offset != nullptr) {
        *offset = point.x() - x;
    }
    return hit;
}

void CxSliderCtrl::Notify(UINT message, WPARAM wParam) {
    widgets::PostToParent(this, message, wParam, 0);
}

void CxSliderCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateScale();
}

void CxSliderCtrl::paintEvent(QPaintEvent*) {
    // The press that asked for this paint now starts the drag.
    if (m_bDragPending) {
        m_bDragPending = false;
        Post(WM_SLIDER_BEGIN_DRAG);
    }
    QPainter painter(this);
    m_imgTrack.Draw(painter, QPoint(0, m_nTrackY));
    const CxImage& thumb = isEnabled() ? m_imgThumb : m_imgThumbDisabled;
    thumb.Draw(painter, QPoint(ThumbX(), m_nThumbY + m_nThumbOffsetY));
}

void CxSliderCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Kept because the hit test runs later, in OnBeginDrag, when this event is gone.
    m_ptClick = event->position().toPoint();
    m_buttonDown = true;
    m_bDragPending = true;
    update();
}

LRESULT CxSliderCtrl::OnBeginDrag(WPARAM, LPARAM) {
    if (!isEnabled()) {
        return 0;
    }
    if (!HitTestThumb(m_ptClick, &m_grabOffset)) {
        // A track click: the thumb's centre goes under the pointer.
        SetPos(PosFromX(m_ptClick.x() - Width(m_imgThumb) / 2), true);
        return 0;
    }
    Notify(WM_SLIDER_TRACK, 1);
    m_dragging = true;
    // A button released before the drag could begin ends it at once.
    if (!m_buttonDown) {
        EndDrag();
    }
    return 0;
}

// Release, disabling, hiding and loss of focus all come here; the m_dragging test gives the parent
// one closing 0 per drag, however many of them occur.
void CxSliderCtrl::EndDrag() {
    if (m_dragging) {
        m_dragging = false;
        Notify(WM_SLIDER_TRACK, 0);
    }
}

void CxSliderCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Without the grab offset the thumb's left edge would jump to the pointer at the first move.
    const int pos = PosFromX(event->position().toPoint().x() - m_grabOffset);
    if (pos >= m_nMin && pos <= m_nMax && pos != m_nPos) {
        m_nPos = pos;
        repaint();
        Notify(WM_SLIDER_POSITION, reinterpret_cast<WPARAM>(this));
    }
}

void CxSliderCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_buttonDown = false;
    EndDrag();
}

void CxSliderCtrl::KeyTrack() {
    if (!m_bKeyTracking) {
        m_bKeyTracking = true;
        Notify(WM_SLIDER_TRACK, 1);
    }
    // Each tracked key sets the timer again, so the run lasts until the keys pause for
    // kKeyTrackTime.
    SetTimer(kTimerKeyTrack, kKeyTrackTime);
}

void CxSliderCtrl::OnTimer(UINT id) {
    if (id != kTimerKeyTrack) {
        return;
    }
    KillTimer(id);
    if (m_bKeyTracking) {
        m_bKeyTracking = false;
        Notify(WM_SLIDER_TRACK, 0);
    }
}

void CxSliderCtrl::keyPressEvent(QKeyEvent* event) {
    const int step = (m_nMax - m_nMin) / 10;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        KeyTrack();
        SetPos(m_nPos - 1, true);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        KeyTrack();
        SetPos(m_nPos + 1, true);
        break;
    case Qt::Key_PageUp:
        KeyTrack();
        // A page is a tenth of the range, 10 for 0 to 100. From 95 the sum of 105 would be refused
        // by SetPos, so the target is cut to 100.
        SetPos(m_nPos + step < m_nMax ? m_nPos + step : m_nMax, true);
        break;
    case Qt::Key_PageDown:
        KeyTrack();
        SetPos(m_nPos - step > m_nMin ? m_nPos - step : m_nMin, true);
        break;
    case Qt::Key_Home:
        SetPos(m_nMin, true);
        break;
    case Qt::Key_End:
        SetPos(m_nMax, true);
        break;
    default:
        // F5 and every other key go on to the parent.
        QWidget::keyPressEvent(event);
        break;
    }
}

void CxSliderCtrl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // A slider disabled in the middle of a drag ends it, so the parent is not left waiting.
        if (!isEnabled()) {
            EndDrag();
        }
        repaint();
    }
}

void CxSliderCtrl::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    EndDrag();
}

// A box or window that takes the focus takes the mouse too: the release will not come here.
void CxSliderCtrl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    EndDrag();
}
