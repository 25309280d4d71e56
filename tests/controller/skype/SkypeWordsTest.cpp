// SPDX-License-Identifier: MIT
// The desktop API's words and lines as the client reads them.

#include "skype/SkypeWords.h"

#include <gtest/gtest.h>

namespace {

using namespace skype;
using S = SkypeCallStatus;
using T = SkypeCallType;

// Matching takes the whole word and ignores letter case: "ringing" gives Ringing, while "RINGING2"
// gives Unknown. A word that is not in the client's table, the empty one included, ends as Unknown
// and not as an error.
TEST(SkypeWords, StatusWords) {
    // The words the bridge acts on, the hold words, letter case and words it does not know;
    // the D-Bus tests read every other word from the simulated client.
    const std::pair<const char*, S> cases[] = {
        {"FAILED", S::Failed},
        {"RINGING", S::Ringing},
        {"INPROGRESS", S::InProgress},
        {"ONHOLD", S::OnHold},
        {"FINISHED", S::Finished},
        {"MISSED", S::Missed},
        {"REFUSED", S::Refused},
        {"BUSY", S::Busy},
        {"CANCELLED", S::Cancelled},
        {"LOCALHOLD", S::LocalHold},
        {"REMOTEHOLD", S::RemoteHold},
        {"ringing", S::Ringing},
        {"WAITING_REDIAL_COMMAND", S::Unknown},
        {"UNKNOWN", S::Unknown},
        {"", S::Unknown},
        {"RINGING2", S::Unknown},
    };
    for (const auto& [word, status] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(CallStatusFromWord(QString::fromLatin1(word)), status);
    }
    // The numbers are those of the client's tables.
    EXPECT_EQ(static_cast<int>(S::Failed), 3);
    EXPECT_EQ(static_cast<int>(S::Ringing), 4);
    EXPECT_EQ(static_cast<int>(S::InProgress), 5);
    EXPECT_EQ(static_cast<int>(S::OnHold), 6);
    EXPECT_EQ(static_cast<int>(S::Finished), 7);
    EXPECT_EQ(static_cast<int>(S::Cancelled), 11);
}

// IsIncomingType is asked about the parsed type, not about the word. A bare "INCOMING" parses to
// Unknown and so does not count as incoming, although the text says so.
TEST(SkypeWords, TypeWordsAndTheIncomingOnes) {
    const std::tuple<const char*, T, bool> cases[] = {
        {"INCOMING_PSTN", T::IncomingPSTN, true},
        {"OUTGOING_PSTN", T::OutgoingPSTN, false},
        {"INCOMING_P2P", T::IncomingP2P, true},
        {"OUTGOING_P2P", T::OutgoingP2P, false},
        {"incoming_p2p", T::IncomingP2P, true},
        {"INCOMING", T::Unknown, false},
        {"", T::Unknown, false},
    };
    for (const auto& [word, type, incoming] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(CallTypeFromWord(QString::fromLatin1(word)), type);
        EXPECT_EQ(IsIncomingType(type), incoming);
    }
    EXPECT_EQ(static_cast<int>(T::IncomingPSTN), 0);
    EXPECT_EQ(static_cast<int>(T::IncomingP2P), 2);
}

// Casts plain integers, so it depends on the numbers pinned in StatusWords. Ended are 3 (Failed)
// and 7 (Finished) to 11 (Cancelled); 4, 5 and 6 (Ringing, InProgress, OnHold) lie between them
// and are not. The range starts at -1 so that a value below the first table entry is covered too.
TEST(SkypeWords, EndedStatuses) {
    for (int value = -1; value <= 22; ++value) {
        SCOPED_TRACE(value);
        const bool ended = value == 3 || (value >= 7 && value <= 11);
        EXPECT_EQ(IsEndedStatus(static_cast<S>(value)), ended);
    }
}

// The line must hold exactly the id, STATUS and one word; a newline at the end is tolerated. An
// unknown status word still gives a result, with the id and S::Unknown, while a bad id gives none.
// 2147483647 is the largest signed 32-bit number, and one more is rejected instead of wrapping
// round to a negative id.
TEST(SkypeWords, CallStatusLines) {
    struct Case {
        const char* line;
        std::optional<CallStatusLine> parsed;
    };
    const Case cases[] = {
        {"CALL 12 STATUS RINGING", CallStatusLine{12, S::Ringing}},
        {"CALL 7 STATUS FINISHED\n", CallStatusLine{7, S::Finished}},
        {"CALL 7 STATUS SOMETHING_NEW", CallStatusLine{7, S::Unknown}},
        {"CALL 2147483647 STATUS BUSY", CallStatusLine{2147483647, S::Busy}},
        {"CALL 2147483648 STATUS BUSY", std::nullopt},
        {"CALL -1 STATUS RINGING", std::nullopt},
        {"CALL x STATUS RINGING", std::nullopt},
        {"CALL 12 DURATION 5", std::nullopt},
        {"CALL 12 STATUS", std::nullopt},
        {"CALL 12 STATUS RINGING NOW", std::nullopt},
        {"USERSTATUS ONLINE", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<CallStatusLine> parsed =
            ParseCallStatusLine(QString::fromLatin1(c.line));
        // Stops here on a mismatch, since the comparisons below read both optionals.
        ASSERT_EQ(parsed.has_value(), c.parsed.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->id, c.parsed->id);
            EXPECT_EQ(parsed->status, c.parsed->status);
        }
    }
}

// An empty list and no list are different results: "CALLS" means that there are no calls, nullopt
// that the line is not a readable call list. One bad id discards the whole line, so "CALLS 12, x"
// does not give {12}.
TEST(SkypeWords, CallListsAndValues) {
    struct Case {
        const char* line;
        std::optional<std::vector<int32_t>> ids;
    };
    const Case cases[] = {
        {"CALLS", std::vector<int32_t>{}},
        {"CALLS ", std::vector<int32_t>{}},
        {"CALLS 12", std::vector<int32_t>{12}},
        {"CALLS 12, 13,14", std::vector<int32_t>{12, 13, 14}},
        {"CALLS 12, x", std::nullopt},
        {"CALL 12", std::nullopt},
        {"CALLSX 1", std::nullopt},
        {"ERROR 68", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Compares the optionals themselves, so an empty vector does not pass for nullopt.
        EXPECT_EQ(ParseCallList(QString::fromLatin1(c.line)), c.ids);
    }
    EXPECT_EQ(CallPropertyValue(u"CALL 5 TYPE INCOMING_P2P", 5, u"TYPE"),
              QStringLiteral("INCOMING_P2P"));
    // Both the id and the property name have to match, or there is no value.
    EXPECT_EQ(CallPropertyValue(u"CALL 6 TYPE INCOMING_P2P", 5, u"TYPE"), std::nullopt);
    EXPECT_EQ(CallPropertyValue(u"CALL 5 STATUS RINGING", 5, u"TYPE"), std::nullopt);
    // The value runs to the end of the line, spaces included.
    EXPECT_EQ(ValueAfter(u"RINGER Morvane TLX-27N (USB)", u"RINGER"),
              QStringLiteral("Morvane TLX-27N (USB)"));
    // A space after the name with nothing behind it is an empty value; without the space there is
    // no value at all. The name must also end there, so RINGERS does not match RINGER.
    EXPECT_EQ(ValueAfter(u"RINGER ", u"RINGER"), QString());
    EXPECT_EQ(ValueAfter(u"RINGER", u"RINGER"), std::nullopt);
    EXPECT_EQ(ValueAfter(u"RINGERS x", u"RINGER"), std::nullopt);
}

} // namespace
