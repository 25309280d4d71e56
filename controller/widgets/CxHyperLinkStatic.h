// SPDX-License-Identifier: MIT
#pragma once
// One line of blue, underlined text that opens its address when the text itself is clicked.
// The hand cursor shows over the text only; the rest of the control is inert.

#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

class CxHyperLinkStatic : public QWidget {
    Q_OBJECT
public:
    // `text` is the control's own text, shown until SetLinkText replaces it.
    explicit CxHyperLinkStatic(const QString& text = QString(), QWidget* parent = nullptr);
    ~CxHyperLinkStatic() override;

    // The painted and measured text; the hit area follows it at the next mouse event, the
    // picture at the next repaint.
    void SetLinkText(const QString& text);
    void SetLinkUrl(const QString& url) { m_strUrl = url; }
    const QString& GetLinkText() const { return m_strText; }
    const QString& GetLinkUrl() const { return m_strUrl; }

    // Whether a point of the control lies on the measured text.
    bool HitTest(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void MakeLinkFont();
    void MeasureText();

    QString m_strUrl;
    QString m_strText;
    QFont m_font;     // underlined copy of the parent's font, once m_bFontReady
    QSize m_sizeText; // extent of m_strText in m_font, once m_bSizeKnown
    bool m_bFontReady = false;
    bool m_bTracking = false;
    bool m_bSizeKnown = false;
};
