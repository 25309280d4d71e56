// SPDX-License-Identifier: MIT
#pragma once
// On/off buttons with a face set per state. The plain switch flips on every click; the select
// switch (a tab) turns on when clicked and off only from outside. Either tells its parent by
// posting a command with its control id and 0, instead of the plain button's click notice.

#include "CxBitmapStringDrawButton.h"

class CxBitmapSwitchButton : public CxBitmapStringDrawButton {
    Q_OBJECT
public:
    using CxBitmapStringDrawButton::CxBitmapStringDrawButton;

    bool IsOn() const { return m_bOn; }

    // The faces of both states (button-face ids, 0 = none); loads those of the current state.
    virtual void SetBitmaps(unsigned off, unsigned on, unsigned offFocus, unsigned onFocus,
                            unsigned disabled);
    // The hover faces of both states; loads the one of the current state.
    virtual bool SetHoverBitmaps(unsigned offHover, unsigned onHover);
    // Replaces the hover face; true for 0 (no face) or when the face loaded.
    virtual bool LoadHoverBitmap(unsigned id);

protected:
    void OnClicked() override;
    // Loads the state's faces with this pressed face, and the state's hover face.
    void LoadStateFaces(unsigned pressed);

    bool m_bOn = false;
    unsigned m_off = 0, m_on = 0, m_offFocus = 0, m_onFocus = 0, m_disabled = 0;
    unsigned m_offHover = 0, m_onHover = 0;
};

class CxBitmapSelectSwitchButton : public CxBitmapSwitchButton {
    Q_OBJECT
public:
    using CxBitmapSwitchButton::CxBitmapSwitchButton;

    // TRUE (1) turns an off button on, after posting its command to the parent; FALSE (0)
    // turns an on button off without telling anyone. The current state, or any other value,
    // changes nothing. A state whose faces are not all set is not entered.
    void SetCheck(int check);

protected:
    void OnClicked() override;
    void OnLButtonDown() override;
    void OnMouseHover() override;
    void OnMouseLeave() override;
    void keyPressEvent(QKeyEvent* event) override;
};
