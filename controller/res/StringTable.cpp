// SPDX-License-Identifier: MIT
#include "StringTable.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace res {

namespace {

// Kept sorted by id: FindString searches it by halving.
constexpr StringEntry kStrings[] = {
    // Control window: system menu, tab texts, caption.
    {101, QT_TRANSLATE_NOOP("TLX27N", "About TLX-27N Controller(&A)...")},
    {401, QT_TRANSLATE_NOOP("TLX27N", "Home")},
    {402, QT_TRANSLATE_NOOP("TLX27N", "General")},
    {403, QT_TRANSLATE_NOOP("TLX27N", "Sound")},
    {404, QT_TRANSLATE_NOOP("TLX27N", "Product")},
    {405, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N Controller")},
    // General panel choices: style-shift sound, shake, fixed style.
    {408, QT_TRANSLATE_NOOP("TLX27N", "OFF")},
    {409, QT_TRANSLATE_NOOP("TLX27N", "ON")},
    {410, QT_TRANSLATE_NOOP("TLX27N", "OFF")},
    {411, QT_TRANSLATE_NOOP("TLX27N", "Maximize audio level")},
    {412, QT_TRANSLATE_NOOP("TLX27N", "Open/close TLX-27N Controller")},
    {419, QT_TRANSLATE_NOOP("TLX27N", "Active style")},
    {421, QT_TRANSLATE_NOOP("TLX27N", "Relax style")},
    {422, QT_TRANSLATE_NOOP("TLX27N", "Unfixed (auto)")},
    // Product panel version lines.
    {429, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N Controller: %s")},
    {430, QT_TRANSLATE_NOOP("TLX27N", "Main unit firmware: %s")},
    // Sound panel attenuator choices.
    {431, QT_TRANSLATE_NOOP("TLX27N", "ON")},
    {432, QT_TRANSLATE_NOOP("TLX27N", "OFF")},
    // About box support link: its text and its address.
    //: An address: translate only to point at a page in the user's language.
    {435, QT_TRANSLATE_NOOP("TLX27N", "https://www.morvane.com/support/tlx-27n/")},
    {1081, QT_TRANSLATE_NOOP(
               "TLX27N", "A PDF reader is required to view User's Manual.\nInstall a PDF reader.")},
    // Open-file dialog title.
    {30005, QT_TRANSLATE_NOOP("TLX27N", "Open")},
    // Firmware update.
    {30010, QT_TRANSLATE_NOOP("TLX27N", "Cancel")},
    {30011,
     QT_TRANSLATE_NOOP(
         "TLX27N", "Updating TLX-27N firmware. Close all related applications, and press the Start "
                   "button.")},
    {30012, QT_TRANSLATE_NOOP("TLX27N", "Current Firmware Version : %.2f")},
    //: An address: translate only to point at a page in the user's language.
    {30013, QT_TRANSLATE_NOOP("TLX27N", "https://www.morvane.com/support/tlx-27n/release-notes/")},
    {30014,
     QT_TRANSLATE_NOOP(
         "TLX27N",
         " Current Firmware Version : %.2f \n New Firmware Version : %.2f \n Start update?")},
    {30015, QT_TRANSLATE_NOOP("TLX27N", "Failed to download firmware.")},
    {30016, QT_TRANSLATE_NOOP("TLX27N", "Close")},
    {30017, QT_TRANSLATE_NOOP("TLX27N", "Firmware updated successfully.")},
    {30019,
     QT_TRANSLATE_NOOP("TLX27N", "Writing firmware.\r\n!!!DO NOT DISCONNECT FROM THE USB PORT!!!")},
    {30020, QT_TRANSLATE_NOOP("TLX27N", "Failed to read firmware.")},
    {30021,
     QT_TRANSLATE_NOOP("TLX27N", "Failed to write firmware.\r\nDisconnect from PC and try again.")},
    {30023, QT_TRANSLATE_NOOP("TLX27N", "No update needed.\r\n\r\nStart update?")},
    {30024, QT_TRANSLATE_NOOP("TLX27N", "Update canceled by user.")},
    {30025, QT_TRANSLATE_NOOP("TLX27N", "Controller is already running.")},
    {30026, QT_TRANSLATE_NOOP("TLX27N", " New Firmware Version : %.2f \n Start update?")},
    {30027, QT_TRANSLATE_NOOP("TLX27N", "Current Firmware Version : ---")},
    // General panel bandwidth (USB mode) choices.
    {30028, QT_TRANSLATE_NOOP("TLX27N", "Narrow band (monaural)")},
    {30029, QT_TRANSLATE_NOOP("TLX27N", "Standard (stereo)")},
    // File name of the user's manual, beside the program.
    //: A file name: translate only when a manual in the user's language is installed.
    {30033, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N_en.pdf")},
    {30034, QT_TRANSLATE_NOOP(
                "TLX27N", "The main unit will restart automatically when settings are changed.")},
    {30038, QT_TRANSLATE_NOOP("TLX27N", "Wide band (dedicated recording)")},
    // Home panel launch choices.
    {30041, QT_TRANSLATE_NOOP("TLX27N", "Skype")},
    {30042, QT_TRANSLATE_NOOP("TLX27N", "Select application")},
    // Skype messages and the tray tips.
    {30044, QT_TRANSLATE_NOOP("TLX27N", "Skype is not installed.\n\nInstall Skype.")},
    {30045, QT_TRANSLATE_NOOP(
                "TLX27N", "Access to Skype denied.\n\nChange Skype settings to allow access from "
                          "\"TLX27NController.exe\".")},
    {30046, QT_TRANSLATE_NOOP("TLX27N", "Cannot detect TLX-27N.")},
    {30047, QT_TRANSLATE_NOOP("TLX27N", "Cannot detect Skype.")},
    {30048, QT_TRANSLATE_NOOP("TLX27N", "Cannot access Skype.")},
    {30049, QT_TRANSLATE_NOOP("TLX27N", "Ready to access Skype.")},
    // Tray tips with the SIP softphone as the call client.
    //: baresip: the softphone's name, kept as it is.
    {30050, QT_TRANSLATE_NOOP("TLX27N", "Cannot connect to the softphone baresip.")},
    //: baresip: the softphone's name, kept as it is.
    {30051, QT_TRANSLATE_NOOP("TLX27N", "Ready to access the softphone baresip.")},
    // The text by which Skype's ringer device is recognised as this speakerphone.
    //: Do not translate: the name of the unit's audio device as the audio system reports it.
    {30100, QT_TRANSLATE_NOOP("TLX27N", "Morvane TLX-27N")},
    // Tray tips and messages for a unit that is there but cannot be used. The first %s of a
    // message is the unit's node (/dev/hidraw<N>); the commands are inserted as they are.
    {30200, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N is connected, but this user may not open it: "
                                        "see the udev rule 70-tlx27n.rules.")},
    {30201, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N is connected, but another program is using it.")},
    //: The second %s: the commands that install the rule, one per line (not translated).
    {30202, QT_TRANSLATE_NOOP("TLX27N",
                              "A TLX-27N is connected, but this user may not open it (%s).\n\n"
                              "The udev rule 70-tlx27n.rules that gives access to it is not "
                              "installed. Run these commands, then plug the unit in again:\n\n%s")},
    //: The second %s: the commands that install the rule, one per line (not translated).
    {30203,
     QT_TRANSLATE_NOOP("TLX27N", "A TLX-27N is connected, but this user may not open it (%s).\n\n"
                                 "The udev rule 70-tlx27n.rules that gives access to it is not "
                                 "installed. In the top folder of the program's source code, run "
                                 "these commands, then plug the unit in again:\n\n%s")},
    //: The second %s: the rule's file; the third: the command that applies it (not translated).
    {30204, QT_TRANSLATE_NOOP("TLX27N",
                              "A TLX-27N is connected, but this user may not open it (%s).\n\n"
                              "The udev rule %s that gives access to it is installed, but it has "
                              "not been applied to the unit yet. Plug the unit in again, or run "
                              "this command:\n\n%s\n\nThe rule gives access to the user at the "
                              "computer itself, not to a remote login.")},
    {30205,
     QT_TRANSLATE_NOOP("TLX27N", "A TLX-27N is connected, but another program is using it (%s).\n\n"
                                 "End the other program, or plug the unit in again.")},
    // Application name.
    {57344, QT_TRANSLATE_NOOP("TLX27N", "TLX-27N Controller")},
};

static_assert(std::adjacent_find(std::begin(kStrings), std::end(kStrings),
                                 [](const StringEntry& a, const StringEntry& b) {
                                     return a.id >= b.id;
                                 }) == std::end(kStrings),
              "the string table must be sorted by id, each id once");

// The firmware licence agreement, one entry per paragraph so that each is translated alone.
constexpr const char* kLicence[] = {
    QT_TRANSLATE_NOOP("TLX27N", "TLX-27N FIRMWARE LICENSE AGREEMENT"),
    QT_TRANSLATE_NOOP("TLX27N",
                      "Please read this agreement carefully before you update the firmware of "
                      "your TLX-27N speakerphone. By selecting \"Accept all terms of the license "
                      "agreement\" and pressing OK you agree to the terms below. If you do not "
                      "agree, press Cancel: the firmware of your unit is then left unchanged."),
    QT_TRANSLATE_NOOP("TLX27N",
                      "1. License. Morvane Corporation (\"Morvane\") grants you a non-exclusive, "
                      "non-transferable license to install the firmware supplied with this "
                      "program or obtained through it (the \"Firmware\") on TLX-27N speakerphones "
                      "that you own or are authorised to maintain, and to use it on those units "
                      "only."),
    QT_TRANSLATE_NOOP("TLX27N",
                      "2. Restrictions. You may not copy, modify, translate, decompile or "
                      "disassemble the Firmware, except where applicable law expressly permits "
                      "it, and you may not install it on any device other than a TLX-27N."),
    QT_TRANSLATE_NOOP("TLX27N",
                      "3. Ownership. The Firmware is licensed, not sold. Morvane and its "
                      "suppliers keep all rights, title and interest in it, including all "
                      "intellectual property rights."),
    QT_TRANSLATE_NOOP("TLX27N",
                      "4. Updating safely. Writing the Firmware takes a few minutes. Keep the "
                      "unit connected to the USB port and the computer switched on until the "
                      "program reports the result. An interrupted update may leave the unit "
                      "unusable until the update is repeated."),
    QT_TRANSLATE_NOOP("TLX27N",
                      "5. No warranty. The Firmware is provided \"as is\". To the extent "
                      "permitted by law, Morvane disclaims all warranties, express or implied, "
                      "including warranties of merchantability, fitness for a particular "
                      "purpose and non-infringement."),
    QT_TRANSLATE_NOOP("TLX27N",
                      "6. Limitation of liability. To the extent permitted by law, Morvane is "
                      "not liable for any indirect, incidental, special or consequential "
                      "damages, including loss of data or of business, arising from the use of "
                      "or the inability to use the Firmware, even if advised of the possibility "
                      "of such damages."),
    QT_TRANSLATE_NOOP("TLX27N",
                      "7. Termination. This license ends automatically if you fail to comply "
                      "with any of its terms. You must then stop using the Firmware."),
    QT_TRANSLATE_NOOP("TLX27N",
                      "8. General. This agreement is the entire agreement between you and "
                      "Morvane concerning the Firmware. If any part of it is held "
                      "unenforceable, the remaining parts stay in effect."),
    QT_TRANSLATE_NOOP("TLX27N", "Copyright (C) Morvane Corporation. All rights reserved."),
};

} // namespace

std::span<const StringEntry> StringEntries() {
    return kStrings;
}

const char* FindString(unsigned id) {
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const StringEntry& e, unsigned key) { return e.id < key; });
    return it != std::end(kStrings) && it->id == id ? it->text : nullptr;
}

std::span<const char* const> LicenceParagraphs() {
    return kLicence;
}

} // namespace res
