// SPDX-License-Identifier: MIT
#pragma once
// The base of the controller's dialogs and panels: a message window that paints one
// background picture at its natural size from its top-left corner and nothing else. The
// children paint over it; with no picture the dialog paints nothing at all, so whatever lies
// beneath (the parent) shows.

#include "CxImage.h"
#include "platform/MsgWnd.h"

#include <QWidget>
#include <memory>

class CxDialog : public QWidget, public MsgWnd {
    Q_OBJECT
public:
    explicit CxDialog(QWidget* parent = nullptr);
    ~CxDialog() override;

    // Replaces the background with the picture resource of this id (or with `picture`) and
    // repaints at once, children included. A missing picture leaves no background; the
    // result is true all the same.
    bool SetBackgroundImage(unsigned id);
    bool SetBackgroundImage(const QImage& picture);
    // The background picture; null until a background was first set.
    const CxImage* Background() const { return m_pBackground.get(); }

    // Sets the window text of the child control `controlId` of `dialog` to the string with
    // this id. False, and nothing changed, when the string is empty or there is no such child.
    static bool SetItemTextFromResource(QWidget* dialog, int controlId, unsigned stringId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CxImage> m_pBackground; // created by the first SetBackgroundImage
};
