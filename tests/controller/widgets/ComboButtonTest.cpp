// SPDX-License-Identifier: MIT
// The choice button: command ids, the selection callback, selection by position and the
// right-aligned popup.

#include "TestSupport.h"
#include "WidgetTestUtil.h"
#include "res/Resources.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxDialog.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ComboFixture : ::testing::Test {
    MsgSpy spy;
    CxDialog dialog;
    CxBitmapComboBoxButton* combo = new CxBitmapComboBoxButton(&dialog, 1058);
    std::vector<unsigned> asked; // values the callback was asked about
    bool accept = true;

    ComboFixture() {
        combo->LoadBitmaps(221, 222, 0, 220);
        combo->SizeToContent();
        combo->AddItem(422, 422);
        combo->AddItem(419, 419);
        combo->AddItem(421, 421);
        combo->SelectByPosition(0);
        combo->SetSelectionCallback([this](unsigned value) {
            asked.push_back(value);
            return accept;
        });
        dialog.resize(400, 100);
        dialog.show();
    }

    std::vector<unsigned> CommandIds() const {
        std::vector<unsigned> ids;
        for (const QAction* action : combo->Menu()->actions()) {
            ids.push_back(action->data().toUInt());
        }
        return ids;
    }
};

TEST_F(ComboFixture, CommandIdsCountEveryItemEverAdded) {
    EXPECT_EQ(CommandIds(), (std::vector<unsigned>{1000, 1001, 1002}));
    combo->ClearItems();
    EXPECT_TRUE(CommandIds().empty());
    combo->AddItem(30029, 30029);
    combo->AddTextItem(QStringLiteral("notepad"));
    EXPECT_EQ(CommandIds(), (std::vector<unsigned>{1003, 1004}));
    // A literal-text item carries the value of the assigned application.
    combo->SelectByPosition(1);
    EXPECT_EQ(combo->GetText(), QStringLiteral("notepad"));
    EXPECT_EQ(combo->m_nValue, CxBitmapComboBoxButton::kTextItemValue);
}

TEST_F(ComboFixture, SelectionByPositionAsksNoOne) {
    struct Case {
        unsigned position;
        unsigned value;
    };
    // Position 7 does not exist: the previous choice stays.
    const Case cases[] = {{2, 421}, {7, 421}, {1, 419}};
    for (const Case& c : cases) {
        combo->SelectByPosition(c.position);
        EXPECT_EQ(combo->m_nValue, c.value) << c.position;
        EXPECT_EQ(combo->GetText(), res::String(c.value)) << c.position;
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(ComboFixture, ChoicesTakeEffectOnlyWhenTheCallbackAccepts) {
    struct Case {
        unsigned command;
        bool accept;
        unsigned value; // afterwards
        QString text;   // afterwards
        bool asks;
    };
    const Case cases[] = {
        {1001, false, 422, res::String(422), true},
        {1001, true, 419, res::String(419), true},
        {1002, true, 421, res::String(421), true},
        {1002, true, 421, res::String(421), true}, // the shown choice again: asked again
        {1234, true, 421, QString(), false},       // not a menu command: no value, empty text
    };
    for (const Case& c : cases) {
        asked.clear();
        accept = c.accept;
        combo->OnCommand(c.command);
        EXPECT_EQ(combo->m_nValue, c.value) << c.command;
        EXPECT_EQ(combo->GetText(), c.text) << c.command;
        EXPECT_EQ(asked.size(), c.asks ? 1U : 0U) << c.command;
    }
    EXPECT_TRUE(wt::Received(spy, dialog).empty()) << "the button posts nothing to its parent";
}

TEST_F(ComboFixture, MenuChoiceReachesTheCallback) {
    combo->Menu()->actions()[2]->trigger();
    EXPECT_EQ(asked, std::vector<unsigned>{421});
    EXPECT_EQ(combo->m_nValue, 421U);
}

TEST_F(ComboFixture, PopupOpensRightAlignedUnderTheButton) {
    const QRect screen = dialog.screen()->availableGeometry();
    struct Case {
        const char* name;
        int buttonRight; // the button's right edge on the screen
    };
    const Case cases[] = {{"left", screen.left() + 350}, {"right edge", screen.right()}};
    combo->move(dialog.width() - combo->width(), 10);
    for (const Case& c : cases) {
        const int right = combo->mapToGlobal(QPoint(combo->width() - 1, 0)).x();
        dialog.move(dialog.pos() + QPoint(c.buttonRight - right, 0));
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(5, 5));
        QMenu* menu = combo->Menu();
        ASSERT_TRUE(support::WaitUntil([&] { return menu->isVisible(); })) << c.name;
        const QRect button(combo->mapToGlobal(QPoint(0, 0)), combo->size());
        EXPECT_EQ(menu->geometry().right(), button.right()) << c.name;
        EXPECT_EQ(menu->geometry().top(), button.bottom() + 1) << c.name;
        menu->close();
    }
    EXPECT_TRUE(asked.empty());
}

} // namespace

namespace {

TEST_F(ComboFixture, APressOnTheButtonWhileItsMenuIsOpenOnlyClosesIt) {
    auto* other = new QWidget(&dialog);
    other->setGeometry(0, 50, 100, 30);
    other->show();
    QMenu* menu = combo->Menu();
    struct Case {
        const char* name;
        QWidget* target;
        bool passedOn; // the closing press goes on to what lies under the pointer
    };
    // The window system hands the press on once the menu has closed; this platform never
    // does, so the menu's answer is what is looked at.
    const Case cases[] = {{"the same button", combo, false}, {"elsewhere", other, true}};
    for (const Case& c : cases) {
        wt::WindowClick(*combo, {5, 5});
        ASSERT_TRUE(support::WaitUntil([&] { return menu->isVisible(); })) << c.name;
        wt::WindowClick(*c.target, {5, 5});
        EXPECT_FALSE(menu->isVisible()) << c.name;
        EXPECT_EQ(!menu->testAttribute(Qt::WA_NoMouseReplay), c.passedOn) << c.name;
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(ComboFixture, TextsWithAmpersandsShowAsTheyAre) {
    // An application named with an ampersand: the menu shows it whole (no mnemonic), and the
    // button shows the same text when it is chosen.
    const QString name = QStringLiteral("Tom & Jerry && Co");
    combo->AddTextItem(name);
    const QAction* item = combo->Menu()->actions().back();
    EXPECT_EQ(item->iconText(), name) << "the menu's shown text";
    combo->OnCommand(item->data().toUInt());
    EXPECT_EQ(combo->GetText(), name);
    EXPECT_EQ(combo->m_nValue, CxBitmapComboBoxButton::kTextItemValue);
    combo->SelectByPosition(0);
    combo->SelectByPosition(3);
    EXPECT_EQ(combo->GetText(), name);
}

} // namespace
