// SPDX-License-Identifier: MIT
#include "CxBitmapStringDrawButton.h"

#include "DlgItem.h"
#include "Notify.h"
#include "TextFormat.h"
#include "res/Resources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CxBitmapStringDrawButton::CxBitmapStringDrawButton(QWidget* parent, int id)
    : QWidget(parent), m_format(dt::kCenter | dt::kVCenter | dt::kSingleLine | dt::kWordEllipsis) {
    widgets::SetDlgCtrlID(this, id);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

CxBitmapStringDrawButton::~CxBitmapStringDrawButton() = default;

int CxBitmapStringDrawButton::GetDlgCtrlID() const {
    return widgets::GetDlgCtrlID(this);
}

void CxBitmapStringDrawButton::LoadFace(CxImage& face, unsigned id) {
    face.Destroy();
    if (id != 0) {
        face.Load(res::ButtonFace(id));
    }
}

bool CxBitmapStringDrawButton::LoadBitmaps(unsigned normal, unsigned pressed, unsigned focus,
                                           unsigned disabled) {
    LoadFace(m_faceNormal, normal);
    LoadFace(m_facePressed, pressed);
    LoadFace(m_faceFocus, focus);
    LoadFace(m_faceDisabled, disabled);
    return !m_faceNormal.IsNull();
}

void CxBitmapStringDrawButton::SizeToContent() {
    if (!m_faceNormal.IsNull()) {
        resize(m_faceNormal.GetWidth(), m_faceNormal.GetHeight());
    }
}

void CxBitmapStringDrawButton::SetMargins(int left, int top, int right) {
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
}

const CxImage& CxBitmapStringDrawButton::CurrentFace() const {
    if (m_down && !m_facePressed.IsNull()) {
        return m_facePressed;
    }
    if (hasFocus() && !m_faceFocus.IsNull()) {
        return m_faceFocus;
    }
    if (!isEnabled() && !m_faceDisabled.IsNull()) {
        return m_faceDisabled;
    }
    return m_faceNormal;
}

QColor CxBitmapStringDrawButton::CurrentTextColor() const {
    if (m_crDisabled && !isEnabled()) {
        return *m_crDisabled;
    }
    if (m_crPressed && m_down) {
        return *m_crPressed;
    }
    if (m_crFocus && hasFocus()) {
        return *m_crFocus;
    }
    return m_crText;
}

void CxBitmapStringDrawButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CurrentFace().Draw(painter, QPoint(0, 0));
    if (m_strText.isEmpty()) {
        return;
    }
    painter.setFont(font());
    painter.setPen(CurrentTextColor());
    DrawFormattedText(painter, TextRect(), m_strText, m_format);
}

QRect CxBitmapStringDrawButton::TextRect() const {
    return {QPoint(m_marginLeft, m_marginTop), QPoint(width() - m_marginRight - 1, height() - 1)};
}

bool CxBitmapStringDrawButton::event(QEvent* event) {
    // Dropped here, before focus navigation sees them: Space and Enter do not press the
    // button, and Tab or the arrows do not move the focus away from it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() != Qt::Key_F5) {
        return true;
    }
    return QWidget::event(event);
}

void CxBitmapStringDrawButton::OnLButtonDown() {
    m_held = true;
    m_down = true;
    setFocus(Qt::MouseFocusReason);
    update();
}

void CxBitmapStringDrawButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown();
    }
}

void CxBitmapStringDrawButton::mouseMoveEvent(QMouseEvent* event) {
    if (m_held) {
        const bool down = rect().contains(event->position().toPoint());
        if (down != m_down) {
            m_down = down;
            update();
        }
    }
    // Hover and leave are watched only for buttons with a focus or hover face; the hover
    // arrives as soon as the events of this move are handled.
    if (!m_bTracking && (!m_faceFocus.IsNull() || !m_faceHover.IsNull())) {
        m_bTracking = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_bTracking) {
                    OnMouseHover();
                }
            },
            Qt::QueuedConnection);
    }
}

void CxBitmapStringDrawButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_held) {
        return;
    }
    // A click is a release over the button.
    const bool clicked = rect().contains(event->position().toPoint());
    m_held = false;
    m_down = false;
    update();
    if (clicked) {
        OnClicked();
    }
}

void CxBitmapStringDrawButton::leaveEvent(QEvent*) {
    if (m_bTracking) {
        OnMouseLeave();
    }
}

void CxBitmapStringDrawButton::focusInEvent(QFocusEvent*) {
    update();
}

void CxBitmapStringDrawButton::focusOutEvent(QFocusEvent*) {
    CancelPress();
    update();
}

// A button that is disabled, hidden or loses the focus while it is held lets the press go,
// as a native push button does; otherwise the release, which a disabled button never sees,
// would leave it looking pressed.
void CxBitmapStringDrawButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        CancelPress();
    }
}

void CxBitmapStringDrawButton::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    CancelPress();
}

void CxBitmapStringDrawButton::CancelPress() {
    if (m_held) {
        m_held = false;
        m_down = false;
        update();
    }
}

void CxBitmapStringDrawButton::OnClicked() {
    widgets::SendClicked(this, GetDlgCtrlID());
}
