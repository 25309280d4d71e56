// SPDX-License-Identifier: MIT
#include "CxBitmapSwitchButton.h"

#include "Notify.h"

#include <QKeyEvent>

// Keeps the button-face ids of both states and reloads the faces when the state in m_bOn changes.
// The plain switch flips the state on its own click, while the select switch sends its click
// through SetCheck, which its owner also calls to turn it off. LoadStateFaces is their shared
// step: it picks the ids by m_bOn, so the state has to be set before the call.
void CxBitmapSwitchButton::SetBitmaps(unsigned off, unsigned on, unsigned offFocus,
                                      unsigned onFocus, unsigned disabled) {
    m_off = off;
    m_on = on;
    m_offFocus = offFocus;
    m_onFocus = onFocus;
    m_disabled = disabled;
    LoadBitmaps(off, on, m_bOn ? onFocus : offFocus, disabled);
}

bool CxBitmapSwitchButton::SetHoverBitmaps(unsigned offHover, unsigned onHover) {
    m_offHover = offHover;
    m_onHover = onHover;
    return LoadHoverBitmap(m_bOn ? onHover : offHover);
}

// The old face is dropped first, so a load that fails cannot leave the hover face of the previous
// state behind.
bool CxBitmapSwitchButton::LoadHoverBitmap(unsigned id) {
    m_faceHover.Destroy();
    if (id == 0) {
        return true;
    }
    LoadFace(m_faceHover, id);
    return !m_faceHover.IsNull();
}

void CxBitmapSwitchButton::LoadStateFaces(unsigned pressed) {
    LoadBitmaps(m_bOn ? m_on : m_off, pressed, m_bOn ? m_onFocus : m_offFocus, m_disabled);
    LoadHoverBitmap(m_bOn ? m_onHover : m_offHover);
}

void CxBitmapSwitchButton::OnClicked() {
    m_bOn = !m_bOn;
    // The pressed face always shows the state that a click leads to.
    LoadStateFaces(m_bOn ? m_off : m_on);
    update();
    widgets::PostCommand(this, GetDlgCtrlID());
}

void CxBitmapSelectSwitchButton::SetCheck(int check) {
    if (check == 1 && !m_bOn) {
        widgets::PostCommand(this, GetDlgCtrlID());
        if (m_on != 0 && m_onFocus != 0) {
            m_bOn = true;
            // With m_bOn already true, m_on becomes both the normal and the pressed face, so a
            // selected tab looks the same either way.
            LoadStateFaces(m_on);
            update();
        }
    } else if (check == 0 && m_bOn) {
        if (m_off != 0 && m_on != 0 && m_offFocus != 0) {
            m_bOn = false;
            LoadStateFaces(m_on);
            update();
        }
    }
}

// The base version is not called, since it would flip the state and post a second command.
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
    LoadStateFaces(m_onFocus);
}

void CxBitmapSelectSwitchButton::OnMouseLeave() {
    // Puts back the pressed face that OnMouseHover replaced with m_onFocus.
    LoadStateFaces(m_on);
    CxBitmapSwitchButton::OnMouseLeave();
}

void CxBitmapSelectSwitchButton::keyPressEvent(QKeyEvent* event) {
    // Only F5 gets past the keyboard filter.
    LoadStateFaces(m_onFocus);
    CxBitmapSwitchButton::keyPressEvent(event);
}
