// SPDX-License-Identifier: MIT
#pragma once
// Layouts of the controller's dialogs and panels and the items of the tray menu.
//
// Every control carries its id, its kind, its template text and its rectangle. Dialogs are laid
// out in dialog units of their font (convert with DialogUnitsToPixels); the four panels are laid
// out in pixels of their 496 by 284 background picture, where a width and height of 0 mean "the
// size of the control's picture or face". Template texts are English source texts, translated in
// the context "TLX27N" (res::Translate).

#include <QCoreApplication>
#include <QRect>
#include <span>

class QFontMetrics;

namespace res::layout {

enum class Units { DialogUnits, Pixels };

enum class Kind {
    Static,          // static text
    Icon,            // static icon
    PushButton,      // plain push button
    DefaultButton,   // default push button
    OwnerDrawButton, // push button whose faces the program draws (tabs)
    RadioButton,     // auto radio button
    CheckBox,        // auto check box
    GroupBox,        // group frame with a title
    Edit,            // single-line edit, horizontal auto-scroll
    StatusEdit,      // read-only multi-line edit
    RichText,        // read-only multi-line text view with a vertical scroll bar
    ProgressBar,     // progress bar, range 0 to 100
    Hyperlink,       // static text that opens its address when clicked
    TextLabel,       // panel label that draws its text over the background
    PictureLabel,    // panel label that shows a picture
    ChoiceButton,    // panel button with a drop-down menu of choices
    FaceButton,      // panel push button whose face carries its word
};

// Position of a control that its panel computes at run time.
inline constexpr int kPlacedAtRunTime = -1;
// Id of a control that the program never addresses.
inline constexpr int kNoId = -1;

struct Control {
    int id;
    Kind kind;
    const char* text; // template text, nullptr for none
    int x, y, width, height;
    unsigned picture = 0; // picture shown by a picture label or icon, 0 for none
};

struct Dialog {
    unsigned id;
    const char* caption; // nullptr for panels (child windows without caption)
    Units units;
    int width, height; // 0 for panels: the size of their background picture
    std::span<const Control> controls;
};

// Control window (template 120): the four tab buttons; the panels sit below them.
inline constexpr Control kControlWindowControls[] = {
    {1005, Kind::OwnerDrawButton, "Main", 0, 0, 60, 14},
    {1007, Kind::OwnerDrawButton, "OptSound", 65, 0, 60, 14},
    {1006, Kind::OwnerDrawButton, "OptGeneral", 129, 0, 60, 14},
    {1008, Kind::OwnerDrawButton, "Product", 193, 0, 60, 14},
};

// Home panel (template 122): the launch row and the slider-end icons, all placed at run time.
inline constexpr Control kHomePanelControls[] = {
    {1009, Kind::FaceButton, ">", kPlacedAtRunTime, kPlacedAtRunTime, 0, 0},
    {1066, Kind::ChoiceButton, nullptr, kPlacedAtRunTime, kPlacedAtRunTime, 0, 0},
    {1015, Kind::PictureLabel, nullptr, kPlacedAtRunTime, kPlacedAtRunTime, 0, 0, 253},
    {1016, Kind::PictureLabel, nullptr, kPlacedAtRunTime, kPlacedAtRunTime, 0, 0, 254},
};

// Sound panel (template 123).
inline constexpr Control kSoundPanelControls[] = {
    {1078, Kind::PictureLabel, "Icon1", 21, 16, 0, 0, 321},
    {1059, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Mic setting"), 40, 18, 140, 14},
    {1079, Kind::PictureLabel, "Line1", 0, 35, 0, 0, 326},
    {1032, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Mic level"), 40, 56, 140, 14},
    {1015, Kind::PictureLabel, "#253", kPlacedAtRunTime, kPlacedAtRunTime, 0, 0, 303},
    {1016, Kind::PictureLabel, "#254", kPlacedAtRunTime, kPlacedAtRunTime, 0, 0, 304},
    {1060, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Attenuator"), 40, 96, 140, 14},
    {1063, Kind::ChoiceButton, "Attenuate", 186, kPlacedAtRunTime, 0, 0},
    {1062, Kind::PictureLabel, "separator", 0, 168, 0, 0, 318},
    {1082, Kind::PictureLabel, "Icon2", 21, 177, 0, 0, 327},
    {1084, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Audio I/O status"), 40, 179, 140, 14},
    {1083, Kind::PictureLabel, "Line2", 0, 196, 0, 0, 326},
    {1085, Kind::PictureLabel, "Icon_Mic", 40, 215, 0, 0, 303},
    {1086, Kind::PictureLabel, "Icon_Spk", 40, 238, 0, 0, 328},
    {1089, Kind::PictureLabel, "Icon_Mic", 63, 219, 0, 0, 329},
    {1090, Kind::PictureLabel, "Icon_Spk", 63, 242, 0, 0, 329},
    {1087, Kind::TextLabel, "Audio-In Status", 140, 217, 120, 14},
    {1088, Kind::TextLabel, "Audio-Out Status", 140, 240, 120, 14},
};

// General panel (template 124).
inline constexpr Control kGeneralPanelControls[] = {
    {1067, Kind::PictureLabel, "Icon1", 21, 16, 0, 0, 322},
    {1021, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Function setting"), 40, 18, 140, 14},
    {1069, Kind::PictureLabel, "Line1", 0, 35, 0, 0, 326},
    {1024, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Fix style"), 40, 56, 140, 14},
    {1058, Kind::ChoiceButton, "Button3", 186, 50, 0, 0},
    {1020, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Style-shift sound"), 40, 96, 140, 14},
    {1000, Kind::ChoiceButton, "Button2", 186, 90, 0, 0},
    {1022, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Shake"), 40, 137, 140, 14},
    {1001, Kind::ChoiceButton, "Button1", 186, 131, 0, 0},
    {1071, Kind::PictureLabel, "Separator", 0, 168, 0, 0, 318},
    {1068, Kind::PictureLabel, "Icon2", 21, 177, 0, 0, 323},
    {1028, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "USB setting"), 40, 179, 140, 14},
    {1070, Kind::PictureLabel, "Line2", 0, 196, 0, 0, 326},
    {1027, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Bandwidth usage"), 40, 217, 140, 14},
    {1003, Kind::ChoiceButton, "Button4", 186, 211, 0, 0},
};

// Product panel (template 125). The three buttons carry their words in their faces.
inline constexpr Control kProductPanelControls[] = {
    {1072, Kind::PictureLabel, "Icon1", 21, 16, 0, 0, 324},
    {1073, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Product"), 40, 18, 140, 14},
    {1074, Kind::PictureLabel, "Line1", 0, 35, 0, 0, 326},
    {1038, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Firmware update"), 40, 56, 300, 14},
    {1035, Kind::FaceButton, "Start", 350, 51, 0, 0},
    {1037, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Reset"), 40, 96, 300, 14},
    {1034, Kind::FaceButton, "Start", 350, 91, 0, 0},
    {1036, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Help"), 40, 136, 300, 14},
    {1033, Kind::FaceButton, "Start", 350, 131, 0, 0},
    {1075, Kind::PictureLabel, "Separator", 0, 168, 0, 0, 318},
    {1076, Kind::PictureLabel, "Icon2", 21, 177, 0, 0, 325},
    {1039, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Version"), 40, 179, 140, 14},
    {1077, Kind::PictureLabel, "Line2", 0, 196, 0, 0, 326},
    {1041, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "Main unit firmware:"), 40, 217, 400, 14},
    {1040, Kind::TextLabel, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N Controller:"), 40, 240, 400, 14},
};

// Firmware update dialog (template 126).
inline constexpr Control kFirmwareUpdateControls[] = {
    {1042, Kind::Static, nullptr, 10, 10, 240, 8},
    {1045, Kind::RadioButton, QT_TRANSLATE_NOOP("TLX27N", "Download from the network"), 10, 26, 156,
     10},
    {1046, Kind::RadioButton, QT_TRANSLATE_NOOP("TLX27N", "Specify a local file"), 10, 40, 156, 10},
    {1047, Kind::PushButton, QT_TRANSLATE_NOOP("TLX27N", "Release note"), 176, 24, 74, 14},
    {1048, Kind::PushButton, QT_TRANSLATE_NOOP("TLX27N", "Settings..."), 176, 40, 74, 14},
    {kNoId, Kind::Static, QT_TRANSLATE_NOOP("TLX27N", "Progress"), 10, 60, 120, 8},
    {1043, Kind::ProgressBar, nullptr, 10, 70, 240, 10},
    {kNoId, Kind::Static, QT_TRANSLATE_NOOP("TLX27N", "Status"), 10, 88, 120, 8},
    {1044, Kind::StatusEdit, nullptr, 10, 98, 240, 44},
    {1049, Kind::PushButton, QT_TRANSLATE_NOOP("TLX27N", "Start"), 136, 150, 55, 14},
    {1050, Kind::PushButton, QT_TRANSLATE_NOOP("TLX27N", "Cancel"), 195, 150, 55, 14},
};

// Licence agreement (template 127).
inline constexpr Control kLicenceControls[] = {
    {1051, Kind::RichText, nullptr, 7, 7, 286, 160},
    {1052, Kind::RadioButton,
     QT_TRANSLATE_NOOP("TLX27N", "Accept all terms of the license agreement"), 7, 173, 220, 10},
    {1053, Kind::RadioButton, QT_TRANSLATE_NOOP("TLX27N", "Don't accept the license agreement"), 7,
     186, 220, 10},
    {1, Kind::DefaultButton, QT_TRANSLATE_NOOP("TLX27N", "OK"), 184, 201, 50, 14},
    {2, Kind::PushButton, QT_TRANSLATE_NOOP("TLX27N", "Cancel"), 243, 201, 50, 14},
};

// Server settings (template 128).
inline constexpr Control kServerSettingsControls[] = {
    {kNoId, Kind::GroupBox, QT_TRANSLATE_NOOP("TLX27N", "Server address"), 7, 7, 246, 38},
    {1054, Kind::Edit, nullptr, 15, 21, 174, 14},
    {1055, Kind::PushButton, QT_TRANSLATE_NOOP("TLX27N", "Default"), 195, 21, 50, 14},
    {1, Kind::DefaultButton, QT_TRANSLATE_NOOP("TLX27N", "OK"), 144, 54, 50, 14},
    {2, Kind::PushButton, QT_TRANSLATE_NOOP("TLX27N", "Cancel"), 203, 54, 50, 14},
};

// Microphone-mute warning (template 129); the icon is the system's exclamation icon.
inline constexpr Control kMicMuteWarningControls[] = {
    {1057, Kind::Icon, nullptr, 6, 12, 24, 24},
    {kNoId, Kind::Static,
     QT_TRANSLATE_NOOP(
         "TLX27N", "Mic is on mute.\r\nChange the mic settings on PC to activate the mic input."),
     36, 12, 192, 30},
    {1056, Kind::CheckBox, QT_TRANSLATE_NOOP("TLX27N", "Don't show this message again."), 36, 54,
     162, 12},
    {1, Kind::DefaultButton, QT_TRANSLATE_NOOP("TLX27N", "OK"), 96, 72, 50, 14},
};

// About box (template 130); the link's text and address come from string 435.
inline constexpr Control kAboutControls[] = {
    {kNoId, Kind::Icon, nullptr, 11, 17, 20, 20, 110},
    {kNoId, Kind::Static, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N Controller"), 42, 12, 119, 8},
    {kNoId, Kind::Static, QT_TRANSLATE_NOOP("TLX27N", "Version 1.08"), 42, 24, 119, 8},
    {kNoId, Kind::Static, QT_TRANSLATE_NOOP("TLX27N", "© Morvane Corp. All rights reserved."), 42,
     36, 160, 8},
    {kNoId, Kind::Static, QT_TRANSLATE_NOOP("TLX27N", "Support information"), 12, 60, 119, 8},
    {1080, Kind::Hyperlink, nullptr, 18, 72, 186, 8},
    {1, Kind::DefaultButton, QT_TRANSLATE_NOOP("TLX27N", "OK"), 83, 96, 50, 16},
};

inline constexpr Dialog kDialogs[] = {
    {120, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N Controller"), Units::DialogUnits, 253, 201,
     kControlWindowControls},
    {122, nullptr, Units::Pixels, 0, 0, kHomePanelControls},
    {123, nullptr, Units::Pixels, 0, 0, kSoundPanelControls},
    {124, nullptr, Units::Pixels, 0, 0, kGeneralPanelControls},
    {125, nullptr, Units::Pixels, 0, 0, kProductPanelControls},
    {126, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N Firmware update"), Units::DialogUnits, 260, 172,
     kFirmwareUpdateControls},
    {127, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N License agreement"), Units::DialogUnits, 300, 222,
     kLicenceControls},
    {128, QT_TRANSLATE_NOOP("TLX27N", "Settings"), Units::DialogUnits, 260, 75,
     kServerSettingsControls},
    {129, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N Controller"), Units::DialogUnits, 244, 90,
     kMicMuteWarningControls},
    {130, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N Controller"), Units::DialogUnits, 215, 119,
     kAboutControls},
};

// The tray menu (menu 259), top to bottom; a command of 0 is a separator.
struct MenuItem {
    unsigned command;
    const char* text;
};

inline constexpr MenuItem kTrayMenu[] = {
    {32774, QT_TRANSLATE_NOOP("TLX27N", "View TLX-27N Controller(&S)")},
    {32775, QT_TRANSLATE_NOOP("TLX27N", "About TLX-27N Controller(&A)")},
    {32777, QT_TRANSLATE_NOOP("TLX27N", "Start TLX-27N Controller on PC start-up(&R)")},
    {0, nullptr},
    {32776, QT_TRANSLATE_NOOP("TLX27N", "Audio device properties(&D)")},
    {0, nullptr},
    {57665, QT_TRANSLATE_NOOP("TLX27N", "Exit(&X)")},
};

// The layout of a dialog or panel template, nullptr when there is none with that id.
constexpr const Dialog* FindDialog(unsigned id) {
    for (const Dialog& d : kDialogs) {
        if (d.id == id) {
            return &d;
        }
    }
    return nullptr;
}

// A control of a layout by id, nullptr when the layout has none (or the id is kNoId).
constexpr const Control* FindControl(const Dialog& dialog, int id) {
    for (const Control& c : dialog.controls) {
        if (c.id == id && id != kNoId) {
            return &c;
        }
    }
    return nullptr;
}

// The size in pixels of the dialog base units of a font: the average width of the Latin letters
// and the line height, as dialog templates measure them (4 horizontal and 8 vertical dialog
// units to one base unit).
QSize DialogBaseUnits(const QFontMetrics& metrics);

// A rectangle in dialog units converted to pixels for the given base units (rounded to nearest).
QRect DialogUnitsToPixels(const QRect& dialogUnits, QSize baseUnits);

} // namespace res::layout
