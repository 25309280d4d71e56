// SPDX-License-Identifier: MIT
#include "CxBitmapComboBoxButton.h"

#include "res/Resources.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>

CxBitmapComboBoxButton::CxBitmapComboBoxButton(QWidget* parent, int id)
    : CxBitmapStringDrawButton(parent, id) {
    const QPalette palette = QGuiApplication::palette();
    const QColor text = palette.color(QPalette::Active, QPalette::ButtonText);
    SetTextColor(text);
    SetPressedTextColor(text);
    SetFocusTextColor(text);
    SetDisabledTextColor(palette.color(QPalette::Disabled, QPalette::ButtonText));
    NewMenu();
}

CxBitmapComboBoxButton::~CxBitmapComboBoxButton() = default;

void CxBitmapComboBoxButton::NewMenu() {
    // The old menu may be the one whose choice is being handled (a callback that refills the
    // choices): it goes once that is over.
    if (m_menu != nullptr) {
        m_menu->deleteLater();
    }
    m_menu = new QMenu(this);
    m_menu->installEventFilter(this);
    connect(m_menu, &QMenu::triggered, this,
            [this](QAction* action) { OnCommand(action->data().toUInt()); });
}

bool CxBitmapComboBoxButton::eventFilter(QObject* watched, QEvent* event) {
    // A press on this button while its menu is open only closes the menu: it is not passed on
    // to the button, which would open the menu again at once.
    if (watched == m_menu && event->type() == QEvent::MouseButtonPress) {
        const QPoint at =
            mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        m_menu->setAttribute(Qt::WA_NoMouseReplay, rect().contains(at));
    }
    return CxBitmapStringDrawButton::eventFilter(watched, event);
}

// Menu texts treat "&" as the mark of a mnemonic; the choices (file names among them) are
// shown as they are, so the menu holds them with every "&" doubled.
QString CxBitmapComboBoxButton::ItemText(const QAction& action) {
    return action.text().replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void CxBitmapComboBoxButton::AppendItem(const QString& text, unsigned value) {
    const unsigned commandId = kFirstCommandId + m_counter++;
    QString menuText = text;
    m_menu->addAction(menuText.replace(QLatin1Char('&'), QStringLiteral("&&")))->setData(commandId);
    m_items[commandId] = value;
}

void CxBitmapComboBoxButton::AddItem(unsigned value, unsigned stringId) {
    AppendItem(res::String(stringId), value);
}

void CxBitmapComboBoxButton::AddTextItem(const QString& text) {
    AppendItem(text, kTextItemValue);
}

void CxBitmapComboBoxButton::ClearItems() {
    m_items.clear();
    NewMenu();
}

QAction* CxBitmapComboBoxButton::FindAction(unsigned commandId) const {
    for (QAction* action : m_menu->actions()) {
        if (action->data().toUInt() == commandId) {
            return action;
        }
    }
    return nullptr;
}

void CxBitmapComboBoxButton::SelectByPosition(unsigned position) {
    const QList<QAction*> actions = m_menu->actions();
    if (position >= static_cast<unsigned>(actions.size())) {
        return;
    }
    const QAction* action = actions[static_cast<qsizetype>(position)];
    SetText(ItemText(*action));
    m_nValue = m_items[action->data().toUInt()];
}

void CxBitmapComboBoxButton::OnCommand(unsigned commandId) {
    // The text is taken before the callback runs, which may refill the menu.
    const QAction* action = FindAction(commandId);
    const QString text = action != nullptr ? ItemText(*action) : QString();
    if (const auto item = m_items.find(commandId); item != m_items.end()) {
        const unsigned value = item->second;
        if (m_callback && !m_callback(value)) {
            return;
        }
        m_nValue = value;
    }
    SetText(text);
    update();
}

QPoint CxBitmapComboBoxButton::PopupPosition(int menuWidth) const {
    const QPoint corner = mapToGlobal(QPoint(width(), height()));
    return QPoint(corner.x() - menuWidth, corner.y());
}

void CxBitmapComboBoxButton::OnClicked() {
    if (m_menu->isEmpty()) {
        return;
    }
    m_menu->popup(PopupPosition(m_menu->sizeHint().width()));
}
