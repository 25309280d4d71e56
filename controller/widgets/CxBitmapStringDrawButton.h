// SPDX-License-Identifier: MIT
#pragma once
// A push button drawn from bitmap faces (normal, pressed, focus, disabled) with an optional
// line of text over them. It reacts to the mouse only: key presses aimed at it are dropped,
// except F5, which goes on to the parent like any key the button does not use.

#include "CxImage.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>

class CxBitmapStringDrawButton : public QWidget {
    Q_OBJECT
public:
    explicit CxBitmapStringDrawButton(QWidget* parent = nullptr, int id = 0);
    ~CxBitmapStringDrawButton() override;

    // The control id that the button's notifications carry.
    int GetDlgCtrlID() const;

    // Loads the four faces from button-face resources; an id of 0, or one without a picture,
    // leaves that face empty. True when the normal face loaded.
    bool LoadBitmaps(unsigned normal, unsigned pressed = 0, unsigned focus = 0,
                     unsigned disabled = 0);
    // Resizes the button to its normal face.
    void SizeToContent();

    void SetText(const QString& text) { m_strText = text; }
    const QString& GetText() const { return m_strText; }
    void SetTextColor(QColor color) { m_crText = color; }
    void SetPressedTextColor(QColor color) { m_crPressed = color; }
    void SetFocusTextColor(QColor color) { m_crFocus = color; }
    void SetDisabledTextColor(QColor color) { m_crDisabled = color; }
    void SetMargins(int left, int top, int right);
    void SetTextFormat(unsigned format) { m_format = format; }
    unsigned GetTextFormat() const { return m_format; }
    // Where the text is drawn: the button less its margins.
    QRect TextRect() const;

    // Which picture the button shows now, and the text colour it uses, from its state.
    const CxImage& CurrentFace() const;
    QColor CurrentTextColor() const;
    bool IsPressed() const { return m_down; }

protected:
    // A complete click (press and release on the button). The plain button tells its parent
    // (a command with its id and itself); the switch and choice buttons act on it themselves.
    virtual void OnClicked();
    // The mouse rested on the button, and it left it (only after a tracked move).
    virtual void OnMouseHover() {}
    virtual void OnMouseLeave() { m_bTracking = false; }
    // Loads a face by id into `face`: empty for 0 or a missing picture.
    static void LoadFace(CxImage& face, unsigned id);
    // Starts the press; the select switch swallows it while on.
    virtual void OnLButtonDown();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    CxImage m_faceNormal, m_facePressed, m_faceFocus, m_faceDisabled;
    CxImage m_faceHover; // kept in step by the switches; not drawn
    bool m_bTracking = false;

private:
    // Ends a press without a click: the rest of it neither presses nor clicks the button.
    void CancelPress();

    QString m_strText;
    QColor m_crText{Qt::black};
    std::optional<QColor> m_crPressed, m_crFocus, m_crDisabled;
    int m_marginLeft = 0, m_marginTop = 0, m_marginRight = 0;
    unsigned m_format;
    bool m_held = false; // the left button went down on the button and is still down
    bool m_down = false; // held and the pointer is over the button: the pressed look
};
