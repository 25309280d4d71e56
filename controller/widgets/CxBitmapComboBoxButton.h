// SPDX-License-Identifier: MIT
#pragma once
// A choice button: shows the current choice as its text and, when clicked, opens a popup menu
// of the choices right-aligned under itself. A choice made from the menu takes effect only
// when the owner's selection callback accepts it; the button posts nothing to its parent.

#include "CxBitmapStringDrawButton.h"

#include <QMenu>
#include <functional>
#include <map>

class CxBitmapComboBoxButton : public CxBitmapStringDrawButton {
    Q_OBJECT
public:
    // The value of an item added with a literal text instead of a string id.
    static constexpr unsigned kTextItemValue = 30043;
    // Menu command ids are this plus a counter of every item ever added.
    static constexpr unsigned kFirstCommandId = 1000;

    // Asked before a choice made by the user takes effect; false rejects it.
    using SelectionCallback = std::function<bool(unsigned value)>;

    explicit CxBitmapComboBoxButton(QWidget* parent = nullptr, int id = 0);
    ~CxBitmapComboBoxButton() override;

    // Appends the string with this id as a choice of this value (the panels pass the string id
    // as the value).
    void AddItem(unsigned value, unsigned stringId);
    // Appends a literal text as a choice of kTextItemValue.
    void AddTextItem(const QString& text);
    // Removes every choice; command ids keep counting from where they were.
    void ClearItems();
    // Shows the choice at this position, without asking the callback and without repainting;
    // a position that does not exist changes nothing.
    void SelectByPosition(unsigned position);
    void SetSelectionCallback(SelectionCallback callback) { m_callback = std::move(callback); }

    // A menu command: a known one asks the callback and, when accepted, takes the value; then
    // (accepted or unknown) the button shows that item's text, empty for an unknown command.
    void OnCommand(unsigned commandId);

    // Where the menu opens: its top-right corner at the button's bottom-right, in screen
    // coordinates, given the menu's width.
    QPoint PopupPosition(int menuWidth) const;

    QMenu* Menu() const { return m_menu; }
    unsigned m_nValue = 0; // value of the current choice; the panels read it directly

protected:
    void OnClicked() override;
    // Watches the open menu for a press on this button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AppendItem(const QString& text, unsigned value);
    void NewMenu();
    QAction* FindAction(unsigned commandId) const;
    // The text of a choice as the button shows it.
    static QString ItemText(const QAction& action);

    QMenu* m_menu = nullptr;              // a child of the button
    std::map<unsigned, unsigned> m_items; // command id -> value
    unsigned m_counter = 0;
    SelectionCallback m_callback;
};
