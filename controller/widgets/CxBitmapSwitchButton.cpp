#include "CxBitmapSwitchButton.h"

#include "Notify.h"

#include <QKeyEvent>

void CxBitmapSwitchButton::SetBitmaps(unsigned off, unsigned on, unsigned offFocus,
                                      unsigned onFocus, unsigned disabled) {
    m_nOff = off;
    m_nOn = on;
    m_nOffFocus = offFocus;
    m_nOnFocus = onFocus;
    m_nDisabled = disabled;
    LoadBitmaps(off, on, m_bOn ? onFocus : offFocus, disabled);
}

bool CxBitmapSwitchButton::SetHoverBitmaps(unsigned offHover, unsigned onHover) {
    m_nOffHover = offHover;
    m_nOnHover = onHover;
    return LoadHoverBitmap(m_bOn ? onHover : offHover);
}

bool CxBitmapSwitchButton::LoadHoverBitmap(unsigned id) {
    m_faceHover.Destroy();
    if (id == 0) {
        return true;
    }
    LoadFace(m_faceHover, id);
    return !m_faceHover.IsNull();
}

void CxBitmapSwitchButton::LoadStateFaces(unsigned pressed) {
    LoadBitmaps(m_bOn ? m_nOn : m_nOff, pressed, m_bOn ? m_nOnFocus : m_nOffFocus, m_nDisabled);
    LoadHoverBitmap(m_bOn ? m_nOnHover : m_nOffHover);
}

void CxBitmapSwitchButton::OnClicked() {
    m_bOn = !m_bOn;
    // The pressed face always shows the state that a click leads to.
    LoadStateFaces(m_bOn ? m_nOff : m_nOn);
    update();
    widgets::PostCommand(this, GetDlgCtrlID());
}

void CxBitmapSelectSwitchButton::SetCheck(int check) {
    if (check == 1 && !m_bOn) {
        widgets::PostCommand(this, GetDlgCtrlID());
        if (m_nOn != 0 && m_nOnFocus != 0) {
            m_bOn = true;
            LoadStateFaces(m_nOn);
            update();
        }
    } else if (check == 0 && m_bOn) {
        if (m_nOff != 0 && m_nOn != 0 && m_nOffFocus != 0) {
            m_bOn = false;
            LoadStateFaces(m_nOn);
            update();
        }
    }
}

void CxBitmapSelectSwitchButton::OnClicked() {
    if (!m_bOn) {
        SetCheck(1);
    }
}

void CxBitmapSelectSwitchButton::OnLButtonDown() {
    // A selected tab cannot be pressed or clicked again.
    if (!m_bOn) {
        CxBitmapSwitchButton::OnLButtonDown();
    }
}

void CxBitmapSelectSwitchButton::OnMouseHover() {
    LoadStateFaces(m_nOnFocus);
}

void CxBitmapSelectSwitchButton::OnMouseLeave() {
    LoadStateFaces(m_nOn);
    CxBitmapSwitchButton::OnMouseLeave();
}

void CxBitmapSelectSwitchButton::keyPressEvent(QKeyEvent* event) {
    // Only F5 gets past the keyboard filter.
    LoadStateFaces(m_nOnFocus);
    CxBitmapSwitchButton::keyPressEvent(event);
}
