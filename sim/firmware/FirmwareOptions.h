// SPDX-License-Identifier: MIT
// Mode options (SimUnit::SetModeOption) read by the firmware-update state: the unit's grant and
// the faults it can be told to make. Values are decimal numbers unless said otherwise; an option
// that is not set means the unit behaves well. Counts are spent within one enumeration of the
// firmware-update state; a restart starts them again.
#pragma once

namespace tlx27n::sim::fwopt {

// Most bytes the unit takes per block (default: all that are asked for).
inline constexpr char kGrant[] = "firmware.grant";
// The grant field of every block reply, whatever was asked (0, or more than asked, are faults).
inline constexpr char kGrantReply[] = "firmware.grant_reply";
// The next N block commands are answered "not ready".
inline constexpr char kNotReady[] = "firmware.not_ready";
// The next N complete blocks get no acknowledgement / a wrong one (0, 17, 1).
inline constexpr char kBlockAckMissing[] = "firmware.block_ack_missing";
inline constexpr char kBlockAckWrong[] = "firmware.block_ack_wrong";
// After N reports from the PC the unit answers nothing more and sends nothing.
inline constexpr char kSilentAfter[] = "firmware.silent_after";
// Each reply to a command comes after N reports about another command (byte 1 = 0x7F).
inline constexpr char kStrayReports[] = "firmware.stray_reports";
// 1: the reply to the information command is not acknowledged.
inline constexpr char kRefuseInformation[] = "firmware.refuse_information";
// Five characters the unit reports in its reply to the version check instead of those it got.
inline constexpr char kCheckVersion[] = "firmware.check_version";
// The read-back is sent this many times (1 or 2), the chunk numbers going on counting.
inline constexpr char kReadBackPasses[] = "firmware.readback_passes";
// Bytes per read-back chunk (1 to 32, default 32); the last chunk carries what is left.
inline constexpr char kReadBackChunk[] = "firmware.readback_chunk";
// Passes that carry one changed byte: "1", "2" or "1,2".
inline constexpr char kReadBackCorrupt[] = "firmware.readback_corrupt";
// The read-back chunk with this number is sent with bit 7 of byte 0 set / with the next
// chunk's number / claiming 33 bytes / twice (once more after its acknowledgement).
inline constexpr char kReadBackBit7[] = "firmware.readback_bit7";
inline constexpr char kReadBackAhead[] = "firmware.readback_ahead";
inline constexpr char kReadBackOversized[] = "firmware.readback_oversized";
inline constexpr char kReadBackRepeat[] = "firmware.readback_repeat";
// The read-back chunk with this number claims 32 bytes, whatever it carries.
inline constexpr char kReadBackClaimFull[] = "firmware.readback_claim_full";

} // namespace tlx27n::sim::fwopt
