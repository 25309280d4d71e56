// SPDX-License-Identifier: MIT
// The bitmap buttons in every state: face buttons, the choice button with its menu, the
// tab buttons and the plain switch.

#include "Gallery.h"
#include "Renders.h"
#include "res/Resources.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxBitmapSwitchButton.h"
#include "widgets/TextFormat.h"

#include <QMenu>
#include <QPainter>

namespace gallery {

namespace {

// Builds bitmap buttons from resource ids, puts them into a state with mouse events, focus or
// disabling, and turns each picture into a tile of a row. The builders return a button without a
// parent; Shoot takes it over and either deletes it or gives it to a Stage, whose dialog deletes
// it. The open menu and the tab row set up a Stage themselves, because their picture holds more
// than one widget. RenderButtons gathers the rows in an Album, which writes the files.
enum class State { Normal, Pressed, Focus, Disabled };

const char* Name(State state) {
    switch (state) {
    case State::Normal:
        return "normal";
    case State::Pressed:
        return "pressed";
    case State::Focus:
        return "focus";
    case State::Disabled:
        return "disabled";
    }
    return "";
}

// Puts the button on a stage, brings it into `state` and photographs it.
Tile Shoot(CxBitmapStringDrawButton* button, State state, const QString& caption = {}) {
    const QString name = caption.isEmpty() ? QString::fromLatin1(Name(state)) : caption;
    // A null face means that there is no bitmap to draw. The button has no parent yet, so it must
    // be deleted here; past this point the stage's dialog owns it.
    if (button->CurrentFace().IsNull()) {
        delete button;
        return {name, Missing()};
    }
    Stage stage(button->size());
    button->setParent(stage.Host());
    button->move(stage.Origin());
    // The first grab is for its side effect: it shows and activates the dialog, so that the press
    // or the focus below reaches a visible button. Its image is dropped.
    stage.Grab();
    switch (state) {
    case State::Normal:
        break;
    case State::Pressed:
        Press(button);
        break;
    case State::Focus:
        button->setFocus();
        break;
    case State::Disabled:
        button->setEnabled(false);
        break;
    }
    return {name, stage.Grab()};
}

// The ids come in another order than in FaceButtons, and all are plain unsigned, so a mix-up still
// compiles. The Go button's 209, 210, 211 are disabled, normal, pressed there and arrive here as
// 210, 211, 209.
CxBitmapStringDrawButton* FaceButton(unsigned normal, unsigned pressed, unsigned disabled) {
    auto* button = new CxBitmapStringDrawButton;
    button->LoadBitmaps(normal, pressed, normal, disabled);
    button->SizeToContent();
    return button;
}

CxBitmapComboBoxButton* ChoiceButton(std::initializer_list<unsigned> items) {
    auto* combo = new CxBitmapComboBoxButton;
    combo->LoadBitmaps(221, 222, 0, 220);
    combo->SetMargins(20, 0, 30);
    combo->SetTextFormat(dt::kVCenter | dt::kSingleLine | dt::kWordEllipsis);
    combo->SizeToContent();
    for (unsigned id : items) {
        combo->AddItem(id, id);
    }
    combo->SelectByPosition(0);
    return combo;
}

Row FaceButtons(const QString& title, unsigned disabled, unsigned normal, unsigned pressed,
                bool focus) {
    Row row{title, {}};
    for (State state : {State::Normal, State::Pressed, State::Focus, State::Disabled}) {
        if (state != State::Focus || focus) {
            row.tiles.push_back(Shoot(FaceButton(normal, pressed, disabled), state));
        }
    }
    return row;
}

// The choice button clicked: its menu open under it, right-aligned.
Tile OpenMenu() {
    CxBitmapComboBoxButton* combo = ChoiceButton({422, 419, 421});
    // The 90 extra pixels below the button leave room for the menu.
    Stage stage(combo->size() + QSize(0, 90));
    combo->setParent(stage.Host());
    combo->move(stage.Origin());
    stage.Grab();
    Press(combo);
    Release(combo);
    Settle();
    // The menu is a window of its own, so grabbing the stage's dialog does not include it. It is
    // grabbed separately while open, and its global position is converted to the dialog's
    // coordinates to paint it in at the right place.
    QMenu* menu = combo->Menu();
    const QImage menuImage = menu->grab().toImage();
    const QPoint at = stage.Host()->mapFromGlobal(menu->pos());
    menu->close();
    QImage image = stage.Grab();
    // The temporary painter ends with this statement, before the image is returned.
    QPainter(&image).drawImage(at, menuImage);
    return {QStringLiteral("menu open"), image};
}

Row ChoiceButtons() {
    Row row{QStringLiteral("Choice button"), {}};
    for (State state : {State::Normal, State::Pressed, State::Disabled}) {
        row.tiles.push_back(Shoot(ChoiceButton({422, 419, 421}), state));
    }
    CxBitmapComboBoxButton* longText = ChoiceButton({412});
    longText->AddTextItem(QStringLiteral("An application with a name much too long to show"));
    // Position 0 is the item from resource 412, position 1 the long text just added.
    longText->SelectByPosition(1);
    row.tiles.push_back(Shoot(longText, State::Normal, QStringLiteral("word ellipsis")));
    row.tiles.push_back(OpenMenu());
    return row;
}

struct TabFaces {
    unsigned text, off, on;
};
const TabFaces kTabs[] = {{401, 205, 206}, {403, 218, 219}, {402, 200, 201}, {404, 207, 208}};

// The four tabs side by side with one of them selected.
Tile TabRow(int selected) {
    Stage stage(QSize(496, 28));
    int x = stage.Origin().x();
    for (int i = 0; i < 4; ++i) {
        // Created with its parent, so the stage deletes the tabs on the early return below too.
        // The ids run from 1005 to 1008.
        auto* tab = new CxBitmapSelectSwitchButton(stage.Host(), 1005 + i);
        tab->SetBitmaps(kTabs[i].off, kTabs[i].on, kTabs[i].off, kTabs[i].on, 0);
        tab->SizeToContent();
        // One tab without its face replaces the picture of the whole row.
        if (tab->CurrentFace().IsNull()) {
            return {res::String(kTabs[selected].text), Missing()};
        }
        tab->move(x, stage.Origin().y());
        tab->SetCheck(i == selected ? 1 : 0);
        x += tab->width();
    }
    return {res::String(kTabs[selected].text) + QStringLiteral(" selected"), stage.Grab()};
}

Row Tabs() {
    Row row{QStringLiteral("Tab buttons"), {}};
    for (int selected = 0; selected < 4; ++selected) {
        row.tiles.push_back(TabRow(selected));
    }
    // An off tab while the mouse button is held shows the on face.
    auto* held = new CxBitmapSelectSwitchButton;
    held->SetBitmaps(205, 206, 205, 206, 0);
    held->SizeToContent();
    row.tiles.push_back(Shoot(held, State::Pressed, QStringLiteral("off tab held")));
    return row;
}

Row Switch() {
    Row row{QStringLiteral("Switch button"), {}};
    for (bool on : {false, true}) {
        for (bool held : {false, true}) {
            auto* button = new CxBitmapSwitchButton;
            button->SetBitmaps(218, 219, 218, 219, 0);
            button->SizeToContent();
            if (on) {
                // A click turns it on.
                Stage stage(button->size());
                button->setParent(stage.Host());
                stage.Grab();
                Press(button);
                Release(button);
                // Takes the button back before this block's stage is destroyed, which would delete
                // it as a child. Shoot then puts it on a stage of its own, still switched on.
                button->setParent(nullptr);
            }
            const QString caption =
                QString::fromLatin1(on ? "on" : "off") + QString::fromLatin1(held ? ", held" : "");
            row.tiles.push_back(Shoot(button, held ? State::Pressed : State::Normal, caption));
        }
    }
    return row;
}

} // namespace

// The rows hold 13 face button tiles, 5 choice, 5 tab and 4 switch tiles; with the sheet that
// makes 28 images. A single failed save turns the result into -1.
int RenderButtons(const QString& folder) {
    Album album(folder);
    album.AddRow(FaceButtons(QStringLiteral("Go button"), 209, 210, 211, true));
    album.AddRow(FaceButtons(QStringLiteral("View button"), 202, 203, 204, false));
    album.AddRow(FaceButtons(QStringLiteral("Execute button"), 212, 213, 214, false));
    album.AddRow(FaceButtons(QStringLiteral("Confirm button"), 215, 216, 217, false));
    album.AddRow(ChoiceButtons());
    album.AddRow(Tabs());
    album.AddRow(Switch());
    return album.Write(QStringLiteral("Buttons")) ? album.Files() : -1;
}

} // namespace gallery
