// SPDX-License-Identifier: MIT
// The command table: words, operands, options and help of every command.
#include "Commands.h"

#include <cstdint>

namespace tlx27nctl {
namespace {

// Defines the table that the parser, the help texts and the dispatch to the handlers work from.
// ParseCommandLine matches operands against `words`, then holds the given options and the operand
// count against the same row, whose `run` is the handler for the resulting Invocation. Each row
// refers to one of the option lists below, which pair a flag with the text that fits that command.
// kAny as the upper operand count switches that limit off, since no count can exceed SIZE_MAX.
constexpr std::size_t kAny = SIZE_MAX;
using K = OperandKind;

// The rows keep only a span on these lists, so they must have static storage like the table
// itself.
constexpr OptionHelp kStatusOptions[] = {
    {kOptJson, "one JSON object with stable keys instead of text"}};
// The text shows the shape of the JSON output to users; keep it in step with what the handler
// writes.
constexpr OptionHelp kGetOptions[] = {
    {kOptJson, "{\"setting\": ..., \"value\": N, \"id\": ..., \"name\": ...}"}};
// These flags add up to 15, so --follow (16) is refused for this command. The list order is the
// order in `set --help`, while the usage line follows kOptions.
constexpr OptionHelp kSetOptions[] = {
    {kOptJson, "one JSON object with the value the unit kept"},
    {kOptYes, "do not ask before the unit restarts (usb-mode)"},
    {kOptForce, "send the change even when the controller would not offer it"},
    {kOptTimeout, "how long to wait for the restarted unit (default 30)"},
};
// The only list with kOptFollow; every other command rejects --follow as a usage error.
constexpr OptionHelp kMonitorOptions[] = {
    {kOptJson, "one JSON object per line: the unit found, each notification"},
    {kOptFollow, "go on across unplugging and restarts, waiting for the unit"},
};
constexpr OptionHelp kFirmwareInfoOptions[] = {{kOptJson, "one JSON object instead of text"}};
// The default named here is only text: the parser leaves Options::timeout empty when the option is
// absent, so editing this number changes no waiting time.
constexpr OptionHelp kFirmwareUpdateOptions[] = {
    {kOptJson, "one JSON object per line: each stage, the progress, the outcome"},
    {kOptYes, "do not ask for confirmation"},
    {kOptForce, "install an image that is not newer than the installed firmware"},
    {kOptTimeout, "how long to wait for each restart of the unit (default 110)"},
};
constexpr OptionHelp kRawOptions[] = {
    {kOptJson, "{\"code\": N, \"result\": {...}, \"bytes\": [...]}"}};

// Row order is the order of the command list in the general help and of FirstWords. `operands`
// must be "" rather than null for a command without any, because the usage code reads its first
// character. `help` ends with a newline, since CommandHelp puts only one more before "Options:" to
// get a blank line. The two rows that start with "firmware" form a group without any further
// entry: MatchGroup derives it from the shared first word. Each `minOperands` and `maxOperands`
// has to agree with the usage words beside it.
const CommandSpec kCommands[] = {
    {"status",
     "",
     0,
     0,
     {K::None, K::None},
     false,
     "Show the unit: type, firmware, style, mutes, levels, settings",
     "Shows whether a TLX-27N is connected and, when it is, its device type, firmware version,\n"
     "style (with Skype mode and style lock), microphone and speaker mute, the two volume\n"
     "levels with their ranges in dB, and the settings: fixed style, shake, style-shift\n"
     "sound, attenuator and USB mode.\n",
     kStatusOptions,
     RunStatus},
    {"get",
     "NAME",
     1,
     1,
     {K::ReadableSetting, K::None},
     false,
     "Print one setting",
     "Prints the value of a setting in the words the controller shows.\n"
     "Settings: fixed-style, shift-sound, shake, attenuator, usb-mode\n"
     "(skype-indicator can only be set).\n",
     kGetOptions,
     RunGet},
    {"set",
     "NAME VALUE",
     2,
     2,
     {K::Setting, K::SettingValue},
     false,
     "Change one setting",
     "Changes a setting. VALUE is a word as the controller shows it or the value's id (case\n"
     "does not matter), or the raw value; anything else is refused before the unit is asked.\n\n"
     "  fixed-style      \"Unfixed (auto)\" (0), \"Active style\" (0x13), \"Relax style\" (0x11)\n"
     "  shift-sound      ON (0), OFF (1)\n"
     "  shake            \"Open/close TLX-27N Controller\" (1), \"Maximize audio level\" (0x10),\n"
     "                   OFF (0)\n"
     "  attenuator       ON (1), OFF (0)\n"
     "  usb-mode         \"Standard (stereo)\" (2), \"Narrow band (monaural)\" (3); the unit\n"
     "                   restarts and the command waits for it to come back\n"
     "  skype-indicator  idle (1), calling, \"ringing on this unit\", talking, finished, failed,\n"
     "                   unavailable (8), \"ringing on another device\" (9), or 0 to 9\n\n"
     "Changes the controller does not offer in the unit's present state (fixing the style in\n"
     "Skype mode, the attenuator outside REC MIC, ...) are refused. The restart of a usb-mode\n"
     "change is confirmed on the terminal; without one, --yes is needed.\n",
     kSetOptions,
     RunSet},
    {"monitor",
     "",
     0,
     0,
     {K::None, K::None},
     true,
     "Print the unit's notifications as they arrive",
     "Prints each notification of the unit with a timestamp, in words (\"microphone mute key:\n"
     "pressed (muted)\", \"status: Relax style, Skype mode\"). Ends on Ctrl-C (exit 0) or,\n"
     "without --follow, when the link to the unit is lost (exit 8). With --follow it waits for\n"
     "the unit when it is not there, and when it is unplugged or restarts, and reports each\n"
     "connection.\n",
     kMonitorOptions,
     RunMonitor},
    {"firmware info",
     "FILE",
     1,
     1,
     {K::File, K::None},
     false,
     "Check a firmware image file",
     "Reads a firmware image file and prints its product tag, type, version, image size,\n"
     "storage (stored or compressed) and CRC, or why it is rejected (exit 7). Only a regular\n"
     "file is read; a directory, FIFO, device or socket is refused at once.\n",
     kFirmwareInfoOptions,
     RunFirmwareInfo},
    {"firmware update",
     "FILE",
     1,
     1,
     {K::File, K::None},
     true,
     "Write new firmware to the unit",
     "Checks the file, asks for confirmation on the terminal (without one, --yes is needed),\n"
     "restarts the unit into its firmware-update state, writes and verifies the image, and\n"
     "waits for the unit to come back with its new version. Images of other products are\n"
     "refused; so is an image that is not newer than the installed firmware. Do not\n"
     "disconnect the unit while the update runs; Ctrl-C does not stop the transfer.\n",
     kFirmwareUpdateOptions,
     RunFirmwareUpdate},
    {"raw",
     "CODE [BYTES...]",
     1,
     kAny,
     {K::Free, K::Free},
     false,
     "Send one control code (diagnosis)",
     "Calls the library with one control code (decimal or 0x hexadecimal) and an argument block\n"
     "of 64 bytes whose start holds BYTES (hexadecimal: \"11\", \"0x11\" or a run like\n"
     "\"0a1b\"). Prints the result name and the first 32 bytes of the block afterwards.\n"
     "Example: tlx27nctl raw 99   (reads the status byte)\n",
     kRawOptions,
     RunRaw},
};

} // namespace

// A view of the static table, so pointers to its rows stay valid for the whole run.
std::span<const CommandSpec> AllCommands() {
    return kCommands;
}

} // namespace tlx27nctl
