// SPDX-License-Identifier: MIT
#pragma once
// A picture and, over it or alone, one line of text, with no background of its own: the
// parent's background shows around and through it. Used for headings, captions, rules,
// section icons, slider-end icons, meters, mute indicators and badges.

#include "CxImage.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>

class CxStaticLabel : public QWidget {
    Q_OBJECT
public:
    explicit CxStaticLabel(QWidget* parent = nullptr);
    ~CxStaticLabel() override;

    // Replaces the picture with the picture resource of this id (or with `picture`). On a
    // missing or null picture the label is left without any picture and false comes back.
    // Neither resizes nor repaints: the owner sizes the label to the picture.
    bool SetImage(unsigned id);
    bool SetImage(const QImage& picture);

    // The window text; drawn while m_bDrawText is set.
    void SetWindowText(const QString& text);
    const QString& GetWindowText() const { return m_windowText; }

    // Centre the text vertically in the label (else it starts at the top).
    void SetCenterImage(bool center) { m_centerImage = center; }
    bool IsCenterImage() const { return m_centerImage; }

    // The owners write these directly.
    std::unique_ptr<CxImage> m_pImage; // the picture, or null
    QColor m_crText{Qt::black};        // text colour
    QFont m_font;                      // text font: the desktop's general font
    QPoint m_ptText{0, 0};             // top-left of the text in the label
    bool m_bDrawText = true;           // whether the window text is drawn

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_windowText;
    bool m_centerImage = false;
};
