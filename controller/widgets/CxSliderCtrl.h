// SPDX-License-Identifier: MIT
#pragma once
// The level slider of the panels: a track picture and a thumb picture (a greyed thumb while
// disabled), range 0 to 100. It tells its parent by posted messages when the user moves it
// (WM_SLIDER_POSITION, wParam = the slider) and when a user change begins and ends
// (WM_SLIDER_TRACK, 1 and 0): a thumb drag, or a run of keys that ends 500 ms after the last.

#include "CxImage.h"
#include "platform/Messages.h"
#include "platform/MsgWnd.h"

#include <QPoint>
#include <QWidget>

class CxSliderCtrl : public QWidget, public MsgWnd {
    Q_OBJECT
public:
    explicit CxSliderCtrl(QWidget* parent = nullptr);
    ~CxSliderCtrl() override;

    // Makes the slider a visible child of `parent` with this control id and sizes it.
    void Create(QWidget* parent, int id);
    // Sizes the slider to its pictures (call after loading them): as wide as the wider one,
    // as high as the higher one plus the top and bottom margins.
    void UpdateLayout();
    // Range 0 to 100; the position goes back to the minimum (no message).
    void SetRange();
    // Moves to `pos` and repaints; a position outside the range or equal to the current one
    // changes nothing. With `notify` the parent gets WM_SLIDER_POSITION. Returns the previous
    // position.
    int SetPos(int pos, bool notify);

    // Geometry, derived from the pictures and the width.
    int ThumbX() const;
    int PosFromX(int x) const;
    bool HitTestThumb(QPoint point, int* offset = nullptr) const;
    bool IsDragging() const { return m_dragging; }
    bool IsKeyTracking() const { return m_bKeyTracking; }

    // The owner loads the pictures into these, then calls UpdateLayout.
    CxImage m_imgTrack, m_imgThumb, m_imgThumbDisabled;
    // The owners read these directly.
    int m_nMin = 0, m_nMax = 100, m_nPos = 0;
    int m_nMarginTop = 2, m_nMarginBottom = 2;
    int m_nTrackY = 0, m_nThumbY = 0, m_nThumbOffsetY = 0;
    float m_fPixelsPerStep = 0.0F;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void OnTimer(UINT id) override;

private:
    void UpdateScale();
    LRESULT OnBeginDrag(WPARAM, LPARAM);
    void EndDrag();
    void KeyTrack();
    void Notify(UINT message, WPARAM wParam);

    QPoint m_ptClick;            // where the last left press was
    bool m_bDragPending = false; // a press waits for the next paint to start the drag
    bool m_buttonDown = false;   // the left button is held since a press on the slider
    bool m_dragging = false;     // the thumb follows the pointer
    int m_grabOffset = 0;        // pointer x minus thumb x when the drag began
    bool m_bKeyTracking = false;
};
