// The command table: words, operands, options and help of every command.
#include "Commands.h"

#include <cstdint>

namespace tlx27nctl {
namespace {

constexpr std::size_t kAny = SIZE_MAX;

const CommandSpec kCommands[] = {
    {"status", "", 0, 0, kOptJson, "Show the unit: type, firmware, style, mutes, levels, settings",
     "Shows whether a TLX-27N is connected and, when it is, its device type, firmware version,\n"
     "style (with Skype mode and style lock), microphone and speaker mute, the two volume\n"
     "levels with their ranges in dB, and the settings: fixed style, shake, style-shift\n"
     "sound, attenuator and USB mode.\n\n"
     "  --json   one JSON object with stable keys instead of text\n",
     RunStatus},
    {"get", "NAME", 1, 1, kOptJson, "Print one setting",
     "Prints the value of a setting in the words the controller shows.\n"
     "Settings: fixed-style, shift-sound, shake, attenuator, usb-mode\n"
     "(skype-indicator can only be set).\n\n"
     "  --json   {\"setting\": ..., \"value\": N, \"name\": ...}\n",
     RunGet},
    {"set", "NAME VALUE", 2, 2, kOptYes | kOptForce | kOptTimeout, "Change one setting",
     "Changes a setting. VALUE is a word as the controller shows it (case does not matter) or\n"
     "the raw value; anything else is refused before the unit is asked.\n\n"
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
     "Skype mode, the attenuator outside REC MIC, ...) are refused.\n\n"
     "  --force            send the change anyway\n"
     "  --yes              do not ask before the unit restarts (usb-mode)\n"
     "  --timeout SECONDS  how long to wait for the restarted unit (default 30)\n",
     RunSet},
    {"monitor", "", 0, 0, kOptJson, "Print the unit's notifications as they arrive",
     "Prints each notification of the unit with a timestamp, in words (\"microphone mute key:\n"
     "pressed (muted)\", \"status: Relax style, Skype mode\"). Ends on Ctrl-C (exit 0) or when\n"
     "the link to the unit is lost (exit 8).\n\n"
     "  --json   one JSON object per line: time, type, value, kind, text and decoded fields\n",
     RunMonitor},
    {"firmware info", "FILE", 1, 1, kOptJson, "Check a firmware image file",
     "Reads a firmware image file and prints its product tag, type, version, image size,\n"
     "storage (stored or compressed) and CRC, or why it is rejected (exit 7). Only a regular\n"
     "file is read; a directory, FIFO, device or socket is refused at once.\n\n"
     "  --json   one JSON object instead of text\n",
     RunFirmwareInfo},
    {"firmware update", "FILE", 1, 1, kOptYes | kOptForce | kOptTimeout,
     "Write new firmware to the unit",
     "Checks the file, asks for confirmation, restarts the unit into its firmware-update\n"
     "state, writes and verifies the image, and waits for the unit to come back with its new\n"
     "version. Images of other products are refused; so is an image that is not newer than\n"
     "the installed firmware. Do not disconnect the unit while the update runs; Ctrl-C does\n"
     "not stop the transfer.\n\n"
     "  --yes              do not ask for confirmation\n"
     "  --force            install an image that is not newer than the installed firmware\n"
     "  --timeout SECONDS  how long to wait for each restart of the unit (default 110)\n",
     RunFirmwareUpdate},
    {"raw", "CODE [BYTES...]", 1, kAny, kOptJson, "Send one control code (diagnosis)",
     "Calls the library with one control code (decimal or 0x hexadecimal) and an argument block\n"
     "of 64 bytes whose start holds BYTES (hexadecimal: \"11\", \"0x11\" or a run like\n"
     "\"0a1b\"). Prints the result name and the first 32 bytes of the block afterwards.\n"
     "Example: tlx27nctl raw 99   (reads the status byte)\n\n"
     "  --json   {\"code\": N, \"result\": N, \"result_name\": ..., \"bytes\": \"..\"}\n",
     RunRaw},
};

} // namespace

std::span<const CommandSpec> AllCommands() {
    return kCommands;
}

} // namespace tlx27nctl
