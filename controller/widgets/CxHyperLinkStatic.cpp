// SPDX-License-Identifier: MIT
#include "CxHyperLinkStatic.h"

#include "platform/Shell.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

CxHyperLinkStatic::CxHyperLinkStatic(const QString& text, QWidget* parent)
    : QWidget(parent), m_strText(text) {
    // Mouse moves arrive without a pressed button, for the cursor.
    setMouseTracking(true);
}

CxHyperLinkStatic::~CxHyperLinkStatic() = default;

void CxHyperLinkStatic::SetLinkText(const QString& text) {
    m_strText = text;
    m_bSizeKnown = false;
}

void CxHyperLinkStatic::MakeLinkFont() {
    // A control without a parent has no font to copy; the next paint tries again.
    if (m_bFontReady || parentWidget() == nullptr) {
        return;
    }
    m_font = parentWidget()->font();
    m_font.setUnderline(true);
    m_bFontReady = true;
}

void CxHyperLinkStatic::MeasureText() {
    if (m_bSizeKnown || !m_bFontReady) {
        return;
    }
    const QFontMetrics metrics(m_font);
    m_sizeText = QSize(metrics.horizontalAdvance(m_strText), metrics.height());
    m_bSizeKnown = true;
}

bool CxHyperLinkStatic::HitTest(QPoint point) {
    MeasureText();
    return m_bSizeKnown && point.x() >= 0 && point.x() < m_sizeText.width() && point.y() >= 0 &&
           point.y() < m_sizeText.height();
}

void CxHyperLinkStatic::paintEvent(QPaintEvent*) {
    MakeLinkFont();
    QPainter painter(this);
    if (m_bFontReady) {
        painter.setFont(m_font);
    }
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), m_strText);
}

void CxHyperLinkStatic::mousePressEvent(QMouseEvent* event) {
    // The address goes to the desktop's handler, never through a shell; the answer is not
    // looked at.
    if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) &&
        !m_strUrl.isEmpty()) {
        platform::OpenUrl(QUrl::fromUserInput(m_strUrl));
    }
}

void CxHyperLinkStatic::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click opens nothing: one double click, one page.
}

void CxHyperLinkStatic::mouseMoveEvent(QMouseEvent* event) {
    // The first move only starts watching for the mouse to leave; later moves set the cursor.
    if (!m_bTracking) {
        m_bTracking = true;
        return;
    }
    setCursor(HitTest(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CxHyperLinkStatic::leaveEvent(QEvent*) {
    m_bTracking = false;
    setCursor(Qt::ArrowCursor);
}
